#include "CommandLine.h"

#include <boost/program_options/errors.hpp>
#include <boost/program_options/parsers.hpp>
#include <cstdlib>

namespace po = boost::program_options;

namespace sim {

namespace {

// An option's name exactly as declared: "--rounds", or "-h" of "help,h".
bool namesAnOption(const std::string& arg, const po::options_description& options) {
    if (arg.size() == 2) return arg[1] != '-' && options.find_nothrow(arg, false) != nullptr;
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) return false;
    const po::option_description* option = options.find_nothrow(arg.substr(2), false);
    return option && option->long_name() == arg.substr(2);
}

CommandLine readArgs(const std::vector<std::string>& args, const po::options_description& options) {
    CommandLine line;
    // An argument with a dash that is not an option's declared name is unknown here; the
    // parser's own reading would take an abbreviation, "--name=value", "-hVALUE" or "--".
    const auto strictNames = [&options](std::vector<std::string>& rest) -> std::vector<po::option> {
        const std::string arg = rest.front();
        if (arg.empty() || arg[0] != '-' || namesAnOption(arg, options)) return {};
        po::option other(arg, {});
        other.unregistered = true;
        other.original_tokens = {arg};
        rest.erase(rest.begin());
        return {other};
    };
    const int style = po::command_line_style::allow_long | po::command_line_style::long_allow_next |
                      po::command_line_style::allow_short |
                      po::command_line_style::allow_dash_for_short |
                      po::command_line_style::short_allow_next;
    try {
        const po::parsed_options parsed = po::command_line_parser(args)
                                              .options(options)
                                              .style(style)
                                              .extra_style_parser(strictNames)
                                              .allow_unregistered()
                                              .run();
        for (const po::option& option : parsed.options) {
            if (option.unregistered || option.position_key >= 0) {
                line.unknown = option.original_tokens.empty() ? option.string_key
                                                              : option.original_tokens.front();
                return line;
            }
            line.given.push_back(
                {option.string_key, option.value.empty() ? std::string() : option.value.front()});
        }
    } catch (const po::invalid_command_line_syntax& e) {
        if (e.kind() != po::invalid_command_line_syntax::missing_parameter) {
            line.unknown = e.what();  // not expected with the names checked above
            return line;
        }
        // A value is the next argument whatever it is, so only the last one can miss it: the
        // options before it are read again, to be checked in their order first.
        line = readArgs(std::vector<std::string>(args.begin(), args.end() - 1), options);
        const std::string& last = args.back();
        line.missingValue =
            last.size() > 2 ? last.substr(2) : options.find(last, false).long_name();
    } catch (const po::error& e) {
        // Not expected either; still a refused line, never a crash.
        line.unknown = e.what();
    }
    return line;
}

}  // namespace

CommandLine CommandLine::read(int argc, const char* const* argv,
                              const po::options_description& options) {
    return readArgs(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)), options);
}

bool CommandLine::readPort(const std::string& text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

}  // namespace sim
