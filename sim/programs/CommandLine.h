#pragma once

#include <boost/program_options/options_description.hpp>
#include <string>
#include <vector>

namespace sim {

// The programs' command lines as they have always been read: an option's name written out in
// full (no abbreviation, no "--name=value"), its value the argument after it, every argument
// an option, and an option given twice taking its last value. Each program checks the values
// itself, in the order they were given.
struct CommandLine {
    struct Given {
        std::string name;  // the option's long name, without its dashes
        std::string value;
    };

    // In their order; of a refused line, those before what refused it.
    std::vector<Given> given;
    // The first argument that is none of the program's options; empty: none.
    std::string unknown;
    // The option that ended the line without the value it takes (its long name); empty: none.
    std::string missingValue;

    bool ok() const { return unknown.empty() && missingValue.empty(); }

    static CommandLine read(int argc, const char* const* argv,
                            const boost::program_options::options_description& options);
    // A TCP port, 0 (any free one) to 65535.
    static bool readPort(const std::string& text, int& port);
};

}  // namespace sim
