// tolvane-gameserver-sim: the game-server simulator as a program of its own, over TCP,
// with the service simulator it checks logins against in the same process.
//   tolvane-gameserver-sim [--port N] [--host ADDRESS] [--service-port N] [--seed FILE]
//                          [--captcha DIGITS] [--round-scale F] [--house-rounds N]
// Prints both addresses and serves until interrupted (Ctrl-C or SIGTERM).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gameserver/GameServerSimulator.h"
#include "programs/CommandLine.h"
#include "programs/StopSignals.h"
#include "service/ServiceSimulator.h"

namespace {

// Prints the help to stderr and returns 2, the exit code for a bad command line; a simulator that
// fails to start gives 1 instead.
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

// An empty text is refused too, so "--captcha" with an empty value ends in the usage text.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace po = boost::program_options;
    // Each value is declared as plain text, so the checks and conversions are all made in the loop
    // below.
    po::options_description declared;
    // clang-format off
    declared.add_options()
        ("port", po::value<std::string>())
        ("service-port", po::value<std::string>())
        ("host", po::value<std::string>())
        ("seed", po::value<std::string>())
        ("captcha", po::value<std::string>())
        ("round-scale", po::value<std::string>())
        ("house-rounds", po::value<std::string>());
    // clang-format on
    const sim::CommandLine line = sim::CommandLine::read(argc, argv, declared);
    if (!line.ok()) return usage(argv[0]);

    sim::ServiceSimulator::Options service;
    sim::GameServerSimulator::Options game;
    game.overTcp = true;
    // Kept apart until all options are read, because "--round-scale" replaces the whole of
    // game.rounds. Written at once, the 5 of "--house-rounds 5 --round-scale 0.5" would be lost.
    int houseRounds = -1;  // -1: the timings' own
    for (const sim::CommandLine::Given& given : line.given) {
        const std::string& value = given.value;
        if (given.name == "port") {
            if (!sim::CommandLine::readPort(value, game.port)) return usage(argv[0]);
        } else if (given.name == "service-port") {
            if (!sim::CommandLine::readPort(value, service.port)) return usage(argv[0]);
        } else if (given.name == "host") {
            // One address serves both simulators; only their ports are set separately.
            service.host = game.host = value;
        } else if (given.name == "seed") {
            service.seedPath = value;
        } else if (given.name == "captcha") {
            service.captchaAnswer = value;
            if (!allDigits(service.captchaAnswer)) return usage(argv[0]);
        } else if (given.name == "round-scale") {
            char* end = nullptr;
            const double scale = std::strtod(value.c_str(), &end);
            // The range is tested as a negation so that NaN, which strtod accepts, fails as well.
            // An empty value reads as 0 and falls below 0.05; trailing text as in "0.5x" leaves
            // end before the terminator.
            if (!end || *end != '\0' || !(scale >= 0.05 && scale <= 1.0)) return usage(argv[0]);
            game.rounds = sim::RoundTimings::standard().scaled(scale);
        } else if (given.name == "house-rounds") {
            char* end = nullptr;
            const long rounds = std::strtol(value.c_str(), &end, 10);
            // An empty value needs its own test, since strtol turns it into 0 and 0 is a valid
            // setting, no limit. A number too big for long comes back as LONG_MAX and fails the
            // upper bound, which also keeps the cast to int in range.
            if (end == value.c_str() || *end != '\0' || rounds < 0 || rounds > 100000) {
                return usage(argv[0]);
            }
            houseRounds = static_cast<int>(rounds);
        }
    }
    if (houseRounds >= 0) game.rounds.maxHouseRounds = houseRounds;

    // Must come before both simulators, as only threads started after it inherit the blocked
    // signals. A Ctrl-C during startup stays pending and ends the wait below at once.
    sim::StopSignals stopSignals;
    sim::ServiceSimulator serviceSim(service);
    const auto serviceStarted = serviceSim.start();
    if (!serviceStarted.ok) {
        std::fprintf(stderr, "tolvane-gameserver-sim: the service: %s\n",
                     serviceStarted.error.c_str());
        return 1;
    }
    // Takes the running service by reference or value of its own choosing, so the service is built
    // and started first.
    sim::GameServerSimulator gameSim(serviceSim, game);
    const auto gameStarted = gameSim.start();
    if (!gameStarted.ok) {
        std::fprintf(stderr, "tolvane-gameserver-sim: the game server: %s\n",
                     gameStarted.error.c_str());
        // The service is already running at this point and is stopped before the error exit.
        serviceSim.stop();
        return 1;
    }
    std::printf("service %s\ngame server %s:%d\n", serviceStarted.baseAddress.c_str(),
                gameStarted.host.c_str(), gameStarted.port);
    // Output to a pipe is buffered in full, so without the flush a program waiting for the
    // addresses would see nothing while this one blocks in wait().
    std::fflush(stdout);

    stopSignals.wait();
    // The game server first: it asks the service about sessions.
    gameSim.stop();
    serviceSim.stop();
    return 0;
}
