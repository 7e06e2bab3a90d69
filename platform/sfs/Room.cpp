/*
 * Keeps the client's picture of one room: variables in a VariableList and users in a vector that
 * is searched from the front. The mutators are private and reached by the friend ClientModel.
 * Those that change users_ also set userCount_ to the size of the list, so the two agree after
 * such a change.
 */
#include "sfs/Room.h"

namespace sfs {

Room::Room(std::int32_t id, const std::string& name, const std::string& groupId, bool isGame,
           std::int32_t maxUsers)
    : id_(id), name_(name), groupId_(groupId), isGame_(isGame), maxUsers_(maxUsers) {}

boost::shared_ptr<RoomVariable> Room::GetVariable(const std::string& name) const {
    return variables_.Get(name);
}

bool Room::ContainsVariable(const std::string& name) const {
    return GetVariable(name) != nullptr;
}

// The match is exact, case included. Null when no listed user has the name, as in a room this
// client has not joined.
boost::shared_ptr<User> Room::GetUserByName(const std::string& name) const {
    for (const auto& user : users_) {
        if (user->Name() == name) return user;
    }
    return {};
}

boost::shared_ptr<User> Room::GetUserById(std::int32_t id) const {
    for (const auto& user : users_) {
        if (user->Id() == id) return user;
    }
    return {};
}

void Room::SetVariable(const boost::shared_ptr<RoomVariable>& variable) {
    variables_.Set(variable);
}

void Room::ReplaceVariables(const std::vector<boost::shared_ptr<RoomVariable>>& variables) {
    variables_.Replace(variables);
}

void Room::SetUsers(std::vector<boost::shared_ptr<User>> users) {
    users_ = std::move(users);
    userCount_ = static_cast<std::int32_t>(users_.size());
}

void Room::AddUser(const boost::shared_ptr<User>& user) {
    // A user whose id is already listed stays as it is: the new object is dropped and the count
    // does not grow.
    if (!GetUserById(user->Id())) users_.push_back(user);
    userCount_ = static_cast<std::int32_t>(users_.size());
}

void Room::RemoveUser(std::int32_t userId) {
    // remove_if moves the users to keep to the front and erase cuts off the rest; an unknown id
    // removes nobody.
    users_.erase(
        std::remove_if(users_.begin(), users_.end(),
                       [&](const boost::shared_ptr<User>& u) { return u->Id() == userId; }),
        users_.end());
    userCount_ = static_cast<std::int32_t>(users_.size());
}

}  // namespace sfs
