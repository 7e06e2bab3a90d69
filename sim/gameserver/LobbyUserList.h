#pragma once

#include <cstddef>
#include <cstdint>

#include "gameserver/GameRooms.h"
#include "gameserver/PlayerAccounts.h"
#include "sfs/server/ExtensionCall.h"
#include "sfs/server/ZoneServer.h"

namespace sim {

// "getLobbyUserList" from a table: the users of the zone who sit at no table, whom the sender
// may invite, with the zone's own record of their names, coins and VIP levels. Runs on the
// server thread.
class LobbyUserList {
public:
    // At most this many users are listed, in user id order.
    static constexpr std::size_t kMostListed = 100;
    // The "error" of "getLobbyUserList_response".
    static constexpr std::int32_t kOk = 0;
    static constexpr std::int32_t kNotAtTable = 1;  // the request came from no table

    LobbyUserList(GameRooms& rooms, PlayerAccounts& accounts)
        : rooms_(rooms), accounts_(accounts) {}

    void answer(sfs::ZoneServer& server, const sfs::ExtensionCall& call) const;

private:
    bool atTable(const sfs::ZoneServer& server, std::int32_t userId) const;

    GameRooms& rooms_;
    PlayerAccounts& accounts_;
};

}  // namespace sim
