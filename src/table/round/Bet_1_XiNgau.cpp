/*
 * Reads one-die bets from server objects and scores their doors against the rolled face.
 */
#include "table/round/Bet_1_XiNgau.h"

#include "sfs/SFSObject.h"
#include "table/TableMode.h"

Bet_1_XiNgau* Bet_1_XiNgau::FromSFSObject(const boost::shared_ptr<sfs::SFSObject>& object) {
    Bet_1_XiNgau* bet = create();
    if (bet && object) bet->readFrom(*object);
    return bet;
}

void Bet_1_XiNgau::calcResultBet(long face) {
    const TableMode& mode = TableMode::OneDie();
    // A door either hits in full (1) or not at all (0).
    score([&mode, face](std::int32_t door) { return mode.doorHitBy(door, face) ? 1.f : 0.f; },
          mode.doorCount);
}
