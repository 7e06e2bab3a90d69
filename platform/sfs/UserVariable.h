#pragma once

#include <boost/shared_ptr.hpp>

#include "sfs/Variable.h"

namespace sfs {

// A variable of a user, readable with the typed getters of Variable. Build one with
// boost::make_shared<UserVariable>(name, value).
class UserVariable : public Variable {
public:
    using Variable::Variable;

    // A deep copy, as the other side of a connection receives it.
    boost::shared_ptr<UserVariable> Clone() const;
};

}  // namespace sfs
