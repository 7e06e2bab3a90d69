/*
 * Decides whether a bet may be placed and what it pays for a roll, in whole coins and without
 * state of its own. A placed bet is split into one stake per door, and each stake is settled alone
 * at a rate read from the settings. The house's worst case uses the same rates and rounding, so a
 * change to the payout must be made in both places. Gains are net for the player, while worstCover
 * counts the house's loss as positive.
 */
#include "gameserver/BetRules.h"

#include <algorithm>
#include <cmath>

#include "table/TableProtocol.h"

namespace sim {

namespace BetRules {

namespace P = TableProtocol;

bool isDoor(std::int32_t roomMode, std::int32_t door) {
    return door >= P::FIRST_FACE && door <= P::lastDoor(roomMode);
}

std::vector<DoorStake> stakes(const PlacedBet& bet) {
    if (bet.pos2 == P::NO_DOOR) return {{bet.pos1, bet.amount}};
    // Integer division leaves the odd coin to pos2: 5 splits into 2 and 3, and 1 into 0 and 1.
    const std::int32_t first = bet.amount / 2;
    return {{bet.pos1, first}, {bet.pos2, bet.amount - first}};
}

std::int32_t check(const PlacedBet& bet, const Context& context) {
    namespace E = P::Error;
    // The first rule that fails gives the code, so reordering these tests changes what the client
    // is told.
    if (context.matchState != P::State::BETTING) return E::BET_NOT_BETTING_TIME;
    if (context.bettorIsHouse) return E::BET_HOUSE_CANNOT_BET;
    if (!isDoor(context.roomMode, bet.pos1)) return E::BET_INVALID_DOOR;
    if (bet.pos2 != P::NO_DOOR) {
        // Pairs are of two different symbols, and only the three-dice board has them.
        if (context.roomMode != P::MODE_THREE_DICE || !isDoor(context.roomMode, bet.pos2) ||
            bet.pos2 == bet.pos1)
            return E::BET_INVALID_DOOR;
    }
    // Tested apart from the minimum, so zero or a negative amount is refused even with a minBet of
    // 0.
    if (bet.amount <= 0) return E::BET_INVALID;
    if (bet.amount < context.limits.minBet) return E::BET_BELOW_MINIMUM;
    // The maximum holds per door and round, not per bet. With maxBet 100 and 80 already on pos1, a
    // pair bet of 41 adds 20 there and passes, while 42 adds 21 and is refused.
    for (const DoorStake& stake : stakes(bet)) {
        const auto door = static_cast<std::size_t>(stake.door);
        const std::int64_t already =
            door < context.bettorOnDoor.size() ? context.bettorOnDoor[door] : 0;
        if (already + stake.amount > context.limits.maxBet) return E::BET_MAXIMUM_REACHED;
    }
    return P::ERROR_NONE;
}

bool doorWins(std::int32_t roomMode, std::int32_t door, std::int32_t face) {
    if (roomMode == P::MODE_ONE_DIE) {
        if (door == P::DOOR_TOP_ROW) return face >= 1 && face <= 3;
        if (door == P::DOOR_BOTTOM_ROW) return face >= 4 && face <= 6;
    }
    return door == face;
}

namespace {

// The configuration's factors are floats: taken to six decimals, so that 1.9 pays
// 1.9 and not a shade under it.
double factorAt(const std::vector<float>& factors, std::size_t index) {
    if (index >= factors.size()) return 0.0;
    // 1.9 as a float widens to about 1.89999998, and 1000 coins at that rate would floor to 1899
    // instead of 1900.
    return std::round(static_cast<double>(factors[index]) * 1e6) / 1e6;
}

// Winnings per coin staked on `door`, 0 when it lost.
double winningsPerCoin(std::int32_t door, const std::vector<std::int32_t>& dice,
                       std::int32_t roomMode, const GameplaySettings& settings) {
    if (roomMode == P::MODE_ONE_DIE) {
        const std::int32_t face = dice.empty() ? 0 : dice[0];
        if (!doorWins(roomMode, door, face)) return 0.0;
        // The rows' factor includes the stake; the symbols' does not.
        if (door == P::DOOR_TOP_ROW || door == P::DOOR_BOTTOM_ROW)
            return factorAt(settings.oneDieWinnings, 1) - 1.0;
        return factorAt(settings.oneDieWinnings, 0);
    }
    // The number of matching dice is the index itself: two hits read threeDiceWinnings[2].
    std::size_t hits = 0;
    for (std::int32_t face : dice) {
        if (face == door) ++hits;
    }
    if (hits == 0) return 0.0;
    return factorAt(settings.threeDiceWinnings, hits);
}

}  // namespace

std::int64_t stakeGain(const DoorStake& stake, const std::vector<std::int32_t>& dice,
                       std::int32_t roomMode, const GameplaySettings& settings) {
    // Winning is decided apart from the rate, because a winning door with a rate of 0 must bring 0
    // and not cost the stake.
    bool won = false;
    if (roomMode == P::MODE_ONE_DIE) {
        won = !dice.empty() && doorWins(roomMode, stake.door, dice[0]);
    } else {
        for (std::int32_t face : dice) won = won || face == stake.door;
    }
    if (!won) return -stake.amount;
    // A row factor of 1.9 gives a rate a hair under 0.9, so 100 coins make 89.99999999999999; the
    // added 1e-6 lets that floor to 90, not 89.
    const double perCoin = winningsPerCoin(stake.door, dice, roomMode, settings);
    // A whole coin less a rounding error of the product is still that coin.
    return static_cast<std::int64_t>(std::floor(stake.amount * perCoin + 1e-6));
}

std::int64_t gain(const PlacedBet& bet, const std::vector<std::int32_t>& dice,
                  std::int32_t roomMode, const GameplaySettings& settings) {
    std::int64_t total = 0;
    // One half can win while the other loses: 5 coins on doors 1 and 2 with dice 1, 3, 4 and a
    // rate of 1 bring 2 - 3 = -1.
    for (const DoorStake& stake : stakes(bet)) total += stakeGain(stake, dice, roomMode, settings);
    return total;
}

std::int64_t worstCover(std::int32_t roomMode, const std::vector<std::int64_t>& onDoor,
                        const GameplaySettings& settings) {
    auto loss = [&](const std::vector<std::int32_t>& dice) {
        std::int64_t paid = 0;
        for (std::size_t door = 1; door < onDoor.size(); ++door) {
            const std::int64_t total = onDoor[door];
            if (total <= 0) continue;
            const auto d = static_cast<std::int32_t>(door);
            const bool won = roomMode == P::MODE_ONE_DIE
                                 ? doorWins(roomMode, d, dice[0])
                                 : std::find(dice.begin(), dice.end(), d) != dice.end();
            if (!won) {
                paid -= total;
                continue;
            }
            const double perCoin = winningsPerCoin(d, dice, roomMode, settings);
            // Flooring the total can only give as much as flooring each stake, or more: two stakes
            // of 5 at 0.9 pay 4 each, 8 in all, while their total of 10 counts 9.
            paid += static_cast<std::int64_t>(std::floor(static_cast<double>(total) * perCoin + 1e-6));
        }
        return paid;
    };
    // Starting from 0 keeps the result from going negative when the house gains on every roll.
    std::int64_t worst = 0;
    for (std::int32_t a = P::FIRST_FACE; a <= P::LAST_FACE; ++a) {
        if (roomMode == P::MODE_ONE_DIE) {
            worst = std::max(worst, loss({a}));
            continue;
        }
        // The order of the dice does not affect the payout, so only rising triples are tried: 56
        // instead of 216 with six faces.
        for (std::int32_t b = a; b <= P::LAST_FACE; ++b) {
            for (std::int32_t c = b; c <= P::LAST_FACE; ++c) worst = std::max(worst, loss({a, b, c}));
        }
    }
    return worst;
}

std::vector<std::int32_t> worstRollFor(std::int32_t roomMode, std::int32_t door) {
    if (roomMode == P::MODE_ONE_DIE) {
        if (door == P::DOOR_TOP_ROW) return {P::FIRST_FACE};
        if (door == P::DOOR_BOTTOM_ROW) return {P::LAST_FACE};
        return {door};
    }
    // A triple is the dearest roll only as long as threeDiceWinnings does not fall as hits
    // increase.
    return {door, door, door};
}

}  // namespace BetRules

}  // namespace sim
