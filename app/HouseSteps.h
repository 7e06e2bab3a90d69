#pragma once

#include <string>

#include "PlayScript.h"

class SessionScript;
class Transcript;

// The house's part of a session at the table: registering as the house (a tap on the empty
// house seat) and releasing a door in the door sale, or, for another player, taking a released
// door. Each step prints what the table shows of it.
class HouseSteps {
public:
    struct Plan {
        bool house = false;
        int sellDoor = 0;  // 0: none
        int takeDoor = 0;  // 0: none
    };

    HouseSteps(SessionScript& session, Transcript& transcript, Plan plan);

    bool any() const { return plan_.house || plan_.takeDoor != 0; }
    bool house() const { return plan_.house; }
    // After the seat: the tap on the house seat and the wait until the table names the user.
    void addRegistration(PlayScript& script);
    // After betting closed: the door's release or its taking, in the door sale.
    void addSale(PlayScript& script, int round);
    // Once the round is settled: what it brings the house or the door's buyer.
    void addSettlement(PlayScript& script, int round);
    // At the end of a round that another follows: a house the game server removed (its rounds
    // in a row used up, or its coins short) says so with the table's words and registers again.
    void addStayHouse(PlayScript& script, int round);

private:
    void addRelease(PlayScript& script, const std::string& prefix);
    void addTake(PlayScript& script, const std::string& prefix);
    // The wait until the table names the player as its house; `line` is printed then.
    PlayScript::Step becomesHouse(const std::string& what, const std::string& line);

    SessionScript& session_;
    Transcript& transcript_;
    Plan plan_;
    // Whether this round's sale released the door.
    bool released_ = false;
    // Whether the game server removed the house at the end of the last round.
    bool removed_ = false;
};
