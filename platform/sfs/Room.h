#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/RoomVariable.h"
#include "sfs/User.h"
#include "sfs/VariableList.h"

namespace sfs {

// A room of the zone as this client knows it. Every room in the room list carries
// its variables and its user count; only a joined room also lists its users.
class Room {
public:
    Room(std::int32_t id, const std::string& name, const std::string& groupId, bool isGame,
         std::int32_t maxUsers);

    std::int32_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& GroupId() const { return groupId_; }
    bool IsGame() const { return isGame_; }
    std::int32_t MaxUsers() const { return maxUsers_; }
    // As the server last reported it (for a joined room, the number of listed users).
    std::int32_t UserCount() const { return userCount_; }

    // Null when the room has no variable of that name.
    boost::shared_ptr<RoomVariable> GetVariable(const std::string& name) const;
    std::vector<boost::shared_ptr<RoomVariable>> GetVariables() const { return variables_.All(); }
    bool ContainsVariable(const std::string& name) const;

    // Empty unless this client has joined the room.
    std::vector<boost::shared_ptr<User>> UserList() const { return users_; }
    boost::shared_ptr<User> GetUserByName(const std::string& name) const;
    boost::shared_ptr<User> GetUserById(std::int32_t id) const;

private:
    friend class ClientModel;

    void SetVariable(const boost::shared_ptr<RoomVariable>& variable);
    void ReplaceVariables(const std::vector<boost::shared_ptr<RoomVariable>>& variables);
    void SetUserCount(std::int32_t count) { userCount_ = count; }
    void SetUsers(std::vector<boost::shared_ptr<User>> users);
    void AddUser(const boost::shared_ptr<User>& user);
    void RemoveUser(std::int32_t userId);

    std::int32_t id_;
    std::string name_;
    std::string groupId_;
    bool isGame_;
    std::int32_t maxUsers_;
    std::int32_t userCount_ = 0;
    VariableList<RoomVariable> variables_;
    std::vector<boost::shared_ptr<User>> users_;
};

}  // namespace sfs
