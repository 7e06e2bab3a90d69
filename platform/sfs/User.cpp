/*
 * Keeps a user's identity and forwards variable lookups and changes to its VariableList. The
 * changing methods are private, leaving them to the friend class ClientModel.
 */
#include "sfs/User.h"

namespace sfs {

User::User(std::int32_t id, const std::string& name, bool isItMe)
    : id_(id), name_(name), isItMe_(isItMe) {}

boost::shared_ptr<UserVariable> User::GetVariable(const std::string& name) const {
    return variables_.Get(name);
}

bool User::ContainsVariable(const std::string& name) const {
    return GetVariable(name) != nullptr;
}

void User::SetVariable(const boost::shared_ptr<UserVariable>& variable) {
    variables_.Set(variable);
}

void User::ReplaceVariables(const std::vector<boost::shared_ptr<UserVariable>>& variables) {
    variables_.Replace(variables);
}

}  // namespace sfs
