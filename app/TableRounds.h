#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChipBarCheck.h"
#include "HouseSteps.h"

class LocalPeers;
class PlayScript;
class SessionScript;
class TableScene;
class Transcript;

// The rounds a player plays at the table, written with the session's hands and eyes: sitting
// (the table's seat check seats a standing player), then in every round, once betting opens, a
// bet on a single door, a pair (three dice) and, where a chip goes over the door's limit, a bet
// that the table cuts down to it; the doors are checked to show them once the game server took them, and after the
// result the floating result and the new balance are printed, with the count of live engine
// objects. At every phase the chip bar must agree with the game server's record of the user.
class TableRounds {
public:
    TableRounds(SessionScript& session, Transcript& transcript, LocalPeers& peers, int rounds,
                HouseSteps::Plan house = {});

    // Adds the seat step and the rounds. The script must not outlive this object.
    void addTo(PlayScript& script);

private:
    struct Planned {
        // What the bet is, after "bet": "on a single door".
        std::string what;
        int chip = 0;  // the chip value tapped on the door
        int pos1 = 0;
        int pos2 = 0;
        // A second chip tapped on the same door after the first, 0 for none.
        int thenChip = 0;
    };

    void addBets(PlayScript& script, int round);
    // The round's gain as "money_gain" brings it; the table forgets it once the result shows.
    void addGain(PlayScript& script, int round);
    void addResult(PlayScript& script, int round);
    // What this round's bets are, from the room's limits and the balance; an empty plan bets
    // nothing (a line says why).
    std::vector<Planned> plan(TableScene& table);
    // Taps the chips and the doors of the plan; "" or why a tap could not happen.
    std::string placeBets();
    std::string tapChip(TableScene& table, int value);
    // What the plan puts on each door once the table has cut and split it (index = door).
    std::vector<std::int64_t> expectedDoors(TableScene& table) const;
    static std::string boardLine(TableScene& table);

    SessionScript& session_;
    Transcript& transcript_;
    LocalPeers& peers_;
    int rounds_;
    HouseSteps house_;
    ChipBarCheck chipBar_;
    std::vector<Planned> planned_;
    double roundGain_ = 0;
    // The floating result as the settlement showed it, "" when none showed.
    std::string floatingResult_;
};
