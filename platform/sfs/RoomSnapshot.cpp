/*
 * Deep-copies a room snapshot: the struct copy brings the plain fields, then variables and users
 * are rebuilt from clones, since copied pointers would share the variables.
 */
#include "sfs/RoomSnapshot.h"

namespace sfs {

RoomSnapshot RoomSnapshot::Clone() const {
    RoomSnapshot copy = *this;
    copy.variables.clear();
    for (const auto& variable : variables) {
        // Null variables are left out, so the copy may hold fewer.
        if (variable) copy.variables.push_back(variable->Clone());
    }
    copy.users.clear();
    for (const auto& user : users) copy.users.push_back(user.Clone());
    return copy;
}

}  // namespace sfs
