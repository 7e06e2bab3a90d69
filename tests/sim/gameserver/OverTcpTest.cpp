// The zone as its own program serves it: over TCP, logins checked against the service.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <chrono>
#include <functional>
#include <thread>

#include "ZoneFixture.h"
#include "gameserver/GameZone.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/TransportChoice.h"

using sfs::SFSEvent;

namespace {

// Runs the zone over real TCP connections and checks seating, flood handling and token refusal.
// SetUp restarts the fixture's zone with overTcp and then switches the clients' transport, so both
// ends agree before tcpLogin makes the first client. Replies arrive at a moment the test does not
// control, so the tests wait with pumpUntil, which keeps processing client events until a
// condition holds. tcpLogin builds on it to connect and log in.
class OverTcp : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        sim::GameServerSimulator::Options options;
        options.overTcp = true;
        restartZone(options);
        sfs::TransportChoice::SetTcpEnabled(true);
    }
    void TearDown() override {
        ZoneFixture::TearDown();
        // The switch is static and outlives this fixture, so it is turned off again for the tests
        // that run later in the same process.
        sfs::TransportChoice::SetTcpEnabled(false);
    }

    // Over TCP the server's work is done before its words arrive: pump until they have.
    bool pumpUntil(const std::function<bool()>& done) {
        // Five seconds is the limit for the whole wait. On a timeout the result is false, and it
        // is up to the caller to assert on it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // Every client is pumped, not just the one being waited for, because a condition may
            // read the state of several players.
            for (auto& player : players) player->client->ProcessEvents();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    Player& tcpLogin(const Account& account, const std::string& token) {
        // The player is stored before connecting because pumpUntil works through this list. The
        // unique_ptr keeps the returned reference valid when later logins make the vector grow.
        players.push_back(std::make_unique<Player>());
        Player& player = *players.back();
        player.client = boost::make_shared<sfs::SmartFox>(false);
        player.events.ListenToAll(*player.client);
        player.client->Connect(zone->host(), zone->port());
        EXPECT_TRUE(pumpUntil([&] { return player.client->IsConnected(); }));
        sendZoneLogin(player, std::to_string(account.id), token);
        // Either outcome ends the wait and the result is not asserted, so a test that expects a
        // refusal can use this method too.
        pumpUntil([&] {
            return player.client->MySelf() || !player.events.Of(SFSEvent::LOGIN_ERROR).empty();
        });
        return player;
    }
};

TEST_F(OverTcp, TwoPlayersOfTheServiceMeetAtOneTable) {
    const std::string table = tableOf(1000, 1);
    ASSERT_FALSE(table.empty());
    // Seats are booked before the logins because the booking takes effect at the user's next
    // login.
    ASSERT_TRUE(zone->seatAtNextLogin(kRich.id, table));
    ASSERT_TRUE(zone->seatAtNextLogin(kPlayer.id, table));

    Player& rich = tcpLogin(kRich, sessionToken(kRich));
    Player& player = tcpLogin(kPlayer, sessionToken(kPlayer));
    // Two clients learn of the joins separately, so the wait covers both: the first must see two
    // users in the room and the second must have its own join.
    ASSERT_TRUE(pumpUntil([&] {
        auto room = rich.client->LastJoinedRoom();
        return room && room->UserList().size() == 2 && player.client->LastJoinedRoom();
    }));
    EXPECT_EQ(player.client->LastJoinedRoom()->Name(), table);
    auto seen = player.client->LastJoinedRoom()->GetUserByName(std::to_string(kRich.id));
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen->GetVariable("username")->GetStringValue(), "daigia");
}

// One client's flood of requests cuts that client off; the player at the table beside it
// is answered on time and stays.
TEST_F(OverTcp, AClientThatFloodsIsCutOffAndThePlayerBesideItPlaysOn) {
    const std::string table = tableOf(1000, 1);
    ASSERT_FALSE(table.empty());
    ASSERT_TRUE(zone->seatAtNextLogin(kRich.id, table));
    Player& rich = tcpLogin(kRich, sessionToken(kRich));
    Player& flooder = tcpLogin(kPlayer, sessionToken(kPlayer));
    ASSERT_TRUE(pumpUntil([&] { return rich.client->LastJoinedRoom() != nullptr; }));

    // Nothing is pumped between the sends, so the requests go out as one burst.
    for (int i = 0; i < 2000; ++i) send(flooder, "getUserPlayHistory");
    EXPECT_TRUE(pumpUntil([&] { return !flooder.client->IsConnected(); }));

    for (int i = 0; i < 5; ++i) {
        // Clearing in each round keeps an earlier "timestamp" reply from satisfying the wait at
        // once.
        rich.events.Clear();
        const auto sent = std::chrono::steady_clock::now();
        rich.client->Send(boost::make_shared<sfs::ExtensionRequest>(
            "sync_timestamp", sfs::SFSObject::NewInstance(), rich.client->LastJoinedRoom()));
        ASSERT_TRUE(pumpUntil([&] { return !rich.events.Replies("timestamp").empty(); }));
        // This bound is tighter than pumpUntil's five seconds, so an answer that does arrive but
        // was held up by the flood still fails.
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(750));
    }
    EXPECT_TRUE(rich.client->IsConnected());
}

TEST_F(OverTcp, ATokenTheServiceDoesNotKnowIsRefused) {
    Player& player = tcpLogin(kRich, "not-a-token");
    EXPECT_FALSE(player.client->MySelf());
    auto error = player.events.Only(SFSEvent::LOGIN_ERROR);
    EXPECT_EQ(*error->Get<std::int32_t>("errorCode"), sim::GameZone::kErrorSessionRefused);
}

}  // namespace
