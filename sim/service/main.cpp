// tolvane-service-sim: the service simulator as a program of its own.
//   tolvane-service-sim [--seed FILE] [--port N] [--host ADDRESS] [--device-key HEX]
// Serves until interrupted (Ctrl-C or SIGTERM).

#include <sodium.h>

#include <cstdio>
#include <string>

#include "programs/CommandLine.h"
#include "programs/StopSignals.h"
#include "service/ServiceSimulator.h"

namespace {

// Returns the exit status as well as printing, so main can end with "return usage(...)". Status 2
// marks a bad command line, apart from the 1 of a failed start.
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

// Turns the hex digits into the raw 32 key bytes; on failure `key` is left as it was.
bool parseKey(const std::string& hex, std::string& key) {
    unsigned char raw[crypto_sign_PUBLICKEYBYTES];
    size_t length = 0;
    // With no ignore list and no end pointer, sodium refuses any character that is not a hex
    // digit, and it also refuses more digits than `raw` can hold. Too few digits still decode, so
    // the length is compared too: 62 digits give 31 bytes and fail here.
    if (sodium_hex2bin(raw, sizeof raw, hex.c_str(), hex.size(), nullptr, &length, nullptr) != 0 ||
        length != sizeof raw) {
        return false;
    }
    // The size is passed because the key is binary and may contain zero bytes.
    key.assign(reinterpret_cast<const char*>(raw), sizeof raw);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace po = boost::program_options;
    po::options_description declared;
    // clang-format off
    declared.add_options()
        ("seed", po::value<std::string>())
        ("port", po::value<std::string>())
        ("host", po::value<std::string>())
        ("device-key", po::value<std::string>());
    // clang-format on
    const sim::CommandLine line = sim::CommandLine::read(argc, argv, declared);
    if (!line.ok()) return usage(argv[0]);

    sim::ServiceSimulator::Options options;
    for (const sim::CommandLine::Given& given : line.given) {
        if (given.name == "seed") {
            options.seedPath = given.value;
        } else if (given.name == "port") {
            if (!sim::CommandLine::readPort(given.value, options.port)) return usage(argv[0]);
        } else if (given.name == "host") {
            options.host = given.value;
        } else if (given.name == "device-key") {
            if (!parseKey(given.value, options.devicePublicKey)) return usage(argv[0]);
        }
    }

    // Built before the simulator starts, so a stop request that comes while the server is starting
    // already finds it in place.
    sim::StopSignals stopSignals;
    sim::ServiceSimulator simulator(options);
    const auto started = simulator.start();
    if (!started.ok) {
        std::fprintf(stderr, "tolvane-service-sim: %s\n", started.error.c_str());
        return 1;
    }
    // Printed from the start result, not from the options: with port 0 the real port is known only
    // now.
    std::printf("port %d\nbase address %s\n", started.port, started.baseAddress.c_str());
    // Standard output to a pipe is buffered in full, and the program now blocks in wait(); without
    // the flush a parent process reading the port would see nothing until exit.
    std::fflush(stdout);

    stopSignals.wait();
    simulator.stop();
    return 0;
}
