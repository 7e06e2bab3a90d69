#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "sfs/IRequest.h"
#include "sfs/UserVariable.h"

namespace sfs {

// Sets variables of this client's own user, in the given order. The server answers
// with USER_VARIABLES_UPDATE, to this client and to those sharing a room with it.
class SetUserVariablesRequest : public IRequest {
public:
    explicit SetUserVariablesRequest(std::vector<boost::shared_ptr<UserVariable>> variables);

    ClientMessage ToMessage(std::int32_t lastJoinedRoomId) const override;

private:
    std::vector<boost::shared_ptr<UserVariable>> variables_;
};

}  // namespace sfs
