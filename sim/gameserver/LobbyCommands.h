#pragma once

#include <cstdint>
#include <string>

#include "gameserver/GameRooms.h"
#include "gameserver/GameTables.h"
#include "gameserver/GameplaySettings.h"
#include "gameserver/PlayerAccounts.h"
#include "sfs/server/ExtensionCall.h"
#include "sfs/server/ZoneServer.h"

namespace sim {

// The lobby's zone commands: "join" and "create" a table, and "invite_user" from a
// table. Balances are the zone's record of the player's coins, never a variable the
// client could have set. A user sits at one table at a time. Runs on the server
// thread.
class LobbyCommands {
public:
    // The "error" of "join_response" and "create_response".
    static constexpr std::int32_t kOk = 0;
    static constexpr std::int32_t kFailed = 1;            // no such type or mode, no account
    static constexpr std::int32_t kNotEnoughBalance = 3;  // with a "message"
    static constexpr std::int32_t kRoomNotFound = 4;      // "join" only
    static constexpr std::int32_t kTooManyRooms = 12;     // "create" only, with a "message"
    static constexpr std::int32_t kRoomFull = 15;         // "join" only
    static constexpr std::int32_t kAlreadyAtTable = 21;   // "join" only, with a "message"

    LobbyCommands(const GameplaySettings& settings, GameRooms& rooms, PlayerAccounts& accounts,
                  GameTables& tables)
        : settings_(settings),
          rooms_(rooms),
          accounts_(accounts),
          tables_(tables) {}

    // {"roomName"}: the user joins the table, leaving the one it sat at; the table it
    // already sits at is refused.
    void join(sfs::ZoneServer& server, const sfs::ExtensionCall& call);
    // {"roomType", "roomMode"}: a new table, which the user joins, leaving the one it
    // sat at.
    void create(sfs::ZoneServer& server, const sfs::ExtensionCall& call);
    // {"invitee": a user id}: a user in the lobby is invited to the sender's table.
    // Nothing answers the sender.
    void inviteUser(sfs::ZoneServer& server, const sfs::ExtensionCall& call);

private:
    // False with the reply sent when the user lacks the room's entry money.
    bool checkBalance(sfs::ZoneServer& server, const sfs::ExtensionCall& call,
                      const std::string& command, const RoomLimits& limits,
                      const std::string& action);
    // Takes the user out of every table but `keep`.
    void leaveTables(sfs::ZoneServer& server, std::int32_t userId, std::int32_t keep);

    const GameplaySettings& settings_;
    GameRooms& rooms_;
    PlayerAccounts& accounts_;
    GameTables& tables_;
};

}  // namespace sim
