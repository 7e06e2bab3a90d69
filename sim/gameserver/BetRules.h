#pragma once

#include <cstdint>
#include <vector>

#include "gameserver/GameplaySettings.h"
#include "gameserver/RoomLimits.h"

namespace sim {

// One accepted bet of a round, as the client sent it.
struct PlacedBet {
    std::int32_t id = 0;
    std::int32_t amount = 0;
    std::int32_t pos1 = 0;
    std::int32_t pos2 = 0;  // 0: a single door
};

// What a bet on one door counts there.
struct DoorStake {
    std::int32_t door = 0;
    std::int32_t amount = 0;
};

// The rules of a bet and of its payout at a table of a mode, without the table's
// state: pure functions, so each rule is testable on its own.
namespace BetRules {

bool isDoor(std::int32_t roomMode, std::int32_t door);

// A pair bet (three dice only) counts half on each door; an odd coin goes with the
// second door, so the two halves always add up to the amount.
std::vector<DoorStake> stakes(const PlacedBet& bet);

// What the table knows of the bettor when a bet arrives.
struct Context {
    std::int32_t roomMode = 0;
    std::int32_t matchState = 0;
    bool bettorIsHouse = false;
    RoomLimits limits;
    // Indexed by door (entry 0 unused): the bettor's stakes of the round there.
    std::vector<std::int64_t> bettorOnDoor;
};

// 0 when the bet may be placed, else the "bet_response" code. The balance is
// checked apart, when the stake is taken.
std::int32_t check(const PlacedBet& bet, const Context& context);

// The faces that count for a door: the rows of the one-die table stand for three.
bool doorWins(std::int32_t roomMode, std::int32_t door, std::int32_t face);

// What the bet brings its player with these dice: winnings (whole coins, rounded
// down) for what won, minus the stake of what lost. A winning stake is returned,
// so it counts neither way.
std::int64_t gain(const PlacedBet& bet, const std::vector<std::int32_t>& dice,
                  std::int32_t roomMode, const GameplaySettings& settings);

// What one stake brings its player: the winnings, or minus the stake.
std::int64_t stakeGain(const DoorStake& stake, const std::vector<std::int32_t>& dice,
                       std::int32_t roomMode, const GameplaySettings& settings);

// The dice that cost whoever covers `door` the most: what a door's buyer must be able
// to pay.
std::vector<std::int32_t> worstRollFor(std::int32_t roomMode, std::int32_t door);

// The most that whoever holds every door loses on any roll of the mode, given the
// stakes on each door (index = door): what a house must have to cover them. Counted
// on the doors' totals, so it never falls short of the sum of the stakes' own payouts.
std::int64_t worstCover(std::int32_t roomMode, const std::vector<std::int64_t>& onDoor,
                        const GameplaySettings& settings);

}  // namespace BetRules

}  // namespace sim
