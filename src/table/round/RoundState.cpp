/*
 * Holds the round's phase, clock, doors and pending sum for the table. Countdowns are built afresh
 * from the last phase start on each call, and the server's time is worked out from two stamps
 * taken together.
 */
#include "table/round/RoundState.h"

#include <algorithm>

#include "table/TableProtocol.h"
#include "table/round/ClientClock.h"

namespace P = TableProtocol;

bool RoundState::isBetting() const { return matchState == P::State::BETTING; }

void RoundState::enterPhase(int phase, double startedAtMs) {
    matchState = phase;
    lastTimeUpdateState = startedAtMs;
}

PhaseClock RoundState::bettingClock() const { return PhaseClock(lastTimeUpdateState, P::BETTING_PHASE_MS); }

PhaseClock RoundState::doorSaleClock() const { return PhaseClock(lastTimeUpdateState, P::DOOR_SALE_WINDOW_MS); }

void RoundState::advanceRing(double nowMs, float dt) { bettingClock().advanceRing(elapsedBetting, nowMs, dt); }

// Anchored at server time 10000 with the device at 4000, a device time of 4250 gives 10250.
double RoundState::serverNow() const { return serverStampAtSync + (ClientClock::nowMs() - clientStampAtSync); }

void RoundState::anchorServerClock(double serverMs) {
    serverStampAtSync = serverMs;
    clientStampAtSync = ClientClock::nowMs();
}

void RoundState::learnServerTime(double serverMs, int zoneOffsetMinutes) {
    serverTimeKnown_ = true;
    timeZoneOffset_ = zoneOffsetMinutes;
    anchorServerClock(serverMs);
}

LinhVat* RoundState::door(int number) const {
    // Number 0 is refused too; the loops below start at 1 and rely on the null past the last door
    // to end.
    if (number < 1 || number > mode_.doorCount || number >= static_cast<int>(doors_.size())) return nullptr;
    return doors_[static_cast<std::size_t>(number)].get();
}

void RoundState::resetDoors() {
    for (int number = 1; LinhVat* d = door(number); ++number) {
        d->resetBet();
        d->unHighlight();
    }
}

std::int64_t RoundState::myStake() const {
    std::int64_t sum = 0;
    for (int number = 1; LinhVat* d = door(number); ++number) {
        sum += static_cast<std::int64_t>(d->cashTemp() + d->playerCash());
    }
    return sum;
}

// Taking 500 from a pending 300 leaves 0.
void RoundState::takePending(double amount) { pendingSum_ = std::max(0.0, pendingSum_ - amount); }
