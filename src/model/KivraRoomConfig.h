#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

// The limits of one room type, as the gameplay configuration gives them. Built directly (there
// is no factory) and owned by the table that stores it.
class KivraRoomConfig : public engine::Ref {
public:
    KivraRoomConfig() = default;
    ~KivraRoomConfig() override = default;

    // Reset; always true.
    virtual bool init();
    // Every limit 0.
    void Reset();

    std::int32_t minBet = 0;
    std::int32_t maxBet = 0;
    std::int32_t minBalanceOfDealer = 0;
    // Below this many rooms of the type the lobby offers to create one more.
    std::int32_t maxInstance = 0;
    std::int32_t minBalanceOfJoin = 0;
};
