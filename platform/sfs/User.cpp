#include "sfs/User.h"

#include <algorithm>
#include <boost/make_shared.hpp>

namespace sfs {

User::User(std::int32_t id, const std::string& name, bool isItMe)
    : id_(id), name_(name), isItMe_(isItMe) {}

boost::shared_ptr<UserVariable> User::GetVariable(const std::string& name) const {
    for (const auto& variable : variables_) {
        if (variable->Name() == name) return variable;
    }
    return {};
}

bool User::ContainsVariable(const std::string& name) const {
    return GetVariable(name) != nullptr;
}

void User::SetVariable(const boost::shared_ptr<UserVariable>& variable) {
    if (!variable) return;
    auto same = [&](const boost::shared_ptr<UserVariable>& v) {
        return v->Name() == variable->Name();
    };
    auto it = std::find_if(variables_.begin(), variables_.end(), same);
    if (variable->IsNull()) {
        if (it != variables_.end()) variables_.erase(it);
    } else if (it != variables_.end()) {
        *it = variable;
    } else {
        variables_.push_back(variable);
    }
}

void User::ReplaceVariables(const std::vector<boost::shared_ptr<UserVariable>>& variables) {
    variables_.clear();
    for (const auto& variable : variables) SetVariable(variable);
}

}  // namespace sfs
