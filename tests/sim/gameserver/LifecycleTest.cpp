// Start, stop and restart, and the address the service hands to the client.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "ZoneFixture.h"
#include "http/HttpCall.h"
#include "sfs/ClientDisconnectionReason.h"
#include "sfs/SFSEvent.h"

using sfs::SFSEvent;

namespace {

// Checks that a simulator's running state and the address the service gives out stay in step.
// addressFromService asks the service over HTTP, and the tests compare its answer with host() and
// port() of the simulator that should own the address at that moment. The cases are a second
// simulator taking over, a stop followed by a start of the same object, and a start that fails on
// a busy port.
class Lifecycle : public ZoneFixture {
protected:
    // The service's game-server query, as the client makes it.
    std::pair<std::string, int> addressFromService() {
        const test_http::Reply result =
            test_http::get(servicePort, "/service/system/version?username=daigia&version=1.33&");
        rapidjson::Document reply;
        reply.Parse(result.body.c_str(), result.body.size());
        // An error page or a reply lacking either key becomes an empty host and port 0, so the
        // caller's comparison fails. Reading a missing member would trip a rapidjson assertion
        // instead.
        if (!reply.IsObject() || !reply.HasMember("ip") || !reply.HasMember("port")) return {};
        return {reply["ip"].GetString(), reply["port"].GetInt()};
    }
};

TEST_F(Lifecycle, TheServiceHandsOutTheAddressItListensAt) {
    EXPECT_EQ(zone->host(), "127.0.0.1");
    EXPECT_GE(zone->port(), sim::GameServerSimulator::kFirstPort);
    EXPECT_EQ(addressFromService(), std::make_pair(zone->host(), zone->port()));

    // A second simulator picks another free port and the service follows it.
    sim::GameServerSimulator other(*service);
    const auto started = other.start();
    ASSERT_TRUE(started.ok) << started.error;
    EXPECT_NE(started.port, zone->port());
    EXPECT_EQ(addressFromService(), std::make_pair(other.host(), other.port()));
    // A simulator that is already running refuses a second start.
    EXPECT_FALSE(other.start().ok);
}

TEST_F(Lifecycle, StopDropsTheClientsAndAStartIsAFreshZoneAtTheSamePort) {
    Player& player = login(kPlayer);
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("roomType", 1000);
    params->PutInt("roomMode", 0);
    send(player, "create", params);
    settle();
    // gameRooms() also counts the table just created, so one is taken off to get the number the
    // zone seeds by itself. The restart must come back to this number, which shows the created
    // table did not survive.
    const std::size_t seeded = zone->gameRooms().size() - 1;
    const int port = zone->port();

    zone->stop();
    // The client notices the drop while processing its events, so this call has to come before the
    // checks on its connection.
    player.client->ProcessEvents();
    EXPECT_FALSE(zone->running());
    EXPECT_FALSE(player.client->IsConnected());
    auto lost = player.events.Of(SFSEvent::CONNECTION_LOST);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(*lost[0].params->Get<std::string>("reason"), sfs::ClientDisconnectionReason::UNKNOWN);
    EXPECT_TRUE(zone->gameRooms().empty());
    // On a stopped zone these calls report failure by returning false.
    EXPECT_FALSE(zone->waitIdle());
    EXPECT_FALSE(zone->seatAtNextLogin(kPlayer.id, "Bàn 1"));

    const auto restarted = zone->start();
    ASSERT_TRUE(restarted.ok) << restarted.error;
    EXPECT_EQ(restarted.port, port);
    EXPECT_EQ(zone->gameRooms().size(), seeded);
    Player& again = login(kPlayer);
    EXPECT_EQ(again.client->GetRoomListFromGroup("games").size(), seeded);
}

TEST_F(Lifecycle, AFixedPortThatIsTakenFailsToStart) {
    sim::GameServerSimulator::Options options;
    // With the port fixed, the simulator has to fail on a taken port and may not move to a free
    // one.
    options.port = zone->port();
    sim::GameServerSimulator clash(*service, options);
    const auto started = clash.start();
    EXPECT_FALSE(started.ok);
    EXPECT_FALSE(started.error.empty());
    EXPECT_FALSE(clash.running());
    // The running zone still owns the address.
    EXPECT_EQ(addressFromService(), std::make_pair(zone->host(), zone->port()));
}

}  // namespace
