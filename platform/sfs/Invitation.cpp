/*
 * Stores the parts of an invitation, replacing null parameters with an empty object so that
 * readers need no null check.
 */
#include "sfs/Invitation.h"

namespace sfs {

Invitation::Invitation(std::int32_t id, boost::shared_ptr<User> inviter,
                       boost::shared_ptr<SFSObject> params)
    : id_(id),
      inviter_(std::move(inviter)),
      params_(params ? std::move(params) : SFSObject::NewInstance()) {}

}  // namespace sfs
