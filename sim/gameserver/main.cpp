// tolvane-gameserver-sim: the game-server simulator as a program of its own, over TCP,
// with the service simulator it checks logins against in the same process.
//   tolvane-gameserver-sim [--port N] [--host ADDRESS] [--service-port N] [--seed FILE]
//                          [--captcha DIGITS] [--round-scale F] [--house-rounds N]
// Prints both addresses and serves until interrupted (Ctrl-C or SIGTERM).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gameserver/GameServerSimulator.h"
#include "service/ServiceSimulator.h"

namespace {

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--port N] [--host ADDRESS] [--service-port N] [--seed FILE]\n"
                 "          [--captcha DIGITS] [--round-scale F] [--house-rounds N]\n"
                 "  --port N          the game server's TCP port; 0 picks a free one (default 0)\n"
                 "  --host ADDRESS    the address both listen on (default 127.0.0.1)\n"
                 "  --service-port N  the service's HTTP port; 0 picks a free one (default 0)\n"
                 "  --seed FILE       the service's seed file (default %s)\n"
                 "  --captcha DIGITS  every captcha shows and takes these digits, so runners\n"
                 "                    of other processes can register (default: the seed's)\n"
                 "  --round-scale F   every phase of a round lasts F times its length, 0.05 to 1\n"
                 "                    (default 1); the tables still count 25 s of betting\n"
                 "  --house-rounds N  rounds in a row a house may play before it is removed,\n"
                 "                    0 for no limit (default 20)\n",
                 program, sim::ServiceSimulator::defaultSeedPath().c_str());
    return 2;
}

bool parsePort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sim::ServiceSimulator::Options service;
    sim::GameServerSimulator::Options game;
    game.overTcp = true;
    int houseRounds = -1;  // -1: the timings' own
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            if (!parsePort(argv[++i], game.port)) return usage(argv[0]);
        } else if (std::strcmp(argv[i], "--service-port") == 0 && hasValue) {
            if (!parsePort(argv[++i], service.port)) return usage(argv[0]);
        } else if (std::strcmp(argv[i], "--host") == 0 && hasValue) {
            service.host = game.host = argv[++i];
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            service.seedPath = argv[++i];
        } else if (std::strcmp(argv[i], "--captcha") == 0 && hasValue) {
            service.captchaAnswer = argv[++i];
            if (!allDigits(service.captchaAnswer)) return usage(argv[0]);
        } else if (std::strcmp(argv[i], "--round-scale") == 0 && hasValue) {
            char* end = nullptr;
            const double scale = std::strtod(argv[++i], &end);
            if (!end || *end != '\0' || !(scale >= 0.05 && scale <= 1.0)) return usage(argv[0]);
            game.rounds = sim::RoundTimings::standard().scaled(scale);
        } else if (std::strcmp(argv[i], "--house-rounds") == 0 && hasValue) {
            char* end = nullptr;
            const char* text = argv[++i];
            const long rounds = std::strtol(text, &end, 10);
            if (end == text || *end != '\0' || rounds < 0 || rounds > 100000) return usage(argv[0]);
            houseRounds = static_cast<int>(rounds);
        } else {
            return usage(argv[0]);
        }
    }
    if (houseRounds >= 0) game.rounds.maxHouseRounds = houseRounds;

    // Blocked before any thread starts, so every thread inherits the mask and the
    // signals wait for sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sim::ServiceSimulator serviceSim(service);
    const auto serviceStarted = serviceSim.start();
    if (!serviceStarted.ok) {
        std::fprintf(stderr, "tolvane-gameserver-sim: the service: %s\n",
                     serviceStarted.error.c_str());
        return 1;
    }
    sim::GameServerSimulator gameSim(serviceSim, game);
    const auto gameStarted = gameSim.start();
    if (!gameStarted.ok) {
        std::fprintf(stderr, "tolvane-gameserver-sim: the game server: %s\n",
                     gameStarted.error.c_str());
        serviceSim.stop();
        return 1;
    }
    std::printf("service %s\ngame server %s:%d\n", serviceStarted.baseAddress.c_str(),
                gameStarted.host.c_str(), gameStarted.port);
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    // The game server first: it asks the service about sessions.
    gameSim.stop();
    serviceSim.stop();
    return 0;
}
