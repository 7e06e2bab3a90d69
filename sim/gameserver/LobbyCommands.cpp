/*
 * Answers the lobby's requests to join or create a table and passes on invitations. Joining and
 * creating follow one path: find the limits for the type and mode, run the checks, leave the other
 * tables, secure a seat, reply, then join the room on the server. The checks come before anything
 * changes, so a player they refuse keeps the current table. Invitations go out only from someone
 * at a table to someone who is not, and get no reply when they are dropped.
 */
#include "gameserver/LobbyCommands.h"

#include <algorithm>

namespace sim {

namespace {

const char* const kJoinReply = "join_response";
const char* const kCreateReply = "create_response";

// Amounts as players read them: "." between groups of three digits.
std::string coins(std::int32_t amount) {
    const std::string digits = std::to_string(amount);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in wherever a multiple of three digits remains: 20000 gets one before its
        // third digit and becomes "20.000". The test for '-' stops "-100000" from turning into
        // "-.100.000".
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

void reply(sfs::ZoneServer& server, std::int32_t userId, const std::string& command,
           std::int32_t error, const std::string& message) {
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("error", error);
    params->PutUtfString("message", message);
    server.SendExtensionResponse(userId, command, params);
}

}  // namespace

// Sends the refusal itself, so callers just return on false. The command names the reply to send
// and the action is the verb placed in the message.
bool LobbyCommands::checkBalance(sfs::ZoneServer& server, const sfs::ExtensionCall& call,
                                 const std::string& command, const RoomLimits& limits,
                                 const std::string& action) {
    // Refreshed rather than read from what the zone already holds, so coins added through the
    // service count at once.
    const std::optional<PlayerAccounts::Record> account = accounts_.refresh(call.userId);
    if (!account) {
        reply(server, call.userId, command, kFailed, "Không tìm thấy tài khoản.");
        return false;
    }
    // A balance equal to the minimum is enough: with 20000 required, 20000 enters and 19999 does
    // not.
    if (account->coins < limits.minBalanceOfJoin) {
        reply(server, call.userId, command, kNotEnoughBalance,
              "Bạn cần tối thiểu " + coins(limits.minBalanceOfJoin) + " Xu để " + action +
                  " phòng chơi này.");
        return false;
    }
    return true;
}

void LobbyCommands::join(sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
    const auto name = call.params->GetUtfString("roomName");
    // A missing name, an unknown room and a room whose type has no limits all lead to the same
    // "not found" reply.
    const auto room = name ? rooms_.byName(*name) : std::nullopt;
    const RoomLimits* limits = room ? settings_.limits(room->type, room->mode) : nullptr;
    if (!room || limits == nullptr) {
        reply(server, call.userId, kJoinReply, kRoomNotFound, "Phòng chơi không tồn tại.");
        return;
    }
    const std::vector<std::int32_t> seatedAt = rooms_.tablesOf(call.userId);
    // Tested before the balance, so a seated player who has run low is told about the seat and not
    // about money.
    if (std::find(seatedAt.begin(), seatedAt.end(), room->id) != seatedAt.end()) {
        reply(server, call.userId, kJoinReply, kAlreadyAtTable, "Bạn đang ở trong phòng chơi này.");
        return;
    }
    if (!checkBalance(server, call, kJoinReply, *limits, "vào")) return;
    // Still ahead of leaveTables(), so a full room does not cost the player the seat held
    // elsewhere.
    if (rooms_.occupancy(server, room->id) >= rooms_.capacity()) {
        reply(server, call.userId, kJoinReply, kRoomFull, "Phòng chơi đã đầy.");
        return;
    }
    leaveTables(server, call.userId, room->id);
    // The table may have closed on the rounds' thread since it was looked up. The reply
    // goes before the join: it closes the lobby's blocker.
    if (!rooms_.reserve(room->id, call.userId)) {
        reply(server, call.userId, kJoinReply, kRoomNotFound, "Phòng chơi không tồn tại.");
        return;
    }
    reply(server, call.userId, kJoinReply, kOk, "");
    server.JoinRoom(call.userId, room->id);
}

void LobbyCommands::create(sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
    const auto type = call.params->GetInt("roomType");
    const auto mode = call.params->GetInt("roomMode");
    // A missing field leaves limits null, so type and mode are dereferenced below only when both
    // were sent.
    const RoomLimits* limits = type && mode ? settings_.limits(*type, *mode) : nullptr;
    if (limits == nullptr) {
        reply(server, call.userId, kCreateReply, kFailed, "Loại phòng chơi không hợp lệ.");
        return;
    }
    if (!checkBalance(server, call, kCreateReply, *limits, "tạo")) return;
    // Counts the rooms of this type and mode together. With a maximum of 4, the fourth can still
    // be created and the fifth is refused.
    if (rooms_.count(*type, *mode) >= limits->maxInstance) {
        reply(server, call.userId, kCreateReply, kTooManyRooms,
              "Số phòng chơi của mức cược này đã đạt tối đa, vui lòng chọn phòng khác.");
        return;
    }
    // Room ids start at zero or above, so -1 matches none and the player leaves all tables.
    leaveTables(server, call.userId, -1);
    // The creator's seat is there from the start, so the empty table does not close
    // before its join.
    const GameRooms::Entry room = tables_.open(*type, *mode, *limits, call.userId);
    reply(server, call.userId, kCreateReply, kOk, "");
    server.JoinRoom(call.userId, room.id);
}

void LobbyCommands::leaveTables(sfs::ZoneServer& server, std::int32_t userId,
                                std::int32_t keep) {
    // Bets placed there stand and are settled with the round, as a leaver's are.
    for (std::int32_t roomId : rooms_.tablesOf(userId)) {
        if (roomId == keep) continue;
        // Frees the place in rooms_ at once. The seat and round kept by GameTables are cleared
        // separately, by the userLeft() call GameZone makes when a user exits a room.
        rooms_.leave(roomId, userId);
        server.LeaveRoom(userId, roomId);
    }
}

void LobbyCommands::inviteUser(sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
    const auto inviteeName = call.params->GetUtfString("invitee");
    if (!inviteeName) return;
    const std::optional<sfs::UserSnapshot> invitee = server.FindUser(*inviteeName);
    // An unknown name and an invitation to oneself are both dropped silently.
    if (!invitee || invitee->id == call.userId) return;

    // The sender's table: its last joined room of the group.
    std::optional<GameRooms::Entry> table;
    const std::vector<std::int32_t> joined = server.JoinedRoomIds(call.userId);
    // Searches from the latest join backwards and stops at the first game room. With rooms 1, 7
    // and 9 joined in that order and only 7 a table, 9 is passed over and 7 is taken.
    for (auto it = joined.rbegin(); it != joined.rend() && !table; ++it) table = rooms_.byId(*it);
    const RoomLimits* limits = table ? settings_.limits(table->type, table->mode) : nullptr;
    // Covers a sender who is at no table as well as a table whose type has no limits.
    if (limits == nullptr) return;

    // Only a user in the lobby can take an invitation to a table.
    const std::vector<std::int32_t> inviteeRooms = server.JoinedRoomIds(invitee->id);
    const bool seated =
        std::any_of(inviteeRooms.begin(), inviteeRooms.end(),
                    [this](std::int32_t id) { return rooms_.byId(id).has_value(); });
    if (seated) return;

    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("roombalance", limits->minBalanceOfJoin);
    params->PutInt("roomMode", table->mode);
    // The same key and value that join() reads, so the invitee's client can send the name back to
    // enter.
    params->PutUtfString("roomName", table->name);
    server.SendInvitation(invitee->id, call.userId, params);
}

}  // namespace sim
