#pragma once

#include "table/round/Bet.h"
#include "table/round/BetBook.h"

// The bet book of the three-dice table.
class KivraGame : public BetBook<Bet> {
public:
    ENGINE_CREATE_FUNC(KivraGame)

protected:
    KivraGame() = default;
};
