#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "table/TableMode.h"
#include "table/round/PhaseClock.h"
#include "table/round/RoundBets.h"
#include "table/widgets/LinhVat.h"

// The round as the game server last published it and the user's part in it: the phase and the
// estimated server clock it runs on, the bet book, the doors with their amounts, and the sum of
// the user's bets on the board that the round has not settled yet. The table scene owns one;
// everything else changes the round only through these calls.
class RoundState {
public:
    // `bets` is the book of the mode's bet class.
    RoundState(const TableMode& mode, std::unique_ptr<RoundBets> bets)
        : mode_(mode), bets_(std::move(bets)) {}

    // ---- The bets of the round per player, and the user's of the last round with any.
    RoundBets& bets() { return *bets_; }
    const RoundBets& bets() const { return *bets_; }

    // ---- The phase ("matchState") and when it began on the server clock.
    int phase() const { return matchState; }
    bool isBetting() const;
    double phaseStartedAt() const { return lastTimeUpdateState; }
    void enterPhase(int phase, double startedAtMs);
    // The countdowns of the betting phase and of the door sale, from the last phase change.
    PhaseClock bettingClock() const;
    PhaseClock doorSaleClock() const;
    // The betting ring's elapsed seconds: taken from the server clock in its first frame, then
    // driven by the frame times until a phase other than betting restarts it.
    float ringElapsed() const { return elapsedBetting; }
    void advanceRing(double nowMs, float dt);
    void restartRing() { elapsedBetting = PhaseClock::kRingNotStarted; }

    // ---- The server clock, estimated from the last anchor on the device's clock.
    double serverNow() const;
    void anchorServerClock(double serverMs);
    // The server's own answer about its time: the clock is known from then on.
    void learnServerTime(double serverMs, int zoneOffsetMinutes);
    bool serverTimeKnown() const { return serverTimeKnown_; }
    int timeZoneOffset() const { return timeZoneOffset_; }

    // ---- The doors, by door number (index 0 a placeholder).
    void setDoors(const std::vector<engine::RefPtr<LinhVat>>& doors) { doors_ = doors; }
    const std::vector<engine::RefPtr<LinhVat>>& doors() const { return doors_; }
    // The door of that number at a table of this mode; null for any other number.
    LinhVat* door(int number) const;
    // Empties every door's amounts and takes off its result effects.
    void resetDoors();
    // Everything the user has on the doors this round, queued or sent.
    std::int64_t myStake() const;

    // ---- The user's bets on the board this round, as the betting text shows them.
    double pendingSum() const { return pendingSum_; }
    void addPending(double amount) { pendingSum_ += amount; }
    // Never below nothing: a refusal of a bet that was never counted takes nothing off.
    void takePending(double amount);
    void clearPending() { pendingSum_ = 0; }

private:
    const TableMode& mode_;
    std::unique_ptr<RoundBets> bets_;
    int matchState = 0;
    double lastTimeUpdateState = 0;
    float elapsedBetting = PhaseClock::kRingNotStarted;
    double serverStampAtSync = 0;
    double clientStampAtSync = 0;
    bool serverTimeKnown_ = false;
    int timeZoneOffset_ = 0;
    std::vector<engine::RefPtr<LinhVat>> doors_;
    double pendingSum_ = 0;
};
