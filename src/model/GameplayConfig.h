#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <vector>

#include "model/RoomConfigTable.h"

namespace sfs {
class SFSObject;
}  // namespace sfs

// The gameplay configuration the game server sends once per zone login ("load_config_response"),
// and the lobby's room-mode filter. Class-level values only, written and read on the main thread.
class GameplayConfig {
public:
    GameplayConfig() = delete;

    // The table's doors and dice symbols.
    enum DiceFace {
        Nai = 1,
        Bau = 2,
        Ga = 3,
        Tom = 4,
        Cua = 5,
        Ca = 6,
        // One-die room: the top row (faces 1 to 3) and the bottom row (faces 4 to 6).
        Tren = 7,
        Duoi = 8,
    };

    // The lobby's filter: 2 all rooms, 1 one-die rooms only, 0 three-dice rooms only. Only the
    // lobby writes it.
    static std::int32_t roomMode;
    // The three-dice room types in the server's order; never null.
    static boost::shared_ptr<std::vector<std::int32_t>> ROOM_TYPES;
    static RoomConfigTable ROOM_CONFIGS;
    // Its keys are the one-die room types.
    static RoomConfigTable ROOM_CONFIGS_ONE;
    // Seconds between two chat messages of the user at a table.
    static std::int32_t CHAT_MESSAGE_TIME;
    // Payout factors, stake included.
    static float x2WIN;
    static float x3WIN;
    static float ONE_BET_WIN;
    static float TOP_DOWN_WIN;

    // Reads the "params" of a "load_config_response". The reply is taken whole or not at all:
    // false, changing nothing, when any part of it is missing or of another type (the data
    // object, the four arrays, both configuration objects, "chatTime", an entry with its five
    // Ints for every listed type) or a non-empty factor array is too short for its factors.
    static bool ReadConfig(const sfs::SFSObject* params);

    // Back to the values of a fresh start, as a restart would.
    static void resetForTesting();
};
