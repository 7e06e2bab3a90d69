/*
 * Passes short argument lists to sim::CommandLine and compares what it reports: the options given,
 * in order, the first argument it does not know and an option left without its value. The lists
 * are read against one small set of declared options and flattened to text, so a single comparison
 * covers names, values and order. Port parsing is checked on its own at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/CommandLine.h"

namespace {

namespace po = boost::program_options;

// Covers the kinds the tests need: a switch with a short form, a switch without one, and two
// options that take a value.
po::options_description declared() {
    po::options_description options;
    options.add_options()("help,h", "")("fast", "")("rounds", po::value<std::string>())(
        "stop-at", po::value<std::string>());
    return options;
}

// Puts a program name in front, because a command line's first entry is the program and not an
// option. The list is taken by value, so the caller's copy stays as it was.
sim::CommandLine read(std::vector<const char*> args) {
    args.insert(args.begin(), "program");
    return sim::CommandLine::read(static_cast<int>(args.size()), args.data(), declared());
}

// "name=value name ..." of what was read.
std::string givenText(const sim::CommandLine& line) {
    // A switch has an empty value and shows as "fast=".
    std::string text;
    for (const sim::CommandLine::Given& given : line.given) {
        if (!text.empty()) text += ' ';
        text += given.name + "=" + given.value;
    }
    return text;
}

// Both values of --rounds stay in the list at the places where they were written, so whoever takes
// the last one gets 4. The short -h is reported under its long name.
TEST(CommandLineTest, ReadsOptionsInTheirOrderWithTheLastValueOfARepeatedOne) {
    const sim::CommandLine line =
        read({"--fast", "-h", "--rounds", "3", "--stop-at", "lobby", "--rounds", "4"});
    ASSERT_TRUE(line.ok()) << line.unknown << line.missingValue;
    EXPECT_EQ(givenText(line), "fast= help= rounds=3 stop-at=lobby rounds=4");
}

// After --rounds even "--fast", a second "--rounds" or an empty argument is its value and not an
// option or an error.
TEST(CommandLineTest, AValueIsTheNextArgumentWhateverItIs) {
    for (const char* value : {"--fast", "-h", "--rounds", "-x", "", "--rounds=2"}) {
        const sim::CommandLine line = read({"--rounds", value});
        ASSERT_TRUE(line.ok()) << value;
        EXPECT_EQ(givenText(line), std::string("rounds=") + value);
    }
}

// Reading keeps what came before the unknown argument and adds nothing after it: "--rounds 3 lobby
// --fast" gives rounds=3 and the unknown "lobby", without fast. "--" is unknown too, not a mark
// that ends the options.
TEST(CommandLineTest, OnlyNamesWrittenOutInFullAreOptions) {
    struct Case {
        std::vector<const char*> args;
        std::string unknown;
        std::string givenBefore;
    };
    const std::vector<Case> cases = {
        {{"--roun", "3"}, "--roun", ""},  // no abbreviation
        {{"--rounds=3"}, "--rounds=3", ""},
        {{"--fast=1"}, "--fast=1", ""},
        {{"-hx"}, "-hx", ""},
        {{"--h"}, "--h", ""},
        {{"-rounds", "3"}, "-rounds", ""},
        {{"---fast"}, "---fast", ""},
        {{"-"}, "-", ""},
        {{"lobby"}, "lobby", ""},
        {{"--fast", "--", "--rounds", "3"}, "--", "fast="},
        {{"--rounds", "3", "lobby", "--fast"}, "lobby", "rounds=3"},
    };
    for (const Case& c : cases) {
        const sim::CommandLine line = read(c.args);
        EXPECT_EQ(line.unknown, c.unknown);
        EXPECT_EQ(givenText(line), c.givenBefore) << c.unknown;
    }
}

// The option without a value is named in missingValue and left out of the given ones, while those
// before it remain.
TEST(CommandLineTest, AnOptionEndingTheLineWithoutItsValueComesAfterTheOnesBeforeIt) {
    sim::CommandLine line = read({"--rounds"});
    EXPECT_EQ(line.missingValue, "rounds");
    EXPECT_FALSE(line.ok());

    line = read({"--fast", "--rounds", "3", "--stop-at"});
    EXPECT_EQ(line.missingValue, "stop-at");
    EXPECT_TRUE(line.unknown.empty());
    EXPECT_EQ(givenText(line), "fast= rounds=3");

    // An unknown argument does not hide the missing value at the end: both are reported.
    line = read({"--quick", "--stop-at"});
    EXPECT_EQ(line.unknown, "--quick");
    EXPECT_EQ(line.missingValue, "stop-at");
}

TEST(CommandLineTest, PortsFromZeroTo65535) {
    struct Case {
        const char* text;
        bool ok;
        int port;
    };
    for (const Case& c : std::vector<Case>{{"0", true, 0},
                                           {"4000", true, 4000},
                                           {"65535", true, 65535},
                                           {"65536", false, 7},
                                           {"-1", false, 7},
                                           {"", false, 7},
                                           {"80x", false, 7},
                                           {"x", false, 7}}) {
        // Starts at 7, a value no accepted row produces, so the refused rows also prove that
        // readPort leaves the caller's port alone. 65535 is the last port accepted and 65536 the
        // first refused.
        int port = 7;
        EXPECT_EQ(sim::CommandLine::readPort(c.text, port), c.ok) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

}  // namespace
