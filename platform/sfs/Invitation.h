#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "sfs/SFSObject.h"
#include "sfs/User.h"

namespace sfs {

// An invitation the server relayed to this client: who sent it and with what.
class Invitation {
public:
    Invitation(std::int32_t id, boost::shared_ptr<User> inviter,
               boost::shared_ptr<SFSObject> params);

    std::int32_t Id() const { return id_; }
    boost::shared_ptr<User> Inviter() const { return inviter_; }
    // Never null: an invitation without parameters carries an empty object.
    boost::shared_ptr<SFSObject> Params() const { return params_; }

private:
    std::int32_t id_;
    boost::shared_ptr<User> inviter_;
    boost::shared_ptr<SFSObject> params_;
};

}  // namespace sfs
