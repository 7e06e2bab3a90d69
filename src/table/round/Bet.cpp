/*
 * Reads bets from server objects and scores them against three dice through the shared score
 * template.
 */
#include "table/round/Bet.h"

#include "sfs/SFSObject.h"
#include "table/TableMode.h"

namespace {

std::int32_t intOf(const sfs::SFSObject& object, const char* key) {
    auto value = object.GetInt(key);
    return value ? *value : 0;
}

}  // namespace

void Bet::readFrom(const sfs::SFSObject& object) {
    id = intOf(object, "id");
    amount = intOf(object, "amount");
    pos1 = intOf(object, "pos1");
    pos2 = intOf(object, "pos2");
}

Bet* Bet::FromSFSObject(const boost::shared_ptr<sfs::SFSObject>& object) {
    Bet* bet = create();
    // A null object still yields a bet, with all its fields at 0.
    if (bet && object) bet->readFrom(*object);
    return bet;
}

void Bet::calcResultBet(long a, long b, long c) {
    const long faces[] = {a, b, c};
    // Two hits on pos1 and one on pos2 give a factor of 1.5; without a second door it is 2.
    score(
        [&faces](std::int32_t door) {
            float hits = 0;
            for (long face : faces) {
                if (TableMode::ThreeDice().doorHitBy(door, face)) hits += 1;
            }
            return hits;
        },
        TableMode::ThreeDice().doorCount);
}
