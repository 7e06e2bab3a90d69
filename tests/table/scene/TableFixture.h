#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sfs/RoomVariable.h"
#include "sfs/server/RequestRecord.h"
#include "sfs/testing/TestServer.h"
#include "support/ScreenTest.h"
#include "table/TableMode.h"

class TableScene;

namespace table_test {

constexpr const char* kHost = "127.0.0.1";
constexpr int kPort = 19533;
constexpr std::int32_t kMe = 100001;
constexpr std::int32_t kOther = 100002;
// Calendar time at the start of every test, in ms.
constexpr double kEpochMs = 1700000000000.0;

// A table as the lobby hands it over: a fresh engine, a scriptable game server with the user
// logged into its zone and joined to a room of the group "games", and the table scene of the
// room's mode entered through the scene manager. The device calendar follows the engine's
// virtual clock, so the server clock, the countdown and the animations run on one time. The
// device's settings live in a folder of the test's own: tests running at once never share them.
class TableTest : public test_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The room's variables at entry; `mode` 0 three dice, 1 one die.
    std::vector<boost::shared_ptr<sfs::RoomVariable>> roomVariables(std::int32_t mode,
                                                                    std::int32_t matchState,
                                                                    double lastUpdateMs) const;
    // Creates the room, joins the user (balance `balance`), enters the scene, runs one frame.
    void enterTable(std::int32_t mode, std::int32_t matchState = 12, double lastUpdateMs = kEpochMs,
                    double balance = 100000,
                    std::vector<boost::shared_ptr<sfs::RoomVariable>> extra = {});
    // The server publishes a phase, stamped with the calendar time `msAgo` ms ago.
    void publishState(std::int32_t state, double msAgo = 0,
                      std::vector<boost::shared_ptr<sfs::RoomVariable>> with = {});
    void setRoomVariables(std::vector<boost::shared_ptr<sfs::RoomVariable>> variables);
    // Lets the server's events reach the client: WaitIdle, then one frame of no duration.
    void sync();

    static double nowMs();
    TableScene* scene() const;
    const TableMode& mode() const;
    std::vector<std::string> roomCommands();

    std::unique_ptr<sfs::testing::TestServer> server_;
    std::int32_t roomId_ = 0;
    std::int32_t mode_ = 0;

private:
    std::string settingsFolder_;
};

boost::shared_ptr<sfs::SFSArray> intArray(const std::vector<std::int32_t>& values);

}  // namespace table_test
