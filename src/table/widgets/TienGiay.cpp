/*
 * Works out a chip's value from the room's minimum bet and passes taps on a chip with a positive
 * value to onSelect.
 */
#include "table/widgets/TienGiay.h"

#include "table/TableVariables.h"

int TienGiay::GetCashByIndexAndMinBet(long minBet, int index) {
    const int count = static_cast<int>(sizeof(TableMode::kDenominations) / sizeof(int));
    for (int i = 0; i < count; ++i) {
        if (TableMode::kDenominations[i] != minBet) continue;
        // Larger denominations come earlier in the table: with minBet at position 5, index 2 reads
        // position 3, and index 6 gives -1.
        const int at = i - index;
        return at >= 0 && at < count ? TableMode::kDenominations[at] : -1;
    }
    return -1;
}

int TienGiay::GetCashByIndex(int index) {
    auto room = TableVariables::joinedRoom();
    if (!room) return 0;
    return GetCashByIndexAndMinBet(TableVariables::roomInt(*room, "minBet"), index);
}

void TienGiay::onButtonClick(engine::Ref*) {
    if (!button || !selectable() || !onSelect) return;
    onSelect(*this);
}
