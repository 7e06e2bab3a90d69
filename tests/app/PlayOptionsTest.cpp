/*
 * Feeds command lines to the option parser and checks the resulting fields or the exact error
 * text. The cases fall into three groups: defaults and single options, options that imply or
 * restrict where play stops, and command lines that must be refused. Several tests parse
 * repeatedly into one object, which also checks that a parse does not carry settings over from the
 * one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayOptions.h"

namespace {

// Takes the arguments by value so that it can put a program name in front, as main receives them;
// the count passed on includes that name. Tests therefore list only the options.
bool parse(std::vector<const char*> args, PlayOptions& out, std::string& error) {
    args.insert(args.begin(), "tolvane-play");
    return PlayOptions::parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(PlayOptionsTest, DefaultsPlayToTheTableInRealTime) {
    PlayOptions options;
    std::string error;
    // The error text is streamed so that an unexpected refusal shows its reason in the test
    // output.
    ASSERT_TRUE(parse({}, options, error)) << error;
    EXPECT_EQ(options.stopAt, PlayOptions::StopAt::Round);
    EXPECT_FALSE(options.fast);
    EXPECT_FALSE(options.help);
    EXPECT_TRUE(options.serviceAddress.empty());  // servers of its own
    EXPECT_EQ(options.writablePath, PlayOptions::defaultWritablePath());
    EXPECT_FALSE(options.writablePath.empty());
}

TEST(PlayOptionsTest, ReadsEveryOption) {
    PlayOptions options;
    std::string error;
    // Asking for help does not cut the parse short: the options beside it are still read, and the
    // call still succeeds.
    ASSERT_TRUE(
        parse({"--fast", "--writable", "/tmp/x", "--stop-at", "lobby", "--help"}, options, error))
        << error;
    EXPECT_TRUE(options.fast);
    EXPECT_TRUE(options.help);
    EXPECT_EQ(options.writablePath, "/tmp/x");
    EXPECT_EQ(options.stopAt, PlayOptions::StopAt::Lobby);
}

// The default stop is the round, so --tour by itself has to move it to the lobby. Naming the lobby
// explicitly agrees with that and is accepted, here with the stop given before the tour.
TEST(PlayOptionsTest, TourEndsInTheLobby) {
    for (std::vector<const char*> args :
         {std::vector<const char*>{"--tour"},
          std::vector<const char*>{"--stop-at", "lobby", "--tour"}}) {
        PlayOptions options;
        std::string error;
        ASSERT_TRUE(parse(args, options, error)) << error;
        EXPECT_TRUE(options.tour);
        EXPECT_EQ(options.stopAt, PlayOptions::StopAt::Lobby);
    }
}

TEST(PlayOptionsTest, EveryStopNameReadsBack) {
    for (PlayOptions::StopAt stop : {PlayOptions::StopAt::Splash, PlayOptions::StopAt::Menu,
                                     PlayOptions::StopAt::Lobby, PlayOptions::StopAt::Table,
                                     PlayOptions::StopAt::Round}) {
        PlayOptions options;
        std::string error;
        // Goes from enum to name and back, so a stop whose printed name the parser does not know,
        // or maps to another stop, fails here.
        ASSERT_TRUE(parse({"--stop-at", PlayOptions::name(stop)}, options, error)) << error;
        EXPECT_EQ(options.stopAt, stop);
    }
}

TEST(PlayOptionsTest, ARunningServiceAndItsCaptchaAreTakenAsGiven) {
    PlayOptions options;
    std::string error;
    // Given together because a captcha answer without a service address is refused.
    ASSERT_TRUE(parse({"--service", "http://127.0.0.1:4000/service/", "--captcha", "2468"}, options,
                      error))
        << error;
    EXPECT_EQ(options.serviceAddress, "http://127.0.0.1:4000/service/");
    EXPECT_EQ(options.captchaAnswer, "2468");
}

TEST(PlayOptionsTest, RoundsAreCountedAtTheTable) {
    PlayOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error)) << error;
    EXPECT_EQ(1, options.rounds);
    ASSERT_TRUE(parse({"--fast", "--rounds", "500"}, options, error)) << error;
    EXPECT_EQ(500, options.rounds);
    ASSERT_TRUE(parse({"--house", "--sell-door", "4", "--rounds", "3"}, options, error)) << error;
    EXPECT_TRUE(options.house);
    EXPECT_EQ(4, options.sellDoor);
    // Doors run from 1 to 8, which leaves 0 to mean that no door was asked for.
    EXPECT_EQ(0, options.takeDoor);
    // The same object held house and sellDoor from the previous parse; house reading false again
    // shows that parsing starts from the defaults.
    ASSERT_TRUE(parse({"--take-door", "7"}, options, error)) << error;
    EXPECT_FALSE(options.house);
    EXPECT_EQ(7, options.takeDoor);
    EXPECT_EQ(PlayOptions::StopAt::Round, options.stopAt);
}

TEST(PlayOptionsTest, AChatLineIsSaidAtTheTable) {
    PlayOptions options;
    std::string error;
    // Stopping at the table is late enough for a chat line, though it is too early for --rounds,
    // which needs the round itself.
    ASSERT_TRUE(parse({"--stop-at", "table", "--chat", "Xin chào"}, options, error)) << error;
    EXPECT_EQ(options.chatText, "Xin chào");
    // Without --stop-at the stop is the round again, not the table left by the parse above.
    ASSERT_TRUE(parse({"--chat", "a"}, options, error)) << error;
    EXPECT_EQ(PlayOptions::StopAt::Round, options.stopAt);
}

TEST(PlayOptionsTest, RefusesBadCommandLines) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // The rows pin down the limits and the order of checks. A missing value and a bad value share
    // one message. For --rounds, 0 and 100001 lie just outside the range, and 99999999999 does not
    // fit a 32-bit integer, so it must be refused rather than wrapped into range. A bare
    // --sell-door lacks both its door and --house, and the complaint is about the door, so values
    // are checked before combinations. The "12a4" row supplies a valid service so that only the
    // digits are at fault.
    const std::vector<Case> cases = {
        {{"--stop-at", "shop"}, "--stop-at takes splash, menu, lobby, table or round"},
        {{"--stop-at"}, "--stop-at takes splash, menu, lobby, table or round"},
        {{"--writable"}, "--writable needs a folder"},
        {{"--writable", ""}, "--writable needs a folder"},
        {{"--quick"}, "unknown option --quick"},
        {{"lobby"}, "unknown option lobby"},
        {{"--service"}, "--service needs the service's address, http://HOST:PORT/service/"},
        {{"--service", "127.0.0.1:8080"},
         "--service needs the service's address, http://HOST:PORT/service/"},
        {{"--service", "http://127.0.0.1:1/service/", "--captcha", "12a4"}, "--captcha takes digits"},
        {{"--captcha", "2468"}, "--captcha is for a running service given by --service"},
        {{"--tour", "--stop-at", "table"}, "--tour ends in the lobby: it takes no other --stop-at"},
        {{"--rounds"}, "--rounds takes a number of rounds from 1 to 100000"},
        {{"--rounds", "0"}, "--rounds takes a number of rounds from 1 to 100000"},
        {{"--rounds", "-3"}, "--rounds takes a number of rounds from 1 to 100000"},
        {{"--rounds", "100001"}, "--rounds takes a number of rounds from 1 to 100000"},
        {{"--rounds", "99999999999"}, "--rounds takes a number of rounds from 1 to 100000"},
        {{"--rounds", "5", "--stop-at", "table"},
         "--rounds plays at the table: it takes no --tour and no --stop-at before round"},
        {{"--rounds", "5", "--tour"},
         "--rounds plays at the table: it takes no --tour and no --stop-at before round"},
        {{"--chat"}, "--chat needs the text to say at the table"},
        {{"--chat", ""}, "--chat needs the text to say at the table"},
        {{"--chat", "a", "--stop-at", "lobby"},
         "--chat speaks at the table: it takes no --tour and no --stop-at before table"},
        {{"--chat", "a", "--tour"}, "--chat speaks at the table: it takes no --tour and no --stop-at before table"},
        {{"--sell-door"}, "--sell-door takes a door from 1 to 8"},
        {{"--house", "--sell-door", "9"}, "--sell-door takes a door from 1 to 8"},
        {{"--take-door", "0"}, "--take-door takes a door from 1 to 8"},
        {{"--take-door", "12"}, "--take-door takes a door from 1 to 8"},
        {{"--sell-door", "3"}, "--sell-door is the house's: it needs --house"},
        {{"--house", "--take-door", "3"},
         "--take-door takes a door from another player's house: it takes no --house"},
        {{"--house", "--stop-at", "table"},
         "--house and --take-door play at the table: they take no --tour and no --stop-at before round"},
        {{"--take-door", "4", "--tour"},
         "--house and --take-door play at the table: they take no --tour and no --stop-at before round"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so an error text left by one case cannot satisfy the next.
        PlayOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.error;
        // Compares the whole message, so a change to the parser's wording has to be made in the
        // table too.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
