/*
 * Splits amounts into chips, counts steps between chip values and halves pair bets.
 */
#include "table/round/BetSplit.h"

#include "table/TableMode.h"

namespace BetSplit {

std::map<int, int> exchange(int amount, int minBet) {
    std::map<int, int> split;
    if (amount < minBet || amount <= 0) return split;
    // Takes as many of each chip as fit and carries the remainder on: with chips of 5000 and 1000
    // only, 12000 gives two of each.
    for (int value : TableMode::kDenominations) {
        const int count = amount / value;
        if (count <= 0) continue;
        amount %= value;
        split[value] = count;
    }
    return split;
}

int indexByCashAndMinBet(int value, int minBet) {
    int valueIndex = -1;
    int minIndex = -1;
    for (int i = 0; i < 16; ++i) {
        if (TableMode::kDenominations[i] == value) valueIndex = i;
        if (TableMode::kDenominations[i] == minBet) minIndex = i;
    }
    if (valueIndex < 0 || minIndex < 0) return -1;
    // Larger chips have lower indexes: a minimum at 9 and a value at 7 give 2.
    return minIndex - valueIndex;
}

std::pair<std::int64_t, std::int64_t> pairShares(std::int64_t amount) {
    const std::int64_t first = amount / 2;
    return {first, amount - first};
}

}  // namespace BetSplit
