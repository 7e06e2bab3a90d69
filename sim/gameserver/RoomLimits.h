#pragma once

#include <cstdint>

namespace sim {

// The limits of one room type in one room mode, as the configuration sends them.
struct RoomLimits {
    std::int32_t minBet = 0;
    std::int32_t maxBet = 0;
    std::int32_t minBalanceOfDealer = 0;
    // How many rooms of the type and mode may exist at once.
    std::int32_t maxInstance = 0;
    // The balance a user needs to join or create a room of the type.
    std::int32_t minBalanceOfJoin = 0;
};

}  // namespace sim
