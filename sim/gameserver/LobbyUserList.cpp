/*
 * Builds the invitation list by walking the zone's users and dropping whoever already sits in a
 * room that GameRooms knows. The sender's own room is checked first, so a request from elsewhere
 * gets an error and no list.
 */
#include "gameserver/LobbyUserList.h"

#include <algorithm>

#include "gameserver/TableReplies.h"
#include "sfs/SFSArray.h"
#include "table/TableProtocol.h"

namespace sim {

namespace P = TableProtocol;

// A joined room counts as a table only when rooms_ finds its id, so a user who is in other rooms
// only, or in none, can still be listed.
bool LobbyUserList::atTable(const sfs::ZoneServer& server, std::int32_t userId) const {
    const std::vector<std::int32_t> joined = server.JoinedRoomIds(userId);
    return std::any_of(joined.begin(), joined.end(),
                       [this](std::int32_t id) { return rooms_.byId(id).has_value(); });
}

void LobbyUserList::answer(sfs::ZoneServer& server, const sfs::ExtensionCall& call) const {
    // Only a table's player has a table to invite to.
    if (!rooms_.byId(call.roomId)) {
        server.SendExtensionResponse(call.userId, P::GET_LOBBY_USER_LIST_RESPONSE,
                                     replyParams(kNotAtTable, "", nullptr), call.roomId);
        return;
    }
    auto listed = sfs::SFSArray::NewInstance();
    std::size_t count = 0;
    for (const sfs::UserSnapshot& user : server.Users()) {
        // The cap counts entries added, not users looked at, so skipped users take up no place.
        if (count == kMostListed) break;
        if (user.id == call.userId || atTable(server, user.id)) continue;
        const std::optional<PlayerAccounts::Record> account = accounts_.get(user.id);
        // A user without a known account has no display name or coins to show and is left out.
        if (!account) continue;
        auto entry = sfs::SFSObject::NewInstance();
        entry->PutUtfString(P::KEY_LOBBY_USER_ID, user.name);
        entry->PutUtfString(P::KEY_LOBBY_DISPLAY_NAME, account->displayName);
        entry->PutLong(P::KEY_LOBBY_COIN, account->coins);
        entry->PutInt(P::KEY_LOBBY_VIP_LEVEL, account->vipLevel);
        listed->AddSFSObject(entry);
        ++count;
    }
    auto data = sfs::SFSObject::NewInstance();
    data->PutSFSArray(P::KEY_USER_NOT_IN_ROOM, listed);
    server.SendExtensionResponse(call.userId, P::GET_LOBBY_USER_LIST_RESPONSE,
                                 replyParams(kOk, "", data), call.roomId);
}

}  // namespace sim
