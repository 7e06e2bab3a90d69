#pragma once

#include <string>

// The runner's command line:
//   tolvane-play [--writable DIR] [--stop-at splash|menu|lobby|table|round] [--fast] [--tour]
//                [--rounds N] [--chat TEXT] [--house [--sell-door N] | --take-door N]
//                [--service URL [--captcha DIGITS]] [--help]
class PlayOptions {
public:
    // Where the session ends: once the scene is reached (splash, menu), once the lobby shows its
    // header, promotions and room list (lobby), or once a room is joined (table).
    enum class StopAt { Splash, Menu, Lobby, Table, Round };

    // False with a message for an unknown option or a bad value.
    static bool parse(int argc, const char* const* argv, PlayOptions& out, std::string& error);
    static std::string usage(const std::string& program);
    // $HOME/.tolvane/play, or a folder under the system's temporary folder without a home.
    static std::string defaultWritablePath();
    static const char* name(StopAt stopAt);

    std::string writablePath;  // empty until parse: defaultWritablePath()
    StopAt stopAt = StopAt::Round;
    bool fast = false;
    // A running service (and through it its game server) instead of servers of this process.
    std::string serviceAddress;
    // The digits that running service's captchas take.
    std::string captchaAnswer;
    // Once in the lobby, visit each of its feature screens, then end there.
    bool tour = false;
    // The rounds played at the table once there (sitting, betting, the result).
    int rounds = 1;
    static constexpr int kMostRounds = 100000;
    // A line said in the table's chat once there; empty: none.
    std::string chatText;
    // At the table: become the house and release a door in each door sale, or take that door
    // from another player's house (0: none).
    bool house = false;
    int sellDoor = 0;
    int takeDoor = 0;
    bool help = false;
};
