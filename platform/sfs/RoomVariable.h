#pragma once

#include <boost/shared_ptr.hpp>

#include "sfs/Variable.h"

namespace sfs {

// A variable of a room, readable with the typed getters of Variable. Build one with
// boost::make_shared<RoomVariable>(name, value).
class RoomVariable : public Variable {
public:
    using Variable::Variable;

    // A deep copy, as the other side of a connection receives it.
    boost::shared_ptr<RoomVariable> Clone() const;
};

}  // namespace sfs
