#pragma once

#include <cstdint>
#include <map>
#include <utility>

// The arithmetic of bets that needs no table: chip splits, chip steps and pair halves.
namespace BetSplit {

// The chip values of an amount, largest first as far as they go; ordered ascending by value. An
// amount below `minBet` splits into nothing; a remainder below the smallest chip is dropped.
std::map<int, int> exchange(int amount, int minBet);

// Steps from `minBet` up to `value` among the chip values: 0 for the minimum itself, negative
// below it, -1 when either is not a chip value.
int indexByCashAndMinBet(int value, int minBet);

// What a bet counts on its first and second door. A pair counts half on each, the odd coin with
// the second door, as the server counts it, so the halves always add up to the amount.
std::pair<std::int64_t, std::int64_t> pairShares(std::int64_t amount);

}  // namespace BetSplit
