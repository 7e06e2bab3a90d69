/*
 * Runs a zone on a clock that moves only when a test says so, and speaks to its tables as a client
 * would. Time passes through advance(), which sets the clock, has the zone play what is due and
 * delivers the results; advanceToState() repeats that phase by phase. Commands go to the room the
 * player joined last, so join() comes before bets and other table commands. The readers at the end
 * look at the client's copy of the variables, not at the zone.
 */
#include "TableFixture.h"

#include <boost/make_shared.hpp>

#include "sfs/ExtensionRequest.h"
#include "sfs/RoomVariable.h"
#include "sfs/User.h"
#include "sfs/UserVariable.h"
#include "table/TableProtocol.h"

namespace P = TableProtocol;

void TableFixture::SetUp() {
    ZoneFixture::SetUp();
    if (HasFatalFailure()) return;
    restartTables();
}

// Replaces the zone with one on the given settings. The clock is not reset, so the new zone goes
// on from the time already reached.
void TableFixture::restartTables(const sim::GameplaySettings& settings) {
    sim::GameServerSimulator::Options options;
    options.settings = settings;
    options.rounds = timings;
    options.manualRounds = true;
    // A local copy, so the lambda holds the clock's pointer and not the fixture.
    auto clock = clockMs_;
    options.clock = [clock] { return clock->load(); };
    restartZone(options);
}

void TableFixture::advance(double ms) {
    // The clock moves first, since the zone compares its phases with it; settle() comes last, so
    // clients see what the tick changed.
    clockMs_->store(clockMs_->load() + ms);
    ASSERT_TRUE(zone->advanceRounds());
    settle();
}

void TableFixture::advanceToState(Player& player, std::int32_t state) {
    // Enough steps for several rounds, so a state that is skipped or not reachable ends in a
    // failure instead of an endless loop.
    for (int step = 0; step < 4 * (P::State::LAST + 1); ++step) {
        if (matchState(player) == state) return;
        auto room = player.client->LastJoinedRoom();
        ASSERT_TRUE(room);
        const auto since = room->GetVariable(P::RoomVar::LAST_TIME_UPDATE_STATE.name);
        const std::int32_t current = matchState(player);
        double left = timings.firstRoundDelayMs;
        // What is left of the current phase: one that began at 10000 and lasts 5000 has 3000 left
        // at 12000. Going just to its end keeps a step from running over the wanted state.
        if (current != P::State::IDLE && since && since->GetDoubleValue())
            left = *since->GetDoubleValue() + timings.phaseMs[current] - nowMs();
        // At least 1 ms, so the clock still moves when the phase is already due.
        advance(left > 1 ? left : 1);
    }
    FAIL() << "the table never reached state " << state;
}

bool TableFixture::join(Player& player, const std::string& table) {
    auto params = sfs::SFSObject::NewInstance();
    params->PutUtfString("roomName", table);
    send(player, "join", params);
    settle();
    auto room = player.client->LastJoinedRoom();
    // Tells where the player is, not whether this request succeeded; a refused join to the current
    // table also gives true.
    return room && room->Name() == table;
}

void TableFixture::sendToTable(Player& player, const std::string& command,
                               boost::shared_ptr<sfs::SFSObject> params) {
    player.client->Send(boost::make_shared<sfs::ExtensionRequest>(
        command, params ? params : sfs::SFSObject::NewInstance(),
        player.client->LastJoinedRoom()));
    settle();
}

void TableFixture::bet(Player& player, std::int32_t id, std::int32_t amount, std::int32_t pos1,
                       std::int32_t pos2) {
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_BET_ID, id);
    params->PutInt(P::KEY_AMOUNT, amount);
    params->PutInt(P::KEY_POS1, pos1);
    // Sent with each bet, also when the caller left the second position at its default.
    params->PutInt(P::KEY_POS2, pos2);
    sendToTable(player, P::BET, params);
}

std::int32_t TableFixture::matchState(const Player& player) {
    auto room = player.client->LastJoinedRoom();
    if (!room) return -1;
    auto state = room->GetVariable(P::RoomVar::MATCH_STATE.name);
    // -1 covers both a missing variable and one that is not an integer.
    return state && state->GetIntValue() ? *state->GetIntValue() : -1;
}

double TableFixture::balanceOf(const Player& viewer, const std::string& userName) {
    boost::shared_ptr<sfs::User> user;
    auto self = viewer.client->MySelf();
    // The viewer's own balance comes from its own user, so it can be read in the lobby; others are
    // found only in the room last joined. -1 means not found.
    if (self && self->Name() == userName) {
        user = self;
    } else if (auto room = viewer.client->LastJoinedRoom()) {
        user = room->GetUserByName(userName);
    }
    if (!user) return -1;
    auto balance = user->GetVariable(P::UserVar::BALANCE.name);
    return balance && balance->GetDoubleValue() ? *balance->GetDoubleValue() : -1;
}
