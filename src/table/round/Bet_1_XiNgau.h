#pragma once

#include "table/round/Bet.h"

// A bet of the one-die table: doors 1 to 8, 7 the top row (faces 1 to 3) and 8 the bottom row
// (faces 4 to 6).
class Bet_1_XiNgau : public Bet {
public:
    ENGINE_CREATE_FUNC(Bet_1_XiNgau)

    static Bet_1_XiNgau* FromSFSObject(const boost::shared_ptr<sfs::SFSObject>& object);

    // The one face of "rollDice".
    void calcResultBet(long face);

protected:
    Bet_1_XiNgau() = default;
};
