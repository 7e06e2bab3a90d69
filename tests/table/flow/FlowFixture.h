#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gameserver/GameServerSimulator.h"
#include "gameserver/RoundTimings.h"
#include "service/ServiceSimulator.h"
#include "sfs/server/RequestRecord.h"
#include "support/ScratchFolder.h"
#include "support/ScreenTest.h"
#include "table/TableMode.h"

class TableScene;

namespace table_flow {

// The seeded player.
constexpr std::int32_t kUserId = 300001;
constexpr std::int64_t kCoins = 2000000;
// Calendar time at the start of every test, in ms: a whole second.
constexpr double kEpochMs = 1700000000000.0;
// Frames of a binary fraction of a second, so a phase change on a whole second falls on a frame.
constexpr float kFrameDt = 1.f / 64.f;

// A table reached the way a player reaches it: the service simulator and the game-server
// simulator in this process, the user logged into the zone with a session of the service, the
// lobby's game-server handler sending "join" and handing over to the table scene of the room's
// mode. The simulator's rounds and the engine's frames run on one virtual clock: every frame
// first moves the zone to the frame's time, lets its phase changes out, then runs the frame, in
// which the client takes them.
class TableFlowTest : public test_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Restarts the zone with these phase lengths (before enterTable).
    void restartZone(const sim::RoundTimings& rounds);

    // Joins the first table of the mode (0 three dice, 1 one die) and waits for its scene. The
    // zone sees the player on the table at the current time, so the first round starts
    // `firstRoundDelayMs` later, on a whole second.
    void enterTable(std::int32_t mode);

    // Runs the zone and the frames for `seconds` of the virtual clock.
    void advance(double seconds);
    // Advances frame by frame until the table's phase is `state` (at most `boundSeconds`).
    void advanceToState(std::int32_t state, double boundSeconds = 60);
    // Runs frames only: the zone's clock stands still, so no phase changes (the animations of
    // the last phases play out).
    void runFramesOnly(double seconds);

    static double nowMs();
    TableScene* scene() const;
    const std::string& tableName() const { return table_; }
    // The table commands the zone received from the user since the join, in order.
    std::vector<std::string> tableRequests() const;
    // Every request kind the zone received from the user (leave, extension, ...) since the join.
    std::vector<sfs::RequestRecord> userRequests() const;
    // The room variable as the client holds it.
    std::vector<std::int32_t> roomInts(const std::string& name) const;
    std::int32_t roomState() const;

    // The service simulator's port on 127.0.0.1.
    int servicePort() const { return servicePort_; }

    std::unique_ptr<sim::ServiceSimulator> service_;
    std::unique_ptr<sim::GameServerSimulator> zone_;
    sim::RoundTimings rounds_ = sim::RoundTimings::standard();

private:
    void startZone();
    void frame(float dt, bool moveZone);
    std::string sessionToken();

    test_support::ScratchFolder seedFolder_;
    int servicePort_ = 0;
    std::int32_t mode_ = 0;
    std::string table_;
    std::shared_ptr<std::atomic<double>> zoneClock_ = std::make_shared<std::atomic<double>>(kEpochMs);
    struct Requests {
        std::mutex mutex;
        std::vector<sfs::RequestRecord> records;
    };
    std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
};

}  // namespace table_flow
