/*
 * Seats players at one table and tells the asker how it went. A sit request passes a fixed series
 * of checks, then setSeat, which is also how seats are freed, writes the local array and the
 * matching room variable together. An empty string marks a free seat, so only a non-empty player
 * id can hold one. The house is not stored here but read from the room's variables whenever it is
 * needed.
 */
#include "gameserver/TableSeats.h"

#include <boost/make_shared.hpp>

#include "gameserver/TableReplies.h"
#include "sfs/RoomVariable.h"

namespace sim {

namespace {

namespace P = TableProtocol;
namespace E = TableProtocol::Error;
using sfs::RoomVariable;

}  // namespace

void TableSeats::sitDown(sfs::ZoneServer& server, const sfs::ExtensionCall& call, bool house) {
    const auto slot = call.params->GetInt(P::KEY_SLOT);
    // A missing slot is refused like one out of range. ANY_FREE_SEAT is the lowest value let
    // through, so -1 to 9 pass while -2 and 10 do not.
    if (!slot || *slot < P::ANY_FREE_SEAT || *slot >= P::SEAT_COUNT) {
        answer(server, call, E::SEAT_INVALID);
        return;
    }
    if (house || (!call.userName.empty() && call.userName == houseOf(server))) {
        answer(server, call, E::SEAT_HOUSE_CANNOT_SIT);
        return;
    }
    if (seatOf(call.userName) >= 0) {
        answer(server, call, E::SEAT_ALREADY_SEATED);
        return;
    }
    std::int32_t seat = *slot;
    // The loop ends at the lowest free index: with seats 0 and 1 occupied, -1 becomes 2. At a full
    // table it stays -1, which the next check must catch before it is used as an index.
    if (seat == P::ANY_FREE_SEAT) {
        for (std::int32_t i = 0; i < P::SEAT_COUNT && seat < 0; ++i)
            if (seats_[static_cast<std::size_t>(i)].empty()) seat = i;
    }
    if (seat < 0 || !seats_[static_cast<std::size_t>(seat)].empty()) {
        answer(server, call, E::SEAT_TAKEN);
        return;
    }
    setSeat(server, seat, call.userName);
    answer(server, call, P::ERROR_NONE);
}

void TableSeats::standUp(sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
    const std::int32_t seat = seatOf(call.userName);
    if (seat >= 0) setSeat(server, seat, "");
}

void TableSeats::leave(sfs::ZoneServer& server, const std::string& playerId) {
    // Without this, an empty id would equal the "" that houseOf gives for a table without a house.
    if (playerId.empty()) return;
    const std::int32_t seat = seatOf(playerId);
    if (seat >= 0) setSeat(server, seat, "");
    if (playerId == houseOf(server)) {
        server.SetRoomVariables(
            roomId_, {boost::make_shared<RoomVariable>(P::RoomVar::DEALER_ID.name, "")});
    }
}

std::string TableSeats::playerOn(std::int32_t seat) const {
    if (seat < 0 || seat >= P::SEAT_COUNT) return "";
    return seats_[static_cast<std::size_t>(seat)];
}

std::string TableSeats::houseOf(const sfs::ZoneServer& server) const {
    const auto room = server.GetRoom(roomId_);
    if (!room) return "";
    for (const auto& variable : room->variables) {
        if (!variable || variable->Name() != P::RoomVar::DEALER_ID.name) continue;
        const auto value = variable->GetStringValue();
        return value ? *value : "";
    }
    return "";
}

std::int32_t TableSeats::seatOf(const std::string& playerId) const {
    // Free seats hold "", so an empty id would otherwise match the first free one.
    if (playerId.empty()) return -1;
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == playerId) return static_cast<std::int32_t>(i);
    return -1;
}

void TableSeats::setSeat(sfs::ZoneServer& server, std::int32_t seat, const std::string& playerId) {
    seats_[static_cast<std::size_t>(seat)] = playerId;
    server.SetRoomVariables(
        roomId_, {boost::make_shared<RoomVariable>(P::seatVariable(seat), playerId)});
}

void TableSeats::answer(sfs::ZoneServer& server, const sfs::ExtensionCall& call,
                        std::int32_t code) const {
    const std::string text = code == P::ERROR_NONE ? "" : P::errorText(P::SIT_DOWN_RESPONSE, code);
    server.SendExtensionResponse(call.userId, P::SIT_DOWN_RESPONSE, replyParams(code, text, nullptr),
                                 roomId_);
}

}  // namespace sim
