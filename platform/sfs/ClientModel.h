#pragma once

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sfs/EventParams.h"
#include "sfs/Room.h"
#include "sfs/ServerMessage.h"
#include "sfs/User.h"

namespace sfs {

// What a client knows of its zone: its own user, the room list, the joined rooms and
// the users met in them. It changes only while the client delivers events, on the
// main thread, each message updating the entities before its event is handed out.
class ClientModel {
public:
    struct Event {
        boost::shared_ptr<std::string> type;
        boost::shared_ptr<EventParams> params;

        // An event of `type` with no parameters yet.
        static Event Of(const boost::shared_ptr<std::string>& type) {
            return Event{type, boost::make_shared<EventParams>()};
        }
    };

    // Applies one protocol message and appends the events it raises to `events`: none
    // for the connection kinds and PONG, which the client handles itself, and none for
    // news about a room or user this client does not know. The caller keeps the vector,
    // so a message costs no list of its own.
    void Apply(const ServerMessage& message, std::vector<Event>& events);
    // Forgets the user and every room (logout, disconnect, lost connection).
    void Reset();

    boost::shared_ptr<User> MySelf() const { return me_; }
    const std::string& Zone() const { return zone_; }
    const std::vector<boost::shared_ptr<Room>>& Rooms() const { return rooms_; }
    std::vector<boost::shared_ptr<Room>> RoomsInGroup(const std::string& groupId) const;
    // In join order.
    const std::vector<boost::shared_ptr<Room>>& JoinedRooms() const { return joined_; }
    boost::shared_ptr<Room> LastJoinedRoom() const;
    boost::shared_ptr<Room> RoomById(std::int32_t id) const;
    boost::shared_ptr<Room> RoomByName(const std::string& name) const;

private:
    void OnLogin(const ServerMessage& m, std::vector<Event>& events);
    void OnRoomJoin(const ServerMessage& m, std::vector<Event>& events);
    void OnRoomAdd(const ServerMessage& m, std::vector<Event>& events);
    void OnRoomRemove(const ServerMessage& m, std::vector<Event>& events);
    void OnRoomVariables(const ServerMessage& m, std::vector<Event>& events);
    void OnUserVariables(const ServerMessage& m, std::vector<Event>& events);
    void OnUserEnter(const ServerMessage& m, std::vector<Event>& events);
    void OnUserExit(const ServerMessage& m, std::vector<Event>& events);
    void OnUserCount(const ServerMessage& m, std::vector<Event>& events);

    boost::shared_ptr<Room> Upsert(const RoomSnapshot& snapshot);
    // The registered user of the snapshot, created or refreshed from it.
    boost::shared_ptr<User> Adopt(const UserSnapshot& snapshot);
    // The registered user, or one built from the snapshot and not registered.
    boost::shared_ptr<User> Known(const UserSnapshot& snapshot) const;
    boost::shared_ptr<User> FindUser(std::int32_t id) const;
    bool IsJoined(const boost::shared_ptr<Room>& room) const;
    void ForgetIfUnseen(std::int32_t userId);

    boost::shared_ptr<User> me_;
    std::string zone_;
    std::vector<boost::shared_ptr<Room>> rooms_;
    std::vector<boost::shared_ptr<Room>> joined_;
    std::map<std::int32_t, boost::shared_ptr<User>> users_;  // other users of joined rooms
};

}  // namespace sfs
