/*
 * Clones a variable by copying it, then detaching the copy's value.
 */
#include "sfs/UserVariable.h"

#include <boost/make_shared.hpp>

namespace sfs {

boost::shared_ptr<UserVariable> UserVariable::Clone() const {
    auto copy = boost::make_shared<UserVariable>(*this);
    copy->DetachValue();
    return copy;
}

}  // namespace sfs
