// One owner's game-server listeners: they hear while the owner lives, go with the subscription,
// and never reach a screen that is gone, nor a new screen standing at the old one's address.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"
#include "model/GameServerSubscription.h"
#include "sfs/BaseEvent.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/testing/EventRecorder.h"
#include "sfs/testing/TestServer.h"

namespace {

const char* const kHost = "127.0.0.1";
constexpr int kPort = 19231;
// Used both to log in and to find the same user on the server when a reply is sent.
const char* const kUser = "123456";

// A screen that notes the extension replies it hears, by command.
class Screen : public engine::Node {
public:
    // adopt() takes over the reference that new created. The returned pointer is then the only
    // owner, and a screen that nobody adds to a scene is freed when that pointer goes out of
    // scope.
    static engine::RefPtr<Screen> make(const std::string& name) {
        auto screen = engine::RefPtr<Screen>::adopt(new Screen());
        screen->name = name;
        return screen;
    }
    void onReply(const sfs::BaseEvent& event) {
        // Noted before the hook runs, so a reply whose handler cancels the subscription is still
        // recorded.
        heard.push_back(*event.Params()->Get<std::string>("cmd"));
        if (whenHeard) whenHeard();
    }

    std::string name;
    std::vector<std::string> heard;
    std::function<void()> whenHeard;
    // Being a member, it is destroyed together with the screen, and its listeners go with it.
    GameServerSubscription gameServer;
};

// Every screen of this kind is built in the same place, as an allocator that hands a freed block
// straight back would do.
class ReusedScreen : public Screen {
public:
    static void* operator new(std::size_t size);
    // Frees nothing, because the block is static storage. The destructor has still run by then, so
    // the block can take the next screen.
    static void operator delete(void*) {}
    static engine::RefPtr<ReusedScreen> make() {
        return engine::RefPtr<ReusedScreen>::adopt(new ReusedScreen());
    }
};

// Room for one screen at a time: a second one built while the first is alive would overwrite it.
alignas(ReusedScreen) unsigned char reusedBlock[sizeof(ReusedScreen)];

void* ReusedScreen::operator new(std::size_t size) {
    // A larger derived class would inherit this operator and not fit the block.
    if (size > sizeof(reusedBlock)) throw std::bad_alloc();
    return reusedBlock;
}

// Runs a real client against a local test server, with the user logged in before each test begins.
class GameServerSubscriptionTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client->Connect(kHost, kPort);
        // The connection must be complete before the login request is sent.
        settle();
        client->Send(boost::make_shared<sfs::LoginRequest>(kUser, "token", "Tolvane"));
        settle();
        ASSERT_TRUE(client->MySelf());
    }

    // Waits for the server to finish its work, then delivers the queued events on the test's own
    // thread. Handlers therefore run inside this call, and tests can check their results straight
    // after it. Handling an event may cause more traffic, which is why there are several rounds.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(server.WaitIdle());
            client->ProcessEvents();
        }
    }

    void reply(const char* command) {
        server.Server().SendExtensionResponse(server.Server().FindUser(kUser)->id, command,
                                              sfs::SFSObject::NewInstance());
        settle();
    }

    // Binds the subscription to a client and an owner first, then registers the handler. The
    // subscription is a separate argument so that a test can use one that lives outside the
    // screen.
    static void listen(Screen& screen, const boost::shared_ptr<sfs::SmartFox>& on,
                       GameServerSubscription& subscription) {
        subscription.listen(on, &screen);
        subscription.on(sfs::SFSEvent::EXTENSION_RESPONSE, &Screen::onReply);
    }

    // Declared before the client, so the server is up first and is destroyed last.
    sfs::testing::TestServer server{kHost, kPort};
    boost::shared_ptr<sfs::SmartFox> client = boost::make_shared<sfs::SmartFox>(false);
};

TEST_F(GameServerSubscriptionTest, TheOwnerHearsItsEventsUntilItCancels) {
    auto screen = Screen::make("lobby");
    listen(*screen, client, screen->gameServer);
    EXPECT_TRUE(screen->gameServer.listening());
    reply("a");
    screen->gameServer.cancel();
    EXPECT_FALSE(screen->gameServer.listening());
    reply("b");
    EXPECT_EQ(screen->heard, std::vector<std::string>{"a"});
}

