/*
 * Turns the command line into a checked set of options and supplies the help text and the default
 * folder. Parsing runs in two stages: a loop checks each value by itself, then a series of tests
 * refuses combinations that contradict each other. Defaults that depend on other options are
 * filled in only after those tests, because the tests need to see what was really typed. The words
 * for the stopping points come from one function, which the parser also uses to recognise them.
 */
#include "PlayOptions.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "programs/CommandLine.h"

namespace {

// Matches the exact lower-case word and leaves out untouched when nothing matches. A new StopAt
// value must be added to this list as well as to name(), or the command line cannot select it.
bool stopAtFromName(const std::string& text, PlayOptions::StopAt& out) {
    for (PlayOptions::StopAt value : {PlayOptions::StopAt::Splash, PlayOptions::StopAt::Menu,
                                      PlayOptions::StopAt::Lobby, PlayOptions::StopAt::Table,
                                      PlayOptions::StopAt::Round}) {
        if (text == PlayOptions::name(value)) {
            out = value;
            return true;
        }
    }
    return false;
}

}  // namespace

bool PlayOptions::parse(int argc, const char* const* argv, PlayOptions& out, std::string& error) {
    namespace po = boost::program_options;
    // The descriptions stay empty because usage() holds the help text. Values are declared as
    // plain strings, numbers included, so that the loop below checks them and words the errors
    // itself.
    po::options_description declared;
    // clang-format off
    declared.add_options()
        ("help,h", "")
        ("fast", "")
        ("tour", "")
        ("house", "")
        ("writable", po::value<std::string>())
        ("stop-at", po::value<std::string>())
        ("rounds", po::value<std::string>())
        ("chat", po::value<std::string>())
        ("sell-door", po::value<std::string>())
        ("take-door", po::value<std::string>())
        ("service", po::value<std::string>())
        ("captcha", po::value<std::string>());
    // clang-format on
    const sim::CommandLine line = sim::CommandLine::read(argc, argv, declared);
    std::vector<sim::CommandLine::Given> given = line.given;
    // An option without its value is refused as one with a bad value, after the options before it.
    if (!line.missingValue.empty() && line.unknown.empty()) {
        // This works because the branches for options with a value all refuse an empty one. A bare
        // "--rounds" becomes rounds with "", fails the digit test and gets the usual message about
        // the range.
        given.push_back({line.missingValue, ""});
    }

    // Clears whatever the caller's object held. After a failure it keeps the options accepted
    // before the bad one, so it should be used only when parse returns true.
    out = PlayOptions();
    // The defaults, Round and 1, are also values a user can type, so these flags record that the
    // option was present. Without them "--tour" alone would look the same as "--tour --stop-at
    // round", which is refused.
    bool stopAtGiven = false;
    bool roundsGiven = false;
    for (const sim::CommandLine::Given& option : given) {
        const std::string& name = option.name;
        const std::string& value = option.value;
        if (name == "help") {
            // Does not end the parsing: a bad option elsewhere on the line still makes parse
            // return false.
            out.help = true;
        } else if (name == "fast") {
            out.fast = true;
        } else if (name == "tour") {
            out.tour = true;
        } else if (name == "writable") {
            if (value.empty()) {
                error = "--writable needs a folder";
                return false;
            }
            out.writablePath = value;
        } else if (name == "stop-at") {
            if (!stopAtFromName(value, out.stopAt)) {
                error = "--stop-at takes splash, menu, lobby, table or round";
                return false;
            }
            stopAtGiven = true;
        } else if (name == "rounds") {
            // Six digits are enough for kMostRounds and keep atoi far from overflow. "007" gives
            // 7, "999999" passes here but fails the range below, and a sign or a space is refused.
            const bool digits = !value.empty() && value.size() <= 6 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            // Text that is not a number becomes 0, so the single range test below catches it
            // together with a typed 0.
            const int rounds = digits ? std::atoi(value.c_str()) : 0;
            if (rounds < 1 || rounds > kMostRounds) {
                error = "--rounds takes a number of rounds from 1 to " + std::to_string(kMostRounds);
                return false;
            }
            out.rounds = rounds;
            roundsGiven = true;
        } else if (name == "chat") {
            if (value.empty()) {
                error = "--chat needs the text to say at the table";
                return false;
            }
            out.chatText = value;
        } else if (name == "house") {
            out.house = true;
        } else if (name == "sell-door" || name == "take-door") {
            // Exactly one character is accepted: "7" gives '7' - '0' = 7, while "10", "0" and "9"
            // give 0 and are refused. 0 can mark a bad value because in the fields it already
            // means no door.
            const int door = value.size() == 1 && value[0] >= '1' && value[0] <= '8' ? value[0] - '0' : 0;
            if (door == 0) {
                error = "--" + name + " takes a door from 1 to 8";
                return false;
            }
            (name == "sell-door" ? out.sellDoor : out.takeDoor) = door;
        } else if (name == "service") {
            // Only the scheme is looked at here; LocalPeers::attach checks the host, port and
            // path.
            if (value.rfind("http://", 0) != 0) {
                error = "--service needs the service's address, http://HOST:PORT/service/";
                return false;
            }
            out.serviceAddress = value;
        } else if (name == "captcha") {
            // Kept as text and not converted, so leading zeros survive: "0042" stays four
            // characters.
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) {
                error = "--captcha takes digits";
                return false;
            }
            out.captchaAnswer = value;
        }
    }
    // Tested after the loop, so a bad value is reported before an unknown option, and before the
    // combinations, so those messages concern only known options.
    if (!line.unknown.empty()) {
        error = "unknown option " + line.unknown;
        return false;
    }
    // An empty string can stand for "not given" in these tests because the loop refuses empty
    // values.
    if (!out.captchaAnswer.empty() && out.serviceAddress.empty()) {
        error = "--captcha is for a running service given by --service";
        return false;
    }
    // "--tour --stop-at lobby" is allowed, as it asks for what the tour does anyway.
    if (out.tour && stopAtGiven && out.stopAt != StopAt::Lobby) {
        error = "--tour ends in the lobby: it takes no other --stop-at";
        return false;
    }
    // The tour needs its own test here: stopAt still holds its default Round under "--tour" and is
    // changed only further down.
    if (roundsGiven && (out.tour || out.stopAt != StopAt::Round)) {
        error = "--rounds plays at the table: it takes no --tour and no --stop-at before round";
        return false;
    }
    // Table and Round both pass, since either one reaches the table where the line is said.
    if (!out.chatText.empty() && (out.tour || out.stopAt == StopAt::Splash || out.stopAt == StopAt::Menu ||
                                  out.stopAt == StopAt::Lobby)) {
        error = "--chat speaks at the table: it takes no --tour and no --stop-at before table";
        return false;
    }
    // A lone --sell-door is not tested here; the next check refuses it for lacking --house, and
    // with --house this check covers it.
    if ((out.house || out.takeDoor) && (out.tour || out.stopAt != StopAt::Round)) {
        error = "--house and --take-door play at the table: they take no --tour and no --stop-at before round";
        return false;
    }
    if (out.sellDoor && !out.house) {
        error = "--sell-door is the house's: it needs --house";
        return false;
    }
    if (out.house && out.takeDoor) {
        error = "--take-door takes a door from another player's house: it takes no --house";
        return false;
    }
    // Has to stay below the checks. Set earlier, it would hide a conflicting --stop-at from the
    // --tour test.
    if (out.tour) out.stopAt = StopAt::Lobby;
    // Filled in last, so the environment and the temporary folder are consulted only when no
    // --writable was given.
    if (out.writablePath.empty()) out.writablePath = defaultWritablePath();
    return true;
}

