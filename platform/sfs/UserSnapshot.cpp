/*
 * Copies a user snapshot with each variable cloned rather than shared, leaving out null entries.
 */
#include "sfs/UserSnapshot.h"

namespace sfs {

UserSnapshot UserSnapshot::Clone() const {
    UserSnapshot copy;
    copy.id = id;
    copy.name = name;
    for (const auto& variable : variables) {
        if (variable) copy.variables.push_back(variable->Clone());
    }
    return copy;
}

}  // namespace sfs
