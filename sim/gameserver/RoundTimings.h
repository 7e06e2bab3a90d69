#pragma once

#include <array>
#include <cstdint>

#include "table/TableProtocol.h"

namespace sim {

// How long each phase of a table's round lasts, in milliseconds of the zone's clock.
// A phase of length 0 is skipped. The betting phase is what the tables count down
// from, so anything but the standard 25 s makes their countdown wrong; shorter
// rounds are for runs that want many rounds quickly.
struct RoundTimings {
    // Indexed by "matchState".
    std::array<double, TableProtocol::State::LAST + 1> phaseMs{};
    // From the moment an empty table gets its first player to its first round.
    double firstRoundDelayMs = 0;
    // How many rounds in a row one player may be the house; 0: no limit.
    std::int32_t maxHouseRounds = 20;

    static RoundTimings standard() {
        namespace S = TableProtocol::State;
        RoundTimings t;
        t.phaseMs[S::NEW_ROUND] = 2000;
        t.phaseMs[S::SHAKE] = 3000;
        t.phaseMs[S::BETTING_OPENS] = 1000;
        t.phaseMs[S::BETTING] = TableProtocol::BETTING_PHASE_MS;
        t.phaseMs[S::BETTING_CLOSED] = 2000;
        // Only a table with a house has it.
        t.phaseMs[S::DOOR_SALE] = TableProtocol::DOOR_SALE_WINDOW_MS;
        t.phaseMs[S::AWAIT_REVEAL] = 2000;
        t.phaseMs[S::REVEAL] = 5000;
        t.phaseMs[S::SETTLEMENT] = 4000;
        t.phaseMs[S::RESULT_SHOWN] = 3000;
        t.phaseMs[S::WAIT_NEXT_ROUND] = 3000;
        t.firstRoundDelayMs = 2000;
        return t;
    }

    // Every length times `factor` (0.1: ten times as fast).
    RoundTimings scaled(double factor) const {
        RoundTimings t = *this;
        for (double& ms : t.phaseMs) ms *= factor;
        t.firstRoundDelayMs *= factor;
        return t;
    }

    double roundMs() const {
        double total = 0;
        for (double ms : phaseMs) total += ms;
        return total;
    }
};

}  // namespace sim
