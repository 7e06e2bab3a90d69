/*
 * Ties the server's callbacks to the game: it admits users, routes their commands and keeps the
 * money and names they show under the zone's control. A login is checked against the service and
 * may be followed by a seat reserved earlier. Extension calls with a room id go to the lobby user
 * list or the tables, the others to the lobby, the configuration or the play history. Exits free
 * the seat in rooms_ first and then reach the table's round. The rounds use the server, so ticking
 * starts after the server is built and stops before it is closed or destroyed.
 */
#include "gameserver/GameZone.h"

#include <boost/make_shared.hpp>
#include <limits>
#include <optional>

#include "sfs/UserVariable.h"
#include "table/TableProtocol.h"

namespace sim {

namespace {

// The zone login's name is the user id in decimal, nothing else.
std::optional<std::int32_t> parseUserId(const std::string& text) {
    // A leading zero is refused, which rules out "0" and gives each id a single spelling: "42"
    // passes, "042" does not. Ten characters is the length of the largest 32-bit id and keeps the
    // sum below far from overflowing 64 bits.
    if (text.empty() || text.size() > 10 || text[0] == '0') return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Ten digits can still be too large: 2147483647 is accepted, 2147483648 is refused rather than
    // wrapped to a negative id.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Members are built in the order the header declares them. The two rate limits therefore copy the
// clock before tables_ moves it away, and tables_ holds a reference to server_ before that is
// constructed, which is fine as long as it is not used yet.
GameZone::GameZone(const std::string& zone, ServiceSimulator& service, GameplaySettings settings,
                   std::int32_t tableCapacity, RoundTimings timings, GameTables::Clock clock,
                   bool tickRounds, std::function<void(const sfs::RequestRecord&)> onRequest)
    : service_(service),
      settings_(std::move(settings)),
      rooms_(tableCapacity),
      accounts_(service_),
      chat_(SenderRateLimit::kChatMessagesPerWindow, settings_.chatSeconds,
            SenderRateLimit::kChatDefaultWindowSeconds, clock),
      invitations_(SenderRateLimit::kInvitationsPerWindow, SenderRateLimit::kInvitationWindowSeconds,
                   SenderRateLimit::kInvitationWindowSeconds, clock),
      tables_(server_, rooms_, accounts_, settings_, timings, std::move(clock)),
      lobby_(settings_, rooms_, accounts_, tables_),
      lobbyUsers_(rooms_, accounts_),
      onRequest_(std::move(onRequest)),
      server_(zone, *this) {
    // Only here, in the body, do all members exist; a tick started earlier could reach the unbuilt
    // server_.
    if (tickRounds) tables_.startTicking();
}

void GameZone::OnRequest(const sfs::RequestRecord& record) {
    // The callback is optional, and calling an empty std::function would throw.
    if (onRequest_) onRequest_(record);
}

GameZone::~GameZone() {
    // The rounds act on the server: they stop before it goes.
    tables_.stop();
}

void GameZone::close() {
    // Ticking ends first, so no round sends through a server that is closing. The rounds cannot be
    // started again afterwards.
    tables_.stop();
    server_.Close();
}

void GameZone::seedRooms(int threeDicePerType, int oneDiePerType) {
    // No creator is passed, so these tables stay open when empty. The counts are per type: with
    // four types, a count of 2 opens eight rooms in that mode.
    for (const auto& entry : settings_.threeDice) {
        for (int i = 0; i < threeDicePerType; ++i)
            tables_.open(entry.type, GameplaySettings::kThreeDice, entry.limits);
    }
    for (const auto& entry : settings_.oneDie) {
        for (int i = 0; i < oneDiePerType; ++i)
            tables_.open(entry.type, GameplaySettings::kOneDie, entry.limits);
    }
}

bool GameZone::seatAtNextLogin(std::int32_t userId, const std::string& roomName) {
    const auto room = rooms_.byName(roomName);
    if (!room) return false;
    std::lock_guard<std::mutex> lock(seatsMutex_);
    // One seat is remembered per user. A later call replaces the earlier room, and the next
    // accepted login uses the entry up.
    seatsAtLogin_[userId] = room->id;
    return true;
}

bool GameZone::setRoomVariables(const std::string& roomName,
                                std::vector<boost::shared_ptr<sfs::RoomVariable>> variables) {
    const auto room = rooms_.byName(roomName);
    if (!room) return false;
    server_.SetRoomVariables(room->id, std::move(variables));
    return true;
}

std::vector<sfs::RoomSnapshot> GameZone::gameRooms() const {
    std::vector<sfs::RoomSnapshot> out;
    for (const auto& entry : rooms_.all()) {
        // A room that the server no longer knows is left out of the result.
        if (auto snapshot = server_.GetRoom(entry.id)) out.push_back(std::move(*snapshot));
    }
    return out;
}

sfs::LoginResult GameZone::OnLogin(const sfs::LoginAttempt& attempt) {
    using sfs::UserVariable;
    const std::optional<std::int32_t> id = parseUserId(attempt.userName);
    // The order matters: the id is dereferenced only if it parsed, and the account is fetched only
    // once the session token matches. A bad name, a bad token and a missing account all end in the
    // same refusal.
    const std::optional<PlayerAccounts::Record> account =
        id && service_.checkSession(*id, attempt.password) ? accounts_.refresh(*id) : std::nullopt;
    if (!account) {
        return sfs::LoginResult::Refuse(kErrorSessionRefused, "Phiên đăng nhập không hợp lệ.");
    }
    // What the tables read of every player; the money and the names are the zone's.
    sfs::LoginResult result = sfs::LoginResult::Accept(
        attempt.userName, *id,
        {boost::make_shared<UserVariable>("displayname", account->displayName),
         boost::make_shared<UserVariable>("username", account->userName),
         boost::make_shared<UserVariable>("avatar", account->avatarUrl),
         boost::make_shared<UserVariable>("balance", static_cast<double>(account->coins)),
         boost::make_shared<UserVariable>("vipuserlevel", account->vipLevel)});

    std::optional<std::int32_t> seat;
    {
        // The entry is taken out under the lock and the seat assigned after it is released, so
        // seatsMutex_ is never held while rooms_ and the server work.
        std::lock_guard<std::mutex> lock(seatsMutex_);
        auto it = seatsAtLogin_.find(*id);
        if (it != seatsAtLogin_.end()) {
            seat = it->second;
            seatsAtLogin_.erase(it);
        }
    }
    // Runs once the user is logged in, right after its LOGIN.
    if (seat) rooms_.seat(server_, *seat, *id);
    return result;
}

void GameZone::OnExtensionRequest(sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
    // Asked with a room id although it concerns the lobby, so it is caught before the general rule
    // below hands it to the tables.
    if (call.roomId >= 0 && call.command == TableProtocol::GET_LOBBY_USER_LIST) {
        lobbyUsers_.answer(server, call);
        return;
    }
    if (call.roomId >= 0) {
        tables_.handle(call);
        return;
    }
    // From here the call belongs to no room. A command that matches none of the names gets no
    // answer.
    if (call.command == "load_config") {
        sendConfig(server, call.userId);
    } else if (call.command == "join") {
        lobby_.join(server, call);
    } else if (call.command == "create") {
        lobby_.create(server, call);
    } else if (call.command == "invite_user") {
        // Over the limit the invitation is dropped: nothing answers "invite_user".
        if (invitations_.allow(call.userId)) lobby_.inviteUser(server, call);
    } else if (call.command == TableProtocol::GET_USER_PLAY_HISTORY) {
        // The last argument says whether the zone has an account for the caller.
        tables_.history().answer(server, call, accounts_.get(call.userId).has_value());
    }
}

void GameZone::OnUserExitRoom(sfs::ZoneServer&, const sfs::UserSnapshot& user,
                              std::int32_t roomId) {
    // Must come before the table hears of it: userLeft() ends by asking rooms_ whether the room is
    // empty, and a seat still counted there would keep a finished table open.
    rooms_.leave(roomId, user.id);
    tables_.userLeft(roomId, user.name);
}

void GameZone::OnUserRemoved(sfs::ZoneServer&, const sfs::UserSnapshot& user) {
    rooms_.leaveAll(user.id);
}

bool GameZone::OnPublicMessage(const sfs::UserSnapshot& user, std::int32_t, const std::string& text) {
    // Over a limit the message is dropped unheard: the protocol has no refusal for it. The
    // client cuts its lines to the protocol's size, so a longer one is no client's.
    if (text.size() > TableProtocol::CHAT_MAX_BYTES) return false;
    return chat_.allow(user.id);
}

void GameZone::OnSetUserVariables(const sfs::UserSnapshot& user,
                                  std::vector<boost::shared_ptr<sfs::UserVariable>>& variables) {
    namespace U = TableProtocol::UserVar;
    // Fetched at the first protected variable and reused for the rest, so a request naming several
    // of them refreshes the account once.
    std::optional<PlayerAccounts::Record> account;
    std::vector<boost::shared_ptr<sfs::UserVariable>> kept;
    for (const auto& variable : variables) {
        const std::string& name = variable->Name();
        if (name != U::BALANCE.name && name != U::VIP_USER_LEVEL.name &&
            name != U::DISPLAY_NAME.name && name != U::USER_NAME.name) {
            // Other variables, such as the avatar, pass through as the client sent them.
            kept.push_back(variable);
            continue;
        }
        // A client's word on these is never taken: the variable is set back to the
        // zone's value, which a top-up made through the service has reached by now.
        if (!account) account = accounts_.refresh(user.id);
        // Without an account there is no value to put back, so the variable is dropped instead of
        // taking the client's.
        if (!account) continue;
        if (name == U::BALANCE.name) {
            kept.push_back(
                boost::make_shared<sfs::UserVariable>(name, static_cast<double>(account->coins)));
        } else if (name == U::VIP_USER_LEVEL.name) {
            kept.push_back(boost::make_shared<sfs::UserVariable>(name, account->vipLevel));
        } else if (name == U::USER_NAME.name) {
            kept.push_back(boost::make_shared<sfs::UserVariable>(name, account->userName));
        } else {
            kept.push_back(boost::make_shared<sfs::UserVariable>(name, account->displayName));
        }
    }
    // The caller's list is replaced in place with its order kept. For an account of 5000 coins, a
    // request of avatar and balance 999999 becomes the same avatar and balance 5000.
    variables = std::move(kept);
}

void GameZone::sendConfig(sfs::ZoneServer& server, std::int32_t userId) {
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("error", 0);
    params->PutUtfString("message", "");
    params->PutSFSObject("data", settings_.toConfigData());
    server.SendExtensionResponse(userId, "load_config_response", params);
}

}  // namespace sim
