/*
 * Copies the variable, then calls DetachValue so that the copy stops sharing its value with the
 * original.
 */
#include "sfs/RoomVariable.h"

#include <boost/make_shared.hpp>

namespace sfs {

boost::shared_ptr<RoomVariable> RoomVariable::Clone() const {
    auto copy = boost::make_shared<RoomVariable>(*this);
    copy->DetachValue();
    return copy;
}

}  // namespace sfs
