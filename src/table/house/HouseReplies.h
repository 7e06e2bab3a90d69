#pragma once

#include <string>

namespace sfs {
class SFSObject;
}

class TableScene;

// The game server's answers about the house and its doors: the refusals of registering,
// quitting, releasing and taking doors, the house's kicks, the answer to the house's option,
// the room's messages and the door totals. Seats, the house and the doors' holders change
// through room variables, not here. Holds nothing of its own.
class HouseReplies {
public:
    explicit HouseReplies(TableScene& scene) : scene_(scene) {}

    // True when the command is one of these replies (and was handled).
    bool handle(const std::string& command, const sfs::SFSObject& params);

private:
    void announce(const std::string& command, std::int32_t code, const std::string& message);
    void showDoorTotals(const sfs::SFSObject& data);

    TableScene& scene_;
};
