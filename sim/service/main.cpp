// tolvane-service-sim: the service simulator as a program of its own.
//   tolvane-service-sim [--seed FILE] [--port N] [--host ADDRESS] [--device-key HEX]
// Serves until interrupted (Ctrl-C or SIGTERM).

#include <sodium.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "service/ServiceSimulator.h"

namespace {

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--seed FILE] [--port N] [--host ADDRESS] [--device-key HEX]\n"
                 "  --seed FILE     the seed file (default %s)\n"
                 "  --port N        the port to listen on; 0 picks a free one (default 0)\n"
                 "  --host ADDRESS  the address to listen on (default 127.0.0.1)\n"
                 "  --device-key HEX  the Android side's Ed25519 public key (64 hex digits);\n"
                 "                  without it no store receipt or Facebook token is accepted\n",
                 program, sim::ServiceSimulator::defaultSeedPath().c_str());
    return 2;
}

bool parseKey(const char* hex, std::string& key) {
    unsigned char raw[crypto_sign_PUBLICKEYBYTES];
    size_t length = 0;
    if (sodium_hex2bin(raw, sizeof raw, hex, std::strlen(hex), nullptr, &length, nullptr) != 0 ||
        length != sizeof raw) {
        return false;
    }
    key.assign(reinterpret_cast<const char*>(raw), sizeof raw);
    return true;
}

bool parsePort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sim::ServiceSimulator::Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            options.seedPath = argv[++i];
        } else if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            if (!parsePort(argv[++i], options.port)) return usage(argv[0]);
        } else if (std::strcmp(argv[i], "--host") == 0 && hasValue) {
            options.host = argv[++i];
        } else if (std::strcmp(argv[i], "--device-key") == 0 && hasValue) {
            if (!parseKey(argv[++i], options.devicePublicKey)) return usage(argv[0]);
        } else {
            return usage(argv[0]);
        }
    }

    // Blocked before any thread starts, so every thread inherits the mask and
    // the signals wait for sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sim::ServiceSimulator simulator(options);
    const auto started = simulator.start();
    if (!started.ok) {
        std::fprintf(stderr, "tolvane-service-sim: %s\n", started.error.c_str());
        return 1;
    }
    std::printf("port %d\nbase address %s\n", started.port, started.baseAddress.c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    simulator.stop();
    return 0;
}
