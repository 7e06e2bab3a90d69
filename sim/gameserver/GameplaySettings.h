#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <vector>

#include "gameserver/RoomLimits.h"
#include "sfs/SFSObject.h"

namespace sim {

// The zone's gameplay configuration: what "load_config" answers, and what the lobby's
// rules (and the tables' rounds) go by.
struct GameplaySettings {
    static constexpr std::int32_t kThreeDice = 0;
    static constexpr std::int32_t kOneDie = 1;

    struct RoomType {
        std::int32_t type = 0;  // shown to players as an amount of coins
        RoomLimits limits;
    };

    // In the order the lobby lists them.
    std::vector<RoomType> threeDice;
    std::vector<RoomType> oneDie;
    // Coins won per coin bet, indexed by how many of the three dice show the door's symbol.
    std::vector<float> threeDiceWinnings;
    // One die: what a symbol door wins per coin bet, then the payout factor (stake
    // included) of the top-row and bottom-row doors.
    std::vector<float> oneDieWinnings;
    // Seconds between two chat messages of one player.
    std::int32_t chatSeconds = 0;

    static GameplaySettings defaults();

    // Null when the mode has no such type.
    const RoomLimits* limits(std::int32_t roomType, std::int32_t roomMode) const;
    // The "data" object of "load_config_response".
    boost::shared_ptr<sfs::SFSObject> toConfigData() const;
};

}  // namespace sim
