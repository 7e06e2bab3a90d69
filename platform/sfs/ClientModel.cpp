/*
 * Turns server messages into changes of the rooms and users held here, and into events that
 * describe them. Apply picks the case by message kind; simple kinds build their event in place,
 * the others go to a handler that updates the entities first and then appends at most one event. A
 * joined room is the same object in rooms_ and joined_, and the own user is kept in me_, apart
 * from users_. Users are registered when a joined room lists them and dropped once no joined room
 * does. Nothing here locks, so calls must not overlap between threads.
 */
#include "sfs/ClientModel.h"

#include <algorithm>
#include <boost/make_shared.hpp>

#include "sfs/Invitation.h"
#include "sfs/SFSEvent.h"

namespace sfs {

namespace {

using Kind = ServerMessage::Kind;

// Puts the message text under "errorMessage" and, with withErrorText, under "error" as well, so
// listeners of the room join and room creation errors can read either key.
ClientModel::Event ErrorEvent(const boost::shared_ptr<std::string>& type, const ServerMessage& m,
                              bool withErrorText) {
    auto event = ClientModel::Event::Of(type);
    event.params->SetValue<std::int32_t>("errorCode", m.errorCode);
    event.params->SetValue<std::string>("errorMessage", m.text);
    if (withErrorText) event.params->SetValue<std::string>("error", m.text);
    return event;
}

// Keeps the order of the message and any repeated name. The pointers are dereferenced unchecked,
// so the list must hold no null.
template <class V>
std::vector<std::string> NamesOf(const std::vector<boost::shared_ptr<V>>& variables) {
    std::vector<std::string> names;
    for (const auto& v : variables) names.push_back(v->Name());
    return names;
}

// Compares pointers, not ids, and does nothing when the room is absent.
void Erase(std::vector<boost::shared_ptr<Room>>& rooms, const boost::shared_ptr<Room>& room) {
    rooms.erase(std::remove(rooms.begin(), rooms.end(), room), rooms.end());
}

}  // namespace

void ClientModel::Apply(const ServerMessage& m, std::vector<Event>& events) {
    switch (m.kind) {
        case Kind::LOGIN:
            return OnLogin(m, events);
        case Kind::LOGIN_ERROR:
            return events.push_back(ErrorEvent(SFSEvent::LOGIN_ERROR, m, false));
        case Kind::LOGOUT:
            // Reset comes before the event is appended, so a listener that reads the model during
            // LOGOUT finds no user and no rooms.
            Reset();
            return events.push_back(ClientModel::Event::Of(SFSEvent::LOGOUT));
        case Kind::EXTENSION_RESPONSE: {
            auto event = ClientModel::Event::Of(SFSEvent::EXTENSION_RESPONSE);
            event.params->SetValue<std::string>("cmd", m.text);
            event.params->Set("params", m.params);
            // An unknown room does not hold back the response: the event goes out without a "room"
            // parameter, so listeners must allow for its absence.
            if (auto room = RoomById(m.roomId)) event.params->Set("room", room);
            return events.push_back(std::move(event));
        }
        case Kind::ROOM_JOIN:
            return OnRoomJoin(m, events);
        case Kind::ROOM_JOIN_ERROR:
            return events.push_back(ErrorEvent(SFSEvent::ROOM_JOIN_ERROR, m, true));
        case Kind::ROOM_CREATION_ERROR:
            return events.push_back(ErrorEvent(SFSEvent::ROOM_CREATION_ERROR, m, true));
        case Kind::ROOM_ADD:
            return OnRoomAdd(m, events);
        case Kind::ROOM_REMOVE:
            return OnRoomRemove(m, events);
        case Kind::ROOM_VARIABLES_UPDATE:
            return OnRoomVariables(m, events);
        case Kind::USER_VARIABLES_UPDATE:
            return OnUserVariables(m, events);
        case Kind::USER_ENTER_ROOM:
            return OnUserEnter(m, events);
        case Kind::USER_EXIT_ROOM:
            return OnUserExit(m, events);
        case Kind::USER_COUNT_CHANGE:
            return OnUserCount(m, events);
        case Kind::PUBLIC_MESSAGE:
        case Kind::OBJECT_MESSAGE: {
            auto room = RoomById(m.roomId);
            // Unlike an extension response, a message for a room that is not in the list is
            // dropped whole.
            if (!room) return;
            bool isPublic = m.kind == Kind::PUBLIC_MESSAGE;
            auto event =
                Event::Of(isPublic ? SFSEvent::PUBLIC_MESSAGE : SFSEvent::OBJECT_MESSAGE);
            event.params->Set("room", room);
            // The sender may be someone not met in a joined room; Known then supplies a temporary
            // user without adding it to users_.
            event.params->Set("sender", Known(m.user));
            if (isPublic) {
                event.params->SetValue<std::string>("message", m.text);
                event.params->Set("data", m.params);
            } else {
                // The object itself is the "message" here, while a public message carries its text
                // there and its object under "data".
                event.params->Set("message", m.params);
            }
            return events.push_back(std::move(event));
        }
        case Kind::INVITATION: {
            auto event = ClientModel::Event::Of(SFSEvent::INVITATION);
            event.params->Set("invitation", boost::make_shared<Invitation>(
                                                m.invitationId, Known(m.user), m.params));
            return events.push_back(std::move(event));
        }
        case Kind::INVITATION_REPLY: {
            auto event = ClientModel::Event::Of(SFSEvent::INVITATION_REPLY);
            event.params->Set("invitee", Known(m.user));
            event.params->SetValue<std::int32_t>("reply", m.reply);
            event.params->Set("data", m.params);
            return events.push_back(std::move(event));
        }
        case Kind::INVITATION_REPLY_ERROR:
            return events.push_back(ErrorEvent(SFSEvent::INVITATION_REPLY_ERROR, m, false));
        case Kind::CONNECTION_ACCEPTED:
        case Kind::CONNECTION_REFUSED:
        case Kind::CONNECTION_LOST:
        case Kind::PONG:
            return;
    }
}

// Only the model's own references are dropped: rooms and users held by a listener or a queued
// event live on, but later messages no longer update them.
void ClientModel::Reset() {
    me_.reset();
    zone_.clear();
    rooms_.clear();
    joined_.clear();
    users_.clear();
}

std::vector<boost::shared_ptr<Room>> ClientModel::RoomsInGroup(const std::string& groupId) const {
    std::vector<boost::shared_ptr<Room>> rooms;
    for (const auto& room : rooms_) {
        if (room->GroupId() == groupId) rooms.push_back(room);
    }
    return rooms;
}

// Null when no room is joined. After the last joined room is left, the one joined before it takes
// its place.
boost::shared_ptr<Room> ClientModel::LastJoinedRoom() const {
    return joined_.empty() ? boost::shared_ptr<Room>() : joined_.back();
}

boost::shared_ptr<Room> ClientModel::RoomById(std::int32_t id) const {
    for (const auto& room : rooms_) {
        if (room->Id() == id) return room;
    }
    return {};
}

boost::shared_ptr<Room> ClientModel::RoomByName(const std::string& name) const {
    for (const auto& room : rooms_) {
        if (room->Name() == name) return room;
    }
    return {};
}

void ClientModel::OnLogin(const ServerMessage& m, std::vector<Event>& events) {
    // Starting from nothing keeps rooms of an earlier login from surviving: Upsert would otherwise
    // reuse a room with the same id, along with its old name and group.
    Reset();
    // The only user built with true as its last argument. FindUser tests me_ first, so a room list
    // that names the own id resolves to this object and not to a second one.
    me_ = boost::make_shared<User>(m.user.id, m.user.name, true);
    me_->ReplaceVariables(m.user.variables);
    zone_ = m.text;
    for (const auto& snapshot : m.rooms) Upsert(snapshot);
    auto event = ClientModel::Event::Of(SFSEvent::LOGIN);
    event.params->Set("user", me_);
    event.params->SetValue<std::string>("zone", zone_);
    event.params->Set("data", m.params);
    return events.push_back(std::move(event));
}

void ClientModel::OnRoomJoin(const ServerMessage& m, std::vector<Event>& events) {
    // The room need not have been announced before: Upsert adds it to the list if it is new, and
    // no ROOM_ADD is raised for it.
    auto room = Upsert(m.room);
    std::vector<boost::shared_ptr<User>> users;
    for (const auto& snapshot : m.room.users) users.push_back(Adopt(snapshot));
    room->SetUsers(std::move(users));
    // Erasing first prevents a duplicate and moves a rejoined room to the end: with rooms 1 and 2
    // joined, joining 1 again gives 2, 1, and LastJoinedRoom returns 1.
    Erase(joined_, room);
    joined_.push_back(room);
    auto event = ClientModel::Event::Of(SFSEvent::ROOM_JOIN);
    event.params->Set("room", room);
    return events.push_back(std::move(event));
}

void ClientModel::OnRoomAdd(const ServerMessage& m, std::vector<Event>& events) {
    // A room already in the list is neither refreshed nor announced again.
    if (RoomById(m.room.id)) return;
    auto event = ClientModel::Event::Of(SFSEvent::ROOM_ADD);
    event.params->Set("room", Upsert(m.room));
    return events.push_back(std::move(event));
}

void ClientModel::OnRoomRemove(const ServerMessage& m, std::vector<Event>& events) {
    auto room = RoomById(m.roomId);
    if (!room) return;
    Erase(rooms_, room);
    // Must precede the loop below, since ForgetIfUnseen searches joined_. If user 7 is in joined
    // rooms 1 and 2, removing room 1 keeps the user because room 2 still lists it; removing room 2
    // as well drops it.
    Erase(joined_, room);
    for (const auto& user : room->UserList()) ForgetIfUnseen(user->Id());
    auto event = ClientModel::Event::Of(SFSEvent::ROOM_REMOVE);
    event.params->Set("room", room);
    return events.push_back(std::move(event));
}

void ClientModel::OnRoomVariables(const ServerMessage& m, std::vector<Event>& events) {
    auto room = RoomById(m.roomId);
    if (!room) return;
    // Applies the sent variables one at a time, whereas Upsert replaces the whole set from a
    // snapshot.
    for (const auto& variable : m.roomVariables) room->SetVariable(variable);
    auto event = ClientModel::Event::Of(SFSEvent::ROOM_VARIABLES_UPDATE);
    event.params->Set("room", room);
    event.params->SetValue("changedVars", NamesOf(m.roomVariables));
    return events.push_back(std::move(event));
}

void ClientModel::OnUserVariables(const ServerMessage& m, std::vector<Event>& events) {
    // Finds the own user too, so changes to its variables arrive by this same path.
    auto user = FindUser(m.user.id);
    if (!user) return;
    for (const auto& variable : m.userVariables) user->SetVariable(variable);
    auto event = ClientModel::Event::Of(SFSEvent::USER_VARIABLES_UPDATE);
    event.params->Set("user", user);
    event.params->SetValue("changedVars", NamesOf(m.userVariables));
    return events.push_back(std::move(event));
}

void ClientModel::OnUserEnter(const ServerMessage& m, std::vector<Event>& events) {
    auto room = RoomById(m.roomId);
    // User lists are followed for joined rooms only. Adopting someone from another room would
    // leave an entry in users_ that no joined room accounts for.
    if (!room || !IsJoined(room)) return;
    auto user = Adopt(m.user);
    room->AddUser(user);
    auto event = ClientModel::Event::Of(SFSEvent::USER_ENTER_ROOM);
    event.params->Set("user", user);
    event.params->Set("room", room);
    return events.push_back(std::move(event));
}

void ClientModel::OnUserExit(const ServerMessage& m, std::vector<Event>& events) {
    auto room = RoomById(m.roomId);
    if (!room || !IsJoined(room)) return;
    // Fetched before RemoveUser so that the event can still carry the user. If the room did not
    // list it, Known finds it elsewhere or builds it from the snapshot, so user is not null below.
    auto user = room->GetUserById(m.user.id);
    if (!user) user = Known(m.user);
    room->RemoveUser(m.user.id);
    if (user->IsItMe()) {
        // Out of the room: keep its count but stop following its users.
        Erase(joined_, room);
        auto remaining = room->UserList();
        // List and count are both read before SetUsers empties the room, and the count is put back
        // afterwards. The room is already out of joined_, so the loop keeps only users that
        // another joined room lists.
        std::int32_t count = room->UserCount();
        room->SetUsers({});
        room->SetUserCount(count);
        for (const auto& other : remaining) ForgetIfUnseen(other->Id());
    } else {
        // Works because the user was already taken out of this room: only its presence in another
        // joined room keeps it registered.
        ForgetIfUnseen(m.user.id);
    }
    auto event = ClientModel::Event::Of(SFSEvent::USER_EXIT_ROOM);
    event.params->Set("user", user);
    event.params->Set("room", room);
    return events.push_back(std::move(event));
}

void ClientModel::OnUserCount(const ServerMessage& m, std::vector<Event>& events) {
    auto room = RoomById(m.roomId);
    if (!room) return;
    // Applies to any room in the list, joined or not, and leaves the user list alone.
    room->SetUserCount(m.userCount);
    auto event = ClientModel::Event::Of(SFSEvent::USER_COUNT_CHANGE);
    event.params->Set("room", room);
    event.params->SetValue<std::int32_t>("uCount", m.userCount);
    return events.push_back(std::move(event));
}

// Returns the existing object for a known id, so pointers held elsewhere keep seeing updates. For
// such a room only the variables and the user count are taken from the snapshot; name, group, game
// flag and capacity stay as first created.
boost::shared_ptr<Room> ClientModel::Upsert(const RoomSnapshot& snapshot) {
    auto room = RoomById(snapshot.id);
    if (!room) {
        room = boost::make_shared<Room>(snapshot.id, snapshot.name, snapshot.groupId,
                                        snapshot.isGame, snapshot.maxUsers);
        rooms_.push_back(room);
    }
    room->ReplaceVariables(snapshot.variables);
    room->SetUserCount(snapshot.userCount);
    return room;
}

// A user already registered keeps its object and name; only its variables are replaced. Call it
// just for users of joined rooms, as new ones are added to users_.
boost::shared_ptr<User> ClientModel::Adopt(const UserSnapshot& snapshot) {
    auto user = FindUser(snapshot.id);
    if (!user) {
        user = boost::make_shared<User>(snapshot.id, snapshot.name, false);
        users_[snapshot.id] = user;
    }
    user->ReplaceVariables(snapshot.variables);
    return user;
}

// A registered user is returned as it stands, with the snapshot's variables ignored.
boost::shared_ptr<User> ClientModel::Known(const UserSnapshot& snapshot) const {
    if (auto user = FindUser(snapshot.id)) return user;
    auto user = boost::make_shared<User>(snapshot.id, snapshot.name, false);
    user->ReplaceVariables(snapshot.variables);
    return user;
}

boost::shared_ptr<User> ClientModel::FindUser(std::int32_t id) const {
    if (me_ && me_->Id() == id) return me_;
    auto it = users_.find(id);
    return it == users_.end() ? boost::shared_ptr<User>() : it->second;
}

// Pointer comparison suffices because Upsert never makes a second object for a room still in the
// list.
bool ClientModel::IsJoined(const boost::shared_ptr<Room>& room) const {
    return std::find(joined_.begin(), joined_.end(), room) != joined_.end();
}

// Callers must first take the user out of the room, or the room out of joined_; otherwise the
// search finds the old entry and the user stays. The own user is never dropped here.
void ClientModel::ForgetIfUnseen(std::int32_t userId) {
    if (me_ && me_->Id() == userId) return;
    for (const auto& room : joined_) {
        if (room->GetUserById(userId)) return;
    }
    users_.erase(userId);
}

}  // namespace sfs
