#pragma once

#include "table/round/BetBook.h"
#include "table/round/Bet_1_XiNgau.h"

// The bet book of the one-die table.
class KivraGame_1_XiNgau : public BetBook<Bet_1_XiNgau> {
public:
    ENGINE_CREATE_FUNC(KivraGame_1_XiNgau)

protected:
    KivraGame_1_XiNgau() = default;
};
