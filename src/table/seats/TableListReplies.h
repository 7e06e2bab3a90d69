#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

namespace sfs {
class BaseEvent;
class SFSObject;
}  // namespace sfs

class TableScene;

// The table's replies for its people and the play history: the lobby user list, kept by the
// scene and handed to the invitation list, and the play history reply passed on to the history
// while it waits.
namespace TableListReplies {

// False when the command is none of these.
bool handle(TableScene& scene, const std::string& command,
            const boost::shared_ptr<sfs::SFSObject>& reply, const sfs::BaseEvent& event);

}  // namespace TableListReplies
