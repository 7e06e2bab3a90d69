#pragma once

#include <string>

#include "TableClientTest.h"
#include "engine/testing/FrameDriver.h"
#include "sfs/Room.h"
#include "sfs/RoomVariable.h"
#include "table/TableProtocol.h"

// A table scene entered as a player enters it (TableClientTest), beside other clients at the
// same table that the test drives by hand, moved by the test phase by phase.
class SimTableScene : public TableClientTest {
protected:
    // Moves the zone phase by phase to `state`, the scene taking every phase as it comes.
    void playToState(Player& viewer, std::int32_t state) {
        for (int step = 0; step < 4 * (TableProtocol::State::LAST + 1); ++step) {
            if (matchState(viewer) == state) return;
            const std::int32_t before = matchState(viewer);
            advanceToStateAfter(viewer, before);
            pump();
        }
        FAIL() << "the table never reached state " << state;
    }

private:
    // One phase on.
    void advanceToStateAfter(Player& viewer, std::int32_t current) {
        auto room = viewer.client->LastJoinedRoom();
        ASSERT_TRUE(room);
        const auto since = room->GetVariable(TableProtocol::RoomVar::LAST_TIME_UPDATE_STATE.name);
        double left = timings.firstRoundDelayMs;
        if (current != TableProtocol::State::IDLE && since && since->GetDoubleValue())
            left = *since->GetDoubleValue() + timings.phaseMs[current] - nowMs();
        advance(left > 1 ? left : 1);
    }
};
