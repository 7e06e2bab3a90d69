#pragma once

#include "table/Bet.h"
#include "table/BetBook.h"

// The bet book of the three-dice table.
class KivraGame : public BetBook<Bet> {
public:
    ENGINE_CREATE_FUNC(KivraGame)

protected:
    KivraGame() = default;
};