TEST_F(GameServerSubscriptionTest, AClosedScreenTakesOnlyItsOwnListenersWithIt) {
    // An independent listener on the same client, to show that closing a screen does not clear the
    // event for everyone.
    sfs::testing::EventRecorder others;
    others.Listen(*client, sfs::SFSEvent::EXTENSION_RESPONSE);
    auto stays = Screen::make("stays");
    listen(*stays, client, stays->gameServer);
    {
        auto closed = Screen::make("closed");
        listen(*closed, client, closed->gameServer);
        reply("a");
        EXPECT_EQ(closed->heard, std::vector<std::string>{"a"});
    }
    reply("b");
    EXPECT_EQ(stays->heard, (std::vector<std::string>{"a", "b"}));
    // Both replies, "a" and "b", arrived here, one before and one after the screen closed.
    EXPECT_EQ(others.Of(sfs::SFSEvent::EXTENSION_RESPONSE).size(), 2u);
}

TEST_F(GameServerSubscriptionTest, AListenerOfAClosedScreenCallsNothing) {
    // Kept apart from the screen, so only the weak reference stands between the event and it.
    GameServerSubscription outlives;
    {
        auto closed = Screen::make("closed");
        listen(*closed, client, outlives);
    }
    reply("a");  // under the sanitizers a call into the freed screen would fail here
    // The registration itself is still in place, so it was the missing owner that kept the handler
    // from running, not a removed listener.
    EXPECT_TRUE(outlives.listening());
}

TEST_F(GameServerSubscriptionTest, ANewScreenAtTheOldAddressDoesNotHearTheOldOnesEvents) {
    GameServerSubscription oldListeners;
    Screen* oldAddress = nullptr;
    {
        auto closed = ReusedScreen::make();
        // Kept only to compare addresses; it is not dereferenced after the screen is gone.
        oldAddress = closed.get();
        listen(*closed, client, oldListeners);
    }
    auto fresh = ReusedScreen::make();
    // The test means nothing unless the new screen really stands at the old address. There a check
    // on the plain pointer would take it for the old owner.
    ASSERT_EQ(static_cast<Screen*>(fresh.get()), oldAddress);
    reply("a");
    EXPECT_TRUE(fresh->heard.empty());

    // The new screen does hear replies once it has listened itself, so the silence before was not
    // a broken connection. The old subscription still exists, yet "b" is heard only once.
    listen(*fresh, client, fresh->gameServer);
    reply("b");
    EXPECT_EQ(fresh->heard, std::vector<std::string>{"b"});
}

TEST_F(GameServerSubscriptionTest, AHandlerMayCancelItsOwnListenersWhileTheEventIsDelivered) {
    auto screen = Screen::make("lobby");
    listen(*screen, client, screen->gameServer);
    // A second listener of the same event: it must not run once the first has cancelled.
    screen->gameServer.on(sfs::SFSEvent::EXTENSION_RESPONSE, &Screen::onReply);
    // Cancels from inside the handler, while the client is still going through the listeners of
    // this event.
    screen->whenHeard = [&] { screen->gameServer.cancel(); };
    reply("a");
    reply("b");
    // One "a" comes from the first listener. If the second still ran, the list would be "a", "a".
    EXPECT_EQ(screen->heard, std::vector<std::string>{"a"});
}

TEST_F(GameServerSubscriptionTest, ListeningOnANewClientLeavesTheOldClientsListenersBehind) {
    auto fresh = boost::make_shared<sfs::SmartFox>(false);
    auto screen = Screen::make("login");
    listen(*screen, client, screen->gameServer);
    // Listening again moves the subscription: the handler registered on the first client is
    // dropped, and only the new client counts.
    listen(*screen, fresh, screen->gameServer);
    reply("a");
    EXPECT_TRUE(screen->heard.empty());
    EXPECT_TRUE(screen->gameServer.listening());
    // The subscription does not keep its client alive, so once the client is released it no longer
    // counts as listening.
    fresh.reset();
    EXPECT_FALSE(screen->gameServer.listening());
}

TEST_F(GameServerSubscriptionTest, WithoutAClientNothingIsRegistered) {
    auto screen = Screen::make("table");
    // With a null client both listen() and the on() after it must do nothing, so callers need no
    // check of their own.
    listen(*screen, nullptr, screen->gameServer);
    EXPECT_FALSE(screen->gameServer.listening());
    reply("a");
    EXPECT_TRUE(screen->heard.empty());
}

}  // namespace
