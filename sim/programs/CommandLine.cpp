#include "CommandLine.h"

#include <boost/program_options/errors.hpp>
#include <boost/program_options/parsers.hpp>
#include <cstdlib>

namespace po = boost::program_options;

namespace sim {

namespace {

// The option an argument names exactly as declared: "--rounds", or "-h" of "help,h".
const po::option_description* namedOption(const std::string& arg,
                                          const po::options_description& options) {
    if (arg.size() == 2 && arg[0] == '-' && arg[1] != '-') return options.find_nothrow(arg, false);
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) return nullptr;
    const po::option_description* option = options.find_nothrow(arg.substr(2), false);
    return option && option->long_name() == arg.substr(2) ? option : nullptr;
}

// What was read, or that the last argument is an option without its value.
struct Parsed {
    CommandLine line;
    bool missingValue = false;
};

Parsed parse(const std::vector<std::string>& args, const po::options_description& options) {
    Parsed result;
    // Every argument with a dash is read here: an option's declared name as that option with
    // the next argument as its value whatever it is, any other as unknown. The parser's own
    // reading would take abbreviations, "--name=value", "-hVALUE" and "--", and would refuse
    // a value that names an option ("--chat -h").
    const auto exactNames = [&options](std::vector<std::string>& rest) -> std::vector<po::option> {
        const std::string arg = rest.front();
        if (arg.empty() || arg[0] != '-') return {};
        const po::option_description* named = namedOption(arg, options);
        po::option option(named ? named->long_name() : arg, {});
        option.unregistered = named == nullptr;
        option.original_tokens = {arg};
        rest.erase(rest.begin());
        if (named && named->semantic()->max_tokens() > 0) {
            if (rest.empty()) {
                throw po::invalid_command_line_syntax(
                    po::invalid_command_line_syntax::missing_parameter, arg);
            }
            option.value = {rest.front()};
            option.original_tokens.push_back(rest.front());
            rest.erase(rest.begin());
        }
        return {option};
    };
    try {
        const po::parsed_options parsed =
            po::command_line_parser(args)
                .options(options)
                .style(po::command_line_style::allow_long | po::command_line_style::long_allow_next)
                .extra_style_parser(exactNames)
                .allow_unregistered()
                .run();
        for (const po::option& option : parsed.options) {
            if (option.unregistered || option.position_key >= 0) {
                result.line.unknown = option.original_tokens.empty()
                                          ? option.string_key
                                          : option.original_tokens.front();
                return result;
            }
            result.line.given.push_back(
                {option.string_key, option.value.empty() ? std::string() : option.value.front()});
        }
    } catch (const po::invalid_command_line_syntax& e) {
        result.missingValue = e.kind() == po::invalid_command_line_syntax::missing_parameter;
        if (!result.missingValue) result.line.unknown = e.what();  // not expected, never a crash
    } catch (const po::error& e) {
        result.line.unknown = e.what();  // not expected either
    }
    return result;
}

}  // namespace

CommandLine CommandLine::read(int argc, const char* const* argv,
                              const po::options_description& options) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    Parsed parsed = parse(args, options);
    if (!parsed.missingValue) return parsed.line;
    // A value is the next argument whatever it is, so only the last one can miss it: the
    // options before it are read again, to be checked in their order first.
    const std::string last = args.back();
    args.pop_back();
    CommandLine line = parse(args, options).line;
    line.missingValue = namedOption(last, options)->long_name();
    return line;
}

bool CommandLine::readPort(const std::string& text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

}  // namespace sim
