#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"

namespace sfs {
class SFSObject;
}

class TienBay;

// One bet of the round: the request's id, amount and doors, the flying chip that shows it and,
// after the reveal, how far it won. The three-dice form; Bet_1_XiNgau scores one die.
class Bet : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Bet)
    bool init() override { return true; }

    // A bet request or an accepted bet: "id", "amount", "pos1", "pos2" (all Int); a missing key
    // leaves 0.
    static Bet* FromSFSObject(const boost::shared_ptr<sfs::SFSObject>& object);

    // The three faces of "rollDice". A pair bet is two half stakes, so each door counts half.
    void calcResultBet(long a, long b, long c);

    TienBay* chip = nullptr;  // not counted: the chip lives in the board's chip area
    std::int32_t id = 0;
    std::int32_t amount = 0;
    std::int32_t pos1 = 0;
    std::int32_t pos2 = 0;
    float factor = 0;
    float hits1 = 0;
    float hits2 = 0;

protected:
    Bet() = default;
    // Shared by both modes: `hitsOf(door)` counts the faces that hit a door; `pairDoors` is the
    // highest door number a second door may have.
    template <class HitsOf>
    void score(HitsOf hitsOf, std::int32_t pairDoors) {
        hits1 = hitsOf(pos1);
        if (pos2 >= 1 && pos2 <= pairDoors) {
            hits2 = hitsOf(pos2);
            factor = 0.5f * hits1 + 0.5f * hits2;
        } else {
            hits2 = 0;
            factor = hits1;
        }
    }
    void readFrom(const sfs::SFSObject& object);
};
