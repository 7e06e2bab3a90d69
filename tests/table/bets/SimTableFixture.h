#pragma once

#include <boost/shared_ptr.hpp>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/GameServerSimulator.h"
#include "service/ServiceSimulator.h"
#include "support/ScratchFolder.h"
#include "support/ScreenTest.h"
#include "table/TableMode.h"

class TableScene;
class LinhVat;

namespace sfs {
class SFSObject;
class SmartFox;
}

namespace bets_test {

// The seeded player: 1.500.000 coins.
constexpr std::int32_t kPlayerId = 200002;
constexpr std::int32_t kOtherId = 200004;
constexpr std::int32_t kMinBet = 100;
constexpr std::int32_t kMaxBet = 5000;

// A table as a player meets it, against the real peers in this process: the service simulator
// with a seeded player, the game-server simulator on the engine's virtual clock with its rounds
// moved by the test, the client logged into the zone through the connection object and joined
// to a table of type 1000 (minimum bet kMinBet, per-door maximum kMaxBet), and the table scene
// of the table's mode entered through the scene manager.
class SimTableTest : public test_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Joins a table of that mode (0 three dice, 1 one die) and enters its scene.
    void enterTable(std::int32_t mode);
    // Runs the table for `seconds` of virtual time: frames of 0.05 s, the server's rounds on the
    // same clock, every event delivered.
    void run(double seconds);
    // Runs until the scene's phase is `state` (within two rounds).
    void runToState(std::int32_t state);
    // Runs until every queued bet went out and the server answered.
    void drain();

    // A second player at the same table, a bare client.
    boost::shared_ptr<sfs::SmartFox> seatOther();
    // The stakes the server holds per door (index 0 unused), read as the other client would.
    std::vector<std::int64_t> serverDoorTotals();

    TableScene* scene() const;
    const TableMode& mode() const;
    LinhVat& door(int index) const;
    std::string myName() const;
    double nowMs() const;

    // The game server's round lengths; a suite may shorten them before SetUp.
    sim::RoundTimings roundTimings_ = sim::RoundTimings::standard();
    std::unique_ptr<sim::ServiceSimulator> service_;
    std::unique_ptr<sim::GameServerSimulator> zone_;
    std::string tableName_;
    std::int32_t mode_ = 0;
    boost::shared_ptr<sfs::SmartFox> other_;
    boost::shared_ptr<sfs::SFSObject> otherSync_;

private:
    std::string sessionToken(const char* userName, const char* password) const;
    void pump();

    test_support::ScratchFolder folder_;
    int servicePort_ = 0;
    std::shared_ptr<std::atomic<double>> clock_ = std::make_shared<std::atomic<double>>(0);
};

}  // namespace bets_test
