#pragma once

#include <cstdint>
#include <string>

#include "gameserver/GameRooms.h"
#include "gameserver/GameplaySettings.h"
#include "service/ServiceSimulator.h"
#include "sfs/server/ExtensionCall.h"
#include "sfs/server/ZoneServer.h"

namespace sim {

// The lobby's zone commands: "join" and "create" a table, and "invite_user" from a
// table. Balances are the account's coins in the service, never a variable the
// client could have set. Runs on the server thread.
class LobbyCommands {
public:
    // The "error" of "join_response" and "create_response".
    static constexpr std::int32_t kOk = 0;
    static constexpr std::int32_t kFailed = 1;            // no such type or mode, no account
    static constexpr std::int32_t kNotEnoughBalance = 3;  // with a "message"
    static constexpr std::int32_t kRoomNotFound = 4;      // "join" only
    static constexpr std::int32_t kTooManyRooms = 12;     // "create" only, with a "message"
    static constexpr std::int32_t kRoomFull = 15;         // "join" only

    LobbyCommands(ServiceSimulator& service, const GameplaySettings& settings, GameRooms& rooms)
        : service_(service), settings_(settings), rooms_(rooms) {}

    // {"roomName"}: the user joins the table.
    void join(sfs::ZoneServer& server, const sfs::ExtensionCall& call);
    // {"roomType", "roomMode"}: a new table, which the user joins.
    void create(sfs::ZoneServer& server, const sfs::ExtensionCall& call);
    // {"invitee": a user id}: a user in the lobby is invited to the sender's table.
    // Nothing answers the sender.
    void inviteUser(sfs::ZoneServer& server, const sfs::ExtensionCall& call);

private:
    // False with the reply sent when the user lacks the room's entry money.
    bool checkBalance(sfs::ZoneServer& server, const sfs::ExtensionCall& call,
                      const std::string& command, const RoomLimits& limits,
                      const std::string& action);

    ServiceSimulator& service_;
    const GameplaySettings& settings_;
    GameRooms& rooms_;
};

}  // namespace sim
