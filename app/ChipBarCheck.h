#pragma once

#include <string>

class LocalPeers;
class PlayScript;
class TableScene;

// At every phase of a round, the chip bar's balance and amount being bet against the game
// server's record of the user: its coins less its stakes of the round, and those stakes. Where
// the game server runs in this process its own record is read; a game server of another process
// is known by what it publishes, the user's "balance" variable, and by the bets it holds for the
// user on the board. The step waits while events are still on their way and fails with both
// figures when they still differ as the phase ends.
class ChipBarCheck {
public:
    explicit ChipBarCheck(LocalPeers& peers) : peers_(peers) {}

    void add(PlayScript& script, int round, int state);

    struct Figures {
        std::string balance;
        std::string betting;
        bool operator==(const Figures& other) const {
            return balance == other.balance && betting == other.betting;
        }
    };
    // What the chip bar shows.
    static Figures shown(const TableScene& table);
    // What it should show by the game server's record.
    Figures held(TableScene& table) const;
    static std::string describe(const Figures& shown, const Figures& held);

private:
    LocalPeers& peers_;
};
