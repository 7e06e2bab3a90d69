#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sfs/server/ExtensionCall.h"
#include "sfs/server/ZoneServer.h"
#include "table/TableProtocol.h"

namespace sim {

// The ten seats of one table. The seats kept here are the truth; the room variables
// "slot0".."slot9" follow them, so two quick "sit_down" for one seat cannot both win
// while the first variable update is still on its way. The house is the room's
// "dealerId". Not thread-safe: its owner (GameTables) holds one lock around every call;
// called on the server thread, where the server's queries answer at once.
class TableSeats {
public:
    explicit TableSeats(std::int32_t roomId) : roomId_(roomId) {}

    // "sit_down" {"slot"}: a seat 0 to 9, or -1 for the first free one. `house`: the sender is
    // the house, or registered to be it at the next round.
    void sitDown(sfs::ZoneServer& server, const sfs::ExtensionCall& call, bool house = false);
    // "stand_up": the sender's seat becomes free; no reply.
    void standUp(sfs::ZoneServer& server, const sfs::ExtensionCall& call);
    // The player left the room: its seat becomes free, and a leaving house leaves the
    // table without one.
    void leave(sfs::ZoneServer& server, const std::string& playerId);

    // The player id on the seat, "" when free or out of range.
    std::string playerOn(std::int32_t seat) const;

private:
    std::string houseOf(const sfs::ZoneServer& server) const;
    // The seat's index, or -1.
    std::int32_t seatOf(const std::string& playerId) const;
    void setSeat(sfs::ZoneServer& server, std::int32_t seat, const std::string& playerId);
    void answer(sfs::ZoneServer& server, const sfs::ExtensionCall& call, std::int32_t code) const;

    const std::int32_t roomId_;
    std::array<std::string, TableProtocol::SEAT_COUNT> seats_;
};

}  // namespace sim
