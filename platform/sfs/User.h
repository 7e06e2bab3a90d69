#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/UserVariable.h"
#include "sfs/VariableList.h"

namespace sfs {

// A user of the zone as this client knows it: its own user (MySelf) and the users
// of the rooms it has joined. The client updates it on the main thread while it
// delivers events, so a listener always reads the values its event announces.
class User {
public:
    User(std::int32_t id, const std::string& name, bool isItMe);

    std::int32_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    bool IsItMe() const { return isItMe_; }

    // Null when the user has no variable of that name.
    boost::shared_ptr<UserVariable> GetVariable(const std::string& name) const;
    std::vector<boost::shared_ptr<UserVariable>> GetVariables() const { return variables_.All(); }
    bool ContainsVariable(const std::string& name) const;

private:
    friend class ClientModel;

    // A null variable deletes the one of its name; others replace it or are appended.
    void SetVariable(const boost::shared_ptr<UserVariable>& variable);
    void ReplaceVariables(const std::vector<boost::shared_ptr<UserVariable>>& variables);

    std::int32_t id_;
    std::string name_;
    bool isItMe_;
    VariableList<UserVariable> variables_;
};

}  // namespace sfs
