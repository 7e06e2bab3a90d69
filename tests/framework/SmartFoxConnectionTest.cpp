/*
 * Exercises SmartFoxConnection against a local TestServer. initServer builds a client, listeners
 * are attached to that client, connectToServer starts the attempt, and events reach the listeners
 * only when the scheduler calls the connection's update on a frame. Tests therefore wait for the
 * server to go idle and then run a frame, which makes it certain when an event may be heard. The
 * connection is a singleton shared by the tests, so the fixture drops its client before and after
 * each of them.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/testing/EngineTest.h"
#include "model/SmartFoxConnection.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/testing/TestServer.h"

namespace {

const char* const kHost = "127.0.0.1";

// What one owner's listeners heard, in order.
struct Heard {
    std::vector<std::string> types;
    bool connected = false;

    static void OnEvent(sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent> event) {
        // The context is the address that listener() put in, which is how a static function finds
        // the Heard it belongs to.
        auto* heard = reinterpret_cast<Heard*>(context);
        heard->types.push_back(*event->Type());
        if (*event->Type() == *sfs::SFSEvent::CONNECTION) {
            boost::shared_ptr<bool> success = event->Params()->Get<bool>("success");
            // Get may yield an empty pointer, so it is tested before being read; an event without
            // the value counts as not connected.
            heard->connected = success && *success;
        }
    }

    boost::shared_ptr<sfs::EventListenerDelegate> listener() {
        return boost::make_shared<sfs::EventListenerDelegate>(
            &Heard::OnEvent, reinterpret_cast<sfs::DelegateContext>(this));
    }

    void listenTo(const boost::shared_ptr<std::string>& type) {
        SmartFoxConnection::AddEventListener(type, listener());
    }
};

class SmartFoxConnectionTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The singleton outlives a test, and a client left by an earlier one would defeat the
        // checks for having none.
        forgetClient();
    }
    void TearDown() override {
        // Disconnecting comes before the reset, because without a client Disconnect does nothing.
        SmartFoxConnection::Disconnect();
        forgetClient();
        EngineTest::TearDown();
    }

    static void forgetClient() { SmartFoxConnection::Instance()->client.reset(); }

    // True while the scheduler holds a per-frame update for the connection, which is what delivers
    // events.
    static bool pumping() {
        return engine::Director::getInstance()->getScheduler()->isUpdateScheduled(
            SmartFoxConnection::Instance());
    }

    // The login screen's sequence, as far as the transport goes.
    static void connectAttempt(Heard& heard, int port) {
        // The client has to exist before listeners are added, as adding one without a client does
        // nothing. Connecting comes last, so the listeners are in place before the first event.
        SmartFoxConnection::initServer();
        heard.listenTo(sfs::SFSEvent::CONNECTION);
        heard.listenTo(sfs::SFSEvent::LOGIN);
        heard.listenTo(sfs::SFSEvent::EXTENSION_RESPONSE);
        SmartFoxConnection::connectToServer(kHost, port);
    }
};

TEST_F(SmartFoxConnectionTest, WithoutClientEveryOperationDoesNothing) {
    Heard heard;
    heard.listenTo(sfs::SFSEvent::CONNECTION);
    SmartFoxConnection::AddLogListener(sfs::LogLevel::DEBUG, heard.listener());
    // No client was built, so this call neither connects nor schedules the pump, as the checks
    // below confirm.
    SmartFoxConnection::connectToServer(kHost, 19101);
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
    SmartFoxConnection::Instance()->update(1.f / 60);
    SmartFoxConnection::Disconnect();

    EXPECT_TRUE(SmartFoxConnection::IsInitialized());
    EXPECT_FALSE(SmartFoxConnection::Instance()->client);
    EXPECT_FALSE(pumping());
    EXPECT_EQ("Tolvane", SmartFoxConnection::Instance()->zone);
    EXPECT_TRUE(heard.types.empty());
}

TEST_F(SmartFoxConnectionTest, PumpDeliversEventsOnFramesOnlyWhileConnected) {
    sfs::testing::TestServer server(kHost, 19102);
    ASSERT_TRUE(server.IsListening());
    Heard heard;
    connectAttempt(heard, 19102);
    // Once the server is idle the connection event has had time to arrive, so an empty list means
    // it is being held back, not that it is late.
    ASSERT_TRUE(server.WaitIdle());
    EXPECT_TRUE(heard.types.empty()) << "events wait for the frame's pump";
    EXPECT_EQ(3, SmartFoxConnection::Instance()->client->GetReconnectionSeconds());

    engine::testing::runFrames(1);
    // Comparing the whole list also shows that the login and extension listeners have heard
    // nothing yet.
    ASSERT_EQ(std::vector<std::string>{*sfs::SFSEvent::CONNECTION}, heard.types);
    EXPECT_TRUE(heard.connected);

    SmartFoxConnection* connection = SmartFoxConnection::Instance();
    connection->client->Send(boost::make_shared<sfs::LoginRequest>("7", "token", connection->zone));
    ASSERT_TRUE(server.WaitIdle());
    engine::testing::runFrames(1);
    ASSERT_EQ(2u, heard.types.size());
    EXPECT_EQ(*sfs::SFSEvent::LOGIN, heard.types[1]);

    // Queued before the disconnect, never delivered after it.
    server.Server().SendExtensionResponse(connection->client->MySelf()->Id(), "late",
                                          sfs::SFSObject::NewInstance());
    // Makes sure the response was handled before disconnecting; otherwise its absence later could
    // be mere timing.
    ASSERT_TRUE(server.WaitIdle());
    SmartFoxConnection::Disconnect();
    EXPECT_FALSE(pumping());
    engine::testing::runFrames(3);
    EXPECT_EQ(2u, heard.types.size());
    EXPECT_TRUE(connection->client) << "the client stays until the next attempt";
}

TEST_F(SmartFoxConnectionTest, EachAttemptBuildsAFreshClientUnderOnePump) {
    sfs::testing::TestServer server(kHost, 19103);
    ASSERT_TRUE(server.IsListening());
    // The server turns the client away, yet a CONNECTION event still arrives, with success false.
    server.SetAcceptConnections(false);

    Heard first;
    connectAttempt(first, 19103);
    // Holding this reference keeps the first client's memory in use, so the second client cannot
    // get the same address and the comparison below means something.
    boost::shared_ptr<sfs::SmartFox> firstClient = SmartFoxConnection::Instance()->client;
    ASSERT_TRUE(server.WaitIdle());
    engine::testing::runFrames(1);
    ASSERT_EQ(1u, first.types.size());
    EXPECT_FALSE(first.connected);

    // The retry: a new client, the old one's listeners gone with it.
    server.SetAcceptConnections(true);
    Heard second;
    connectAttempt(second, 19103);
    EXPECT_NE(firstClient, SmartFoxConnection::Instance()->client);
    // Lets go of the test's own reference before the frame, so the first client is not kept alive
    // by the test.
    firstClient.reset();
    ASSERT_TRUE(server.WaitIdle());
    engine::testing::runFrames(1);
    // Still the one event from the refused attempt: nothing from the retry reached the first
    // listeners.
    EXPECT_EQ(1u, first.types.size());
    ASSERT_EQ(1u, second.types.size());
    EXPECT_TRUE(second.connected);
    EXPECT_TRUE(pumping());
}

TEST_F(SmartFoxConnectionTest, UnregisterRemovesEventListenersButKeepsLogListeners) {
    sfs::testing::TestServer server(kHost, 19104);
    ASSERT_TRUE(server.IsListening());
    Heard events;
    Heard logs;
    SmartFoxConnection::initServer();
    events.listenTo(sfs::SFSEvent::CONNECTION);
    SmartFoxConnection::AddLogListener(sfs::LogLevel::DEBUG, logs.listener());
    // Called before connecting, so the CONNECTION event finds no listener left.
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
    SmartFoxConnection::connectToServer(kHost, 19104);
    ASSERT_TRUE(server.WaitIdle());
    engine::testing::runFrames(1);

    EXPECT_TRUE(events.types.empty());
    // The client was built with debug output on, so the debug listener hears it.
    EXPECT_FALSE(logs.types.empty());
    // Proves that the event listener's silence comes from its removal and not from a failed
    // connection.
    EXPECT_TRUE(SmartFoxConnection::Instance()->client->IsConnected());
}

}  // namespace