// The text is written by hand, separately from the options declared in parse, so a change to an
// option or to a rule about combinations has to be made in both places.
std::string PlayOptions::usage(const std::string& program) {
    // Starting from a std::string is what lets the + operators join the pieces. The default folder
    // is computed at the time of the call, so the help shows the real path for the current user.
    return "usage: " + program +
           " [--writable DIR] [--stop-at splash|menu|lobby|table|round] [--fast] [--tour]\n"
           "       [--rounds N] [--chat TEXT] [--house [--sell-door N] | --take-door N]\n"
           "       [--service URL [--captcha DIGITS]] [--help]\n"
           "Plays a session on the desktop as a new player would: the splash, the version\n"
           "check, registration on the first run (automatic login from the saved login on\n"
           "later runs with the same folder), the game-server login, the lobby, a table, a\n"
           "seat and one round played: a bet on a door, a pair (three dice) and, where a\n"
           "chip goes over the door's limit, one that the table cuts to it, then the result\n"
           "and the new balance.\n"
           "The service and the game server run in this process, unless --service names\n"
           "running ones (tolvane-gameserver-sim), which several runners can share.\n"
           "  --writable DIR  the device's writable folder: settings, saved login, key\n"
           "                  (default " +
           defaultWritablePath() +
           ")\n"
           "  --stop-at WHERE end once the splash or menu scene shows, once the lobby shows\n"
           "                  its header, promotions and room list and is usable after a\n"
           "                  bottom-bar and a header button, once a table is joined, or\n"
           "                  once the table's first round has shown its result (default round)\n"
           "  --fast          fixed 1/60 s frames, ten times faster than real time; the game\n"
           "                  server's rounds and the table's clock follow the session's clock\n"
           "                  (a running game server of --service keeps its own time)\n"
           "  --service URL   the running service's address as tolvane-gameserver-sim prints\n"
           "                  it; the game server is the one it names, reached over TCP\n"
           "  --captcha DIGITS the answer that service's captchas take (its --captcha), so a\n"
           "                  new account can register\n"
           "  --rounds N      play N rounds at the table (default 1); after each the balance\n"
           "                  and the number of live engine objects are printed\n"
           "  --chat TEXT     once at the table, say TEXT in its chat and print the room's\n"
           "                  lines until it comes back\n"
           "  --house         at the table, tap the empty house seat and play the rounds as\n"
           "                  the house, taking the bets instead of placing them; the house\n"
           "                  needs the table's least balance of a house (1.000.000 Xu at the\n"
           "                  simulator's tables, more than its seed gives a new account), and\n"
           "                  the game server removes a house after 20 rounds in a row: the\n"
           "                  runner then registers it again\n"
           "  --sell-door N   as the house, release door N in each round's door sale\n"
           "  --take-door N   take door N from the house once it is released in the sale;\n"
           "                  doors 1 to 6 are the faces Nai, Bau, Ga, Tom, Cua, Ca (three\n"
           "                  dice), 7 and 8 the top and bottom rows (one die)\n"
           "  --tour          once in the lobby, open each of its feature screens, do its\n"
           "                  main action, close it and check the lobby is usable again;\n"
           "                  the session ends in the lobby\n"
           "  --help          this text\n"
           "Exits 0 when the session got where it should (a table that is not built yet\n"
           "ends it with a \"stopped\" line at the last step that happened), 1 when a step\n"
           "did not happen in time, a message box answered it, the game went to another\n"
           "scene or a service call failed (a \"FAILED\" line names the step and the cause;\n"
           "on the tour it starts with the screen's name) or the writable folder cannot be\n"
           "used, 2 for a bad command line, 3 when the local servers cannot start.\n";
}

// Only builds the path; no folder is created here.
std::string PlayOptions::defaultWritablePath() {
    // An empty HOME is treated like a missing one; otherwise the result would be a path relative
    // to the current directory.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".tolvane" / "play").string();
    }
    std::error_code ignored;
    // The overload with an error_code does not throw; on failure it returns an empty path, which
    // the next line replaces with /tmp.
    std::filesystem::path temp = std::filesystem::temp_directory_path(ignored);
    if (temp.empty()) temp = "/tmp";
    // The user id gives each user a separate folder in the shared temporary directory, for example
    // tolvane-play-1000 for user 1000.
    return (temp / ("tolvane-play-" + std::to_string(getuid()))).string();
}

// These words are also what --stop-at accepts, because stopAtFromName compares against them;
// changing one here changes the command line, while the usage text and the error message spell
// them out separately.
const char* PlayOptions::name(StopAt stopAt) {
    switch (stopAt) {
        case StopAt::Splash:
            return "splash";
        case StopAt::Menu:
            return "menu";
        case StopAt::Lobby:
            return "lobby";
        case StopAt::Table:
            return "table";
        case StopAt::Round:
            return "round";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so
    // compilers can warn when a new enumerator lacks a case.
    return "table";
}
