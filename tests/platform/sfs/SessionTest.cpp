// Connecting, logging in and losing the connection.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sfs/testing/EventRecorder.h"
#include "Settle.h"
#include "sfs/ClientDisconnectionReason.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/SmartFox.h"
#include "sfs/testing/TestServer.h"

using sfs::SFSEvent;

using sfs::testing::EventRecorder;

namespace {

// Each case starts with a failed connect and then retries with the same client, so the test covers
// both how the failure is reported and whether the client can still be used.
TEST(Session, RefusedConnectsArriveAsAFailedConnection) {
    struct Case {
        const char* name;
        int port;
        bool serverAccepts;
    };
    // The server listens on 9933. The first case dials 9934, so its accept flag plays no part,
    // while the second reaches the server and relies on the flag being false.
    for (const Case& c : {Case{"no server at the address", kPort + 1, true},
                          Case{"the server turns it down", kPort, false}}) {
        SCOPED_TRACE(c.name);
        sfs::testing::TestServer server(kHost, kPort);
        server.SetAcceptConnections(c.serverAccepts);
        sfs::SmartFox client(true);
        EventRecorder events;
        events.ListenToAll(client);

        client.Connect(kHost, c.port);
        Settle(server, {&client});

        EXPECT_EQ(events.Types(), std::vector<std::string>{*SFSEvent::CONNECTION});
        auto params = events.Only(SFSEvent::CONNECTION);
        EXPECT_FALSE(*params->Get<bool>("success"));
        EXPECT_FALSE(params->Get<std::string>("error")->empty());
        EXPECT_FALSE(client.IsConnected());

        // The failed attempt left nothing behind: the next one goes through.
        server.SetAcceptConnections(true);
        // The retry uses kPort rather than c.port, because the first case's port still has nobody
        // listening.
        client.Connect(kHost, kPort);
        Settle(server, {&client});
        // The recorder was not cleared, so it still holds the failed CONNECTION. The retry's
        // result is the last entry.
        EXPECT_TRUE(*events.Of(SFSEvent::CONNECTION).back().params->Get<bool>("success"));
        EXPECT_TRUE(client.IsConnected());
    }
}

// Every case logs in, cuts the session from the server's side and expects one CONNECTION_LOST
// carrying that case's reason.
TEST(Session, ALostConnectionReportsItsReason) {
    using Reason = sfs::ClientDisconnectionReason;
    struct Case {
        std::string reason;
        std::function<void(sfs::testing::TestServer&, std::int32_t userId)> drop;
    };
    // The returned lambda outlives this call's parameter, so it keeps its own copy of the reason.
    auto disconnectWith = [](std::string reason) {
        return [reason](sfs::testing::TestServer& server, std::int32_t userId) {
            server.Server().DisconnectUser(userId, reason);
        };
    };
    const std::vector<Case> cases = {
        {Reason::KICK, disconnectWith(Reason::KICK)},
        {Reason::BAN, disconnectWith(Reason::BAN)},
        {Reason::IDLE, disconnectWith(Reason::IDLE)},
        {Reason::UNKNOWN,
         [](sfs::testing::TestServer& server, std::int32_t) {
             // Close takes no reason, so the client is expected to report UNKNOWN.
             server.Server().Close();  // the server went away
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        sfs::testing::TestServer server(kHost, kPort);
        sfs::SmartFox client(false);
        EventRecorder events;
        events.ListenToAll(client);
        ConnectAndLogin(server, client, "123456");
        // Connecting and logging in record events too. Dropping them lets the check on Types()
        // below see just the loss.
        events.Clear();

        // The id has to be read before the drop, because MySelf() is expected to be empty
        // afterwards.
        std::int32_t userId = client.MySelf()->Id();
        c.drop(server, userId);
        // This reply is addressed to a user who is already gone. If it were delivered, an
        // EXTENSION_RESPONSE would show up in Types() and fail the test.
        server.Server().SendExtensionResponse(userId, "late", nullptr);
        ASSERT_TRUE(server.WaitIdle());
        // One pass has to be enough to deliver the loss, so the several rounds of Settle are not
        // used here.
        client.ProcessEvents();

        EXPECT_EQ(events.Types(), std::vector<std::string>{*SFSEvent::CONNECTION_LOST});
        EXPECT_EQ(*events.Only(SFSEvent::CONNECTION_LOST)->Get<std::string>("reason"), c.reason);
        EXPECT_FALSE(client.IsConnected());
        EXPECT_FALSE(client.MySelf());
    }
}

TEST(Session, LoginIsAnsweredBySuccessOrByTheServersError) {
    struct Case {
        const char* name;
        std::string zone;
        bool scriptAccepts;
        // Holds the same pointer as the SFSEvent constant, which is why comparing it with
        // SFSEvent::LOGIN below works without looking at the text.
        boost::shared_ptr<std::string> expected;
        // For the zone's refusal this code is both what the script returns and what the client
        // must receive. For the unknown zone it is just the expected value.
        std::int32_t errorCode;
        std::string errorMessage;
    };
    // The unknown zone is paired with a script that would accept, so its error can't have come
    // from the script.
    const std::vector<Case> cases = {
        {"accepted", "Tolvane", true, SFSEvent::LOGIN, 0, ""},
        {"refused by the zone's logic", "Tolvane", false, SFSEvent::LOGIN_ERROR, 28,
         "Phiên đăng nhập đã hết hạn"},
        {"unknown zone", "Elsewhere", true, SFSEvent::LOGIN_ERROR,
         sfs::ZoneServer::kErrorUnknownZone, "The zone 'Elsewhere' does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sfs::testing::TestServer server(kHost, kPort);
        // The script and the test share this vector, so the attempts recorded during the login can
        // be read here afterwards.
        auto seen = std::make_shared<std::vector<sfs::LoginAttempt>>();
        server.SetLoginScript([seen, &c](const sfs::LoginAttempt& attempt) {
            seen->push_back(attempt);
            if (!c.scriptAccepts) return sfs::LoginResult::Refuse(c.errorCode, c.errorMessage);
            return sfs::LoginResult::Accept(
                attempt.userName, 123456,
                {boost::make_shared<sfs::UserVariable>("displayname", "Minh")});
        });
        sfs::SmartFox client(false);
        EventRecorder events;
        events.ListenToAll(client);
        client.Connect(kHost, kPort);
        Settle(server, {&client});
        events.Clear();

        client.Send(boost::make_shared<sfs::LoginRequest>("123456", "token-abc", c.zone));
        Settle(server, {&client});

        EXPECT_EQ(events.Types(), std::vector<std::string>{*c.expected});
        // A refused login leaves the client connected; it just has no user.
        EXPECT_TRUE(client.IsConnected());
        auto params = events.Only(c.expected);
        if (c.expected == SFSEvent::LOGIN) {
            auto me = client.MySelf();
            ASSERT_TRUE(me);
            EXPECT_EQ(params->Get<sfs::User>("user"), me);
            EXPECT_EQ(*params->Get<std::string>("zone"), "Tolvane");
            EXPECT_EQ(me->Name(), "123456");
            EXPECT_EQ(me->Id(), 123456);
            EXPECT_TRUE(me->IsItMe());
            EXPECT_EQ(*me->GetVariable("displayname")->GetStringValue(), "Minh");
        } else {
            EXPECT_FALSE(client.MySelf());
            EXPECT_EQ(*params->Get<std::int32_t>("errorCode"), c.errorCode);
            EXPECT_EQ(*params->Get<std::string>("errorMessage"), c.errorMessage);
        }
        // The zone's logic sees a login only for its own zone, with what was sent.
        ASSERT_EQ(seen->size(), c.zone == "Tolvane" ? 1u : 0u);
        // The unknown zone leaves the vector empty, and front() on an empty vector is undefined.
        if (!seen->empty()) {
            EXPECT_EQ(seen->front().userName, "123456");
            EXPECT_EQ(seen->front().password, "token-abc");
        }
    }
}

// Both clients log in under one name. The older one must lose its user but keep its connection,
// and the server must end up with a single user.
TEST(Session, ALaterLoginOfTheSameAccountLogsTheOlderSessionOut) {
    sfs::testing::TestServer server(kHost, kPort);
    sfs::SmartFox older(false), newer(false);
    EventRecorder olderEvents, newerEvents;
    olderEvents.ListenToAll(older);
    newerEvents.ListenToAll(newer);
    ConnectAndLogin(server, older, "123456");
    olderEvents.Clear();

    ConnectAndLogin(server, newer, "123456");
    // ConnectAndLogin processed events for the newer client alone. The older client's LOGOUT is
    // delivered once its own ProcessEvents runs, so both are settled here.
    Settle(server, {&older, &newer});

    EXPECT_EQ(olderEvents.Types(), std::vector<std::string>{*SFSEvent::LOGOUT});
    EXPECT_FALSE(older.MySelf());
    EXPECT_TRUE(older.IsConnected());
    EXPECT_TRUE(newer.MySelf());
    EXPECT_TRUE(newerEvents.Of(SFSEvent::LOGOUT).empty());
    EXPECT_EQ(server.Server().Users().size(), 1u);
}

}  // namespace
