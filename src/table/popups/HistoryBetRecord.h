#pragma once

#include <array>
#include <cstdint>

namespace sfs {
class SFSObject;
}  // namespace sfs

// One past round of the user as the play history reply gives it. Amounts are kept whole in 64
// bits: a house's cover or a rich player's bet passes 32 bits.
struct HistoryBetRecord {
    static constexpr int kDoors = 8;

    std::int64_t dateCreated = 0;  // ms since 1970; 0 none
    std::array<std::int32_t, 3> dice{};
    bool oneDie = false;  // "rubic2" or "rubic3" is 0
    // By door number - 1; a three-dice round has the first six.
    std::array<std::int64_t, kDoors> bets{};
    std::array<std::int64_t, kDoors> houseAmounts{};
    int doorCount = 6;
    std::int64_t hostAmount = 0;
    std::int64_t playAmount = 0;

    // Missing keys read 0.
    static HistoryBetRecord read(const sfs::SFSObject& object);
};
