#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"

namespace sim {

// The envelope of every table reply: "error", "message" and the "data" payload.
inline boost::shared_ptr<sfs::SFSObject> replyParams(std::int32_t error, const std::string& message,
                                                     boost::shared_ptr<sfs::SFSObject> data) {
    namespace P = TableProtocol;
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_ERROR, error);
    params->PutUtfString(P::KEY_MESSAGE, message);
    params->PutSFSObject(P::KEY_DATA, data ? data : sfs::SFSObject::NewInstance());
    return params;
}

}  // namespace sim
