// tolvane-play: the library on the desktop against the local servers, playing a session as a
// new player would. See PlayOptions::usage for the command line.

#include <iostream>

#include "PlayOptions.h"
#include "PlayRunner.h"

int main(int argc, char** argv) {
    PlayOptions options;
    std::string error;
    if (!PlayOptions::parse(argc, argv, options, error)) {
        std::cerr << "tolvane-play: " << error << "\n" << PlayOptions::usage(argv[0]);
        return 2;
    }
    if (options.help) {
        std::cout << PlayOptions::usage(argv[0]);
        return 0;
    }
    return PlayRunner(options, std::cout).run();
}
