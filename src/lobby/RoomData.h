#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

namespace sfs {
class Room;
}  // namespace sfs

// One tile of the lobby's room list: an existing room of the group "games", or a create tile
// (no room) for a room type and mode that may still open a table.
class RoomData : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(RoomData)
    ~RoomData() override;

    // roomType and roomMode -1; always true.
    virtual bool init();

    // A room variable of the room, or the fallback when the room lacks it or it has another type.
    static std::int32_t intVariable(const sfs::Room& room, const char* name, std::int32_t fallback);
    static std::string stringVariable(const sfs::Room& room, const char* name);

    boost::shared_ptr<sfs::Room> room;  // empty for a create tile
    std::int32_t roomType = -1;
    std::int32_t roomMode = -1;  // 0 three dice, 1 one die

protected:
    RoomData() = default;
};
