// How the client hands events over: only inside ProcessEvents, on its caller's
// thread, and never after the connection or the listeners are gone.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sfs/testing/EventRecorder.h"
#include "Settle.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/SmartFox.h"
#include "sfs/testing/TestServer.h"

using sfs::SFSEvent;

using sfs::testing::EventRecorder;

namespace {

// Each test gets its own server, client, clock and recorder, so no connection or queued event
// carries over. The server runs in the same process, which lets a test make it act and then call
// WaitIdle before looking at the client. Control over delivery lies in ProcessEvents: what the
// server sent stays unheard until a test calls it.
class Delivery : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // server that failed to listen.
        ASSERT_TRUE(server.IsListening());
        client->ThreadSafeMode(true);
        client->SetReconnectionSeconds(3);
        // The client reads the fixture's own counter as its time, so a test moves time by
        // assigning to `now` and never sleeps for it.
        client->SetClock([this] { return now; });
        // The recorder registers before any listener a test adds to this client, so its handler
        // runs first for each event. The tests that remove listeners during a dispatch depend on
        // that order.
        events.ListenToAll(*client);
    }

    // The user must already be logged in on the server, since the lookup result is dereferenced
    // unchecked. Call it after ConnectAndLogin or a processed login.
    std::int32_t MyId() { return server.Server().FindUser("123456")->id; }

    // Three zone-level replies waiting in the client's queue.
    void QueueReplies(std::int32_t userId) {
        // The three names differ so that a test can tell which replies were heard, and in what
        // order.
        for (const char* cmd : {"a", "b", "c"}) {
            server.Server().SendExtensionResponse(userId, cmd, sfs::SFSObject::NewInstance());
        }
        // Without this wait a test could call ProcessEvents before the replies arrive and take
        // their absence for silence. A failed assertion here leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(server.WaitIdle());
    }

    // Declared first and so destroyed last: the clock handed to the client reads it through the
    // fixture.
    std::int64_t now = 0;
    sfs::testing::TestServer server{kHost, kPort};
    boost::shared_ptr<sfs::SmartFox> client = boost::make_shared<sfs::SmartFox>(false);
    EventRecorder events;
};

// Every entry must carry a "cmd" string, because it is dereferenced unchecked. Callers therefore
// use a recorder that listens to EXTENSION_RESPONSE alone, or clear the login events first.
std::vector<std::string> Commands(const std::vector<EventRecorder::Entry>& entries) {
    std::vector<std::string> commands;
    for (const auto& e : entries) commands.push_back(*e.params->Get<std::string>("cmd"));
    return commands;
}

TEST_F(Delivery, EventsFromTheServerThreadWaitForProcessEventsAndRunOnItsThread) {
    client->Connect(kHost, kPort);
    ASSERT_TRUE(server.WaitIdle());
    // The connection has been answered by now, yet neither the event nor the client's own state
    // shows it until ProcessEvents runs.
    EXPECT_TRUE(events.Entries().empty());
    EXPECT_FALSE(client->IsConnected());

    client->ProcessEvents();
    EXPECT_EQ(events.Types(), std::vector<std::string>{*SFSEvent::CONNECTION});
    EXPECT_TRUE(*events.Only(SFSEvent::CONNECTION)->Get<bool>("success"));
    EXPECT_TRUE(client->IsConnected());

    client->Send(boost::make_shared<sfs::LoginRequest>("123456", "token", "Tolvane"));
    ASSERT_TRUE(server.WaitIdle());
    // Still just the CONNECTION event; the answer to the login is waiting.
    EXPECT_EQ(events.Entries().size(), 1u);
    client->ProcessEvents();
    ASSERT_TRUE(client->MySelf());

    // The room starts with matchState 4 and is later set to 5, so the value the listener reads
    // tells the old state from the new.
    sfs::RoomSettings settings{
        "Bàn 1", "games", true, 30, {boost::make_shared<sfs::RoomVariable>("matchState", 4)}};
    std::int32_t room = server.Server().CreateRoom(settings);
    server.Server().JoinRoom(MyId(), room);
    server.Server().SetRoomVariables(room,
                                     {boost::make_shared<sfs::RoomVariable>("matchState", 5)});
    ASSERT_TRUE(server.WaitIdle());
    // CONNECTION and LOGIN only: none of the three room changes has been delivered.
    EXPECT_EQ(events.Entries().size(), 2u);

    // Neither 4 nor 5, so a listener that never ran cannot pass for one that saw a room value.
    std::int32_t matchStateSeenByListener = -1;
    events.onEvent = [&](const EventRecorder::Entry& e) {
        if (e.type != *SFSEvent::ROOM_VARIABLES_UPDATE) return;
        auto changed = e.params->Get<sfs::Room>("room");
        matchStateSeenByListener = *changed->GetVariable("matchState")->GetIntValue();
    };
    client->ProcessEvents();
    // The recorder was never cleared, so this is the whole history: two events from before and the
    // four that the three server calls produced, all delivered by one ProcessEvents call.
    EXPECT_EQ(events.Types(), (std::vector<std::string>{*SFSEvent::CONNECTION, *SFSEvent::LOGIN,
                                                        *SFSEvent::ROOM_ADD, *SFSEvent::ROOM_JOIN,
                                                        *SFSEvent::USER_COUNT_CHANGE,
                                                        *SFSEvent::ROOM_VARIABLES_UPDATE}));
    EXPECT_EQ(matchStateSeenByListener, 5);  // the entities change before the event
    // The handler stores the id of the thread it runs on, so a single event run on a network
    // thread would fail here.
    for (const auto& entry : events.Entries()) EXPECT_EQ(entry.thread, std::this_thread::get_id());
}

TEST_F(Delivery, NothingReachesAnyListenerAfterDisconnect) {
    for (bool insideHandler : {false, true}) {
        SCOPED_TRACE(insideHandler ? "disconnect inside the first listener" : "between frames");
        auto fresh = boost::make_shared<sfs::SmartFox>(false);
        EventRecorder first, second;
        // Registration order matters: `first` must be called before `second` for its Disconnect to
        // cut off the event that `second` has yet to hear.
        first.Listen(*fresh, SFSEvent::EXTENSION_RESPONSE);
        second.Listen(*fresh, SFSEvent::EXTENSION_RESPONSE);
        ConnectAndLogin(server, *fresh, "123456");
        QueueReplies(MyId());

        // Both rounds start with a, b and c queued. They differ only in whether the disconnect
        // comes before the dispatch or in the middle of it.
        if (insideHandler) {
            first.onEvent = [&](const EventRecorder::Entry&) { fresh->Disconnect(); };
        } else {
            fresh->Disconnect();
        }
        fresh->ProcessEvents();

        // The recorder stores an entry before it calls onEvent, so "a" is kept although its
        // handler disconnects; b and c are dropped. Disconnecting between frames drops all three.
        EXPECT_EQ(Commands(first.Entries()),
                  insideHandler ? std::vector<std::string>{"a"} : std::vector<std::string>{});
        EXPECT_TRUE(second.Entries().empty());  // not even the rest of the current event
        EXPECT_FALSE(fresh->IsConnected());
        EXPECT_FALSE(fresh->MySelf());

        // The server learns of the disconnect on its own time, so its user list is read only once
        // it is idle.
        ASSERT_TRUE(server.WaitIdle());
        EXPECT_TRUE(server.Server().Users().empty());  // the server saw the client leave
    }
}

TEST_F(Delivery, RemovingAllListenersInsideAHandlerSilencesThemAtOnce) {
    EventRecorder second, addedDuringDispatch;
    second.Listen(*client, SFSEvent::EXTENSION_RESPONSE);
    ConnectAndLogin(server, *client, "123456");
    // Drops the connection and login events, which would otherwise stand ahead of the commands
    // compared below.
    events.Clear();
    QueueReplies(MyId());

    // This runs for "a" only, because it removes its own recorder along with the others. The new
    // listener is therefore added once and hears b and c once each.
    events.onEvent = [&](const EventRecorder::Entry&) {
        client->RemoveAllEventListeners();
        addedDuringDispatch.Listen(*client, SFSEvent::EXTENSION_RESPONSE);
    };
    client->ProcessEvents();

    EXPECT_EQ(Commands(events.Entries()), std::vector<std::string>{"a"});
    EXPECT_TRUE(second.Entries().empty());
    // A listener added during a dispatch hears the following events, not the current one.
    EXPECT_EQ(Commands(addedDuringDispatch.Entries()), (std::vector<std::string>{"b", "c"}));
}

// At namespace scope because NoteCommand is a plain function that captures nothing and ignores its
// context.
std::vector<std::string> heardByOne;

void NoteCommand(sfs::DelegateContext, boost::shared_ptr<sfs::BaseEvent> event) {
    heardByOne.push_back(*event->Params()->Get<std::string>("cmd"));
}

TEST_F(Delivery, RemovingOneListenerTakesThatDelegateOfThatTypeOnly) {
    // The list outlives a single test object, so a repeated run in the same process would start
    // with old commands.
    heardByOne.clear();
    // NoteCommand never looks at the context, so 7 matters only because the second delegate below
    // is built from the same pair and still must not count as this one.
    auto one = boost::make_shared<sfs::EventListenerDelegate>(&NoteCommand, 7);
    ConnectAndLogin(server, *client, "123456");
    client->AddEventListener(SFSEvent::EXTENSION_RESPONSE, one);
    // Another type, or an equal delegate that is another object, is not that listener.
    client->RemoveEventListener(SFSEvent::CONNECTION, one);
    // Removal goes by the identity of the delegate object, so a caller must keep the pointer it
    // registered in order to remove it later.
    client->RemoveEventListener(SFSEvent::EXTENSION_RESPONSE,
                                boost::make_shared<sfs::EventListenerDelegate>(&NoteCommand, 7));
    events.Clear();
    QueueReplies(MyId());
    client->ProcessEvents();
    EXPECT_EQ(heardByOne, (std::vector<std::string>{"a", "b", "c"}));

    // Removed by the listener before it, during the dispatch: it hears nothing more, the
    // current event included, and the others go on hearing.
    heardByOne.clear();
    events.Clear();
    QueueReplies(MyId());
    // Runs for each of the three events. From b on the delegate is already gone, and removing it
    // again must not disturb the other listeners.
    events.onEvent = [&](const EventRecorder::Entry&) {
        client->RemoveEventListener(SFSEvent::EXTENSION_RESPONSE, one);
    };
    client->ProcessEvents();
    EXPECT_TRUE(heardByOne.empty());
    EXPECT_EQ(Commands(events.Entries()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Delivery, AFreshClientPerConnectLeavesTheOldClientsEventsBehind) {
    ConnectAndLogin(server, *client, "123456");
    QueueReplies(MyId());
    events.Clear();
    // The three replies are still queued and `events` is still registered, so destroying the
    // client must discard them without calling the listener.
    client.reset();  // replaced without a Disconnect, as each new connect attempt does

    auto fresh = boost::make_shared<sfs::SmartFox>(true);
    EventRecorder freshEvents;
    freshEvents.ListenToAll(*fresh);
    ConnectAndLogin(server, *fresh, "123456");

    // Checked after the new client has run its own dispatches, so events that leaked from the old
    // client into them would show up here.
    EXPECT_TRUE(events.Entries().empty());
    EXPECT_EQ(freshEvents.Types(),
              (std::vector<std::string>{*SFSEvent::CONNECTION, *SFSEvent::LOGIN}));
    auto users = server.Server().Users();
    ASSERT_EQ(users.size(), 1u);  // the dropped client's session ended with it
    // Both clients logged in under the same name, so the id is what proves that the remaining
    // session is the new one.
    EXPECT_EQ(users[0].id, fresh->MySelf()->Id());
}

TEST_F(Delivery, AListenerMayDropTheLastReferenceToTheClient) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced by a fresh client" : "dropped");
        client = boost::make_shared<sfs::SmartFox>(false);
        EventRecorder recorder;
        recorder.Listen(*client, SFSEvent::EXTENSION_RESPONSE);
        ConnectAndLogin(server, *client, "123456");
        QueueReplies(MyId());
        // A weak reference can tell whether the client was destroyed without keeping it alive.
        boost::weak_ptr<sfs::SmartFox> old = client;

        // In both rounds the assignment releases the fixture's only reference while ProcessEvents
        // is still on the stack.
        recorder.onEvent = [&](const EventRecorder::Entry&) {
            if (replace) {
                client = boost::make_shared<sfs::SmartFox>(false);
            } else {
                client.reset();
            }
        };
        sfs::SmartFox* raw = client.get();  // no reference of the test's own during the call
        // The client may be gone once this returns, so `raw` must not be used below.
        raw->ProcessEvents();

        EXPECT_TRUE(old.expired());
        // Losing the last owner ends delivery as Disconnect does: "a" was recorded before the
        // handler ran, b and c are never heard.
        EXPECT_EQ(Commands(recorder.Entries()), std::vector<std::string>{"a"});
        ASSERT_TRUE(server.WaitIdle());
        EXPECT_TRUE(server.Server().Users().empty());
        // The replacement was created in the middle of a dispatch of the old client and must still
        // be usable.
        if (replace) {
            ConnectAndLogin(server, *client, "123456");
        }
    }
}

TEST_F(Delivery, AFailingListenerStaysInsideProcessEvents) {
    EventRecorder second, errors;
    second.Listen(*client, SFSEvent::EXTENSION_RESPONSE);
    errors.ListenToLogs(*client, sfs::LogLevel::ERROR);
    ConnectAndLogin(server, *client, "123456");
    // The recorder is called before `second`, so each throw happens while another listener is
    // still waiting for the same event.
    events.onEvent = [](const EventRecorder::Entry& e) {
        if (e.type == *SFSEvent::EXTENSION_RESPONSE) throw std::runtime_error("broken screen");
    };
    QueueReplies(MyId());

    EXPECT_NO_THROW(client->ProcessEvents());
    // The exception stops neither the rest of the current event nor the ones behind it.
    EXPECT_EQ(Commands(second.Entries()), (std::vector<std::string>{"a", "b", "c"}));
    // One error log for each of the three throws, all heard within the same ProcessEvents call.
    ASSERT_EQ(errors.Entries().size(), 3u);
    EXPECT_NE(errors.Entries()[0].params->Get<std::string>("message")->find("broken screen"),
              std::string::npos);
}

TEST_F(Delivery, LogListenersHearTheirLevelAndAbove) {
    // `debug` is the flag given to the client and `level` the lowest level the listener asks for.
    // The other two say what must come through.
    struct Case {
        bool debug;
        sfs::LogLevel level;
        bool hearsDebug;
        bool hearsWarning;
    };
    // A debug line needs both the flag and a DEBUG listener: the second case fails on the flag,
    // the third on the level. A warning does not depend on the flag, and only the ERROR listener
    // misses it.
    for (const Case& c : {Case{true, sfs::LogLevel::DEBUG, true, true},
                          Case{false, sfs::LogLevel::DEBUG, false, true},
                          Case{true, sfs::LogLevel::WARN, false, true},
                          Case{true, sfs::LogLevel::ERROR, false, false}}) {
        SCOPED_TRACE(std::to_string(c.debug) + " " + std::to_string(static_cast<int>(c.level)));
        sfs::SmartFox fox(c.debug);
        EventRecorder logs;
        logs.ListenToLogs(fox, c.level);
        fox.RemoveAllEventListeners();  // log listeners stay

        fox.Send(boost::make_shared<sfs::ExtensionRequest>("load_config"));  // not connected
        fox.Connect(kHost, kPort);
        EXPECT_TRUE(logs.Entries().empty());  // logs wait for ProcessEvents too
        ASSERT_TRUE(server.WaitIdle());
        fox.ProcessEvents();

        bool heardDebug = false, heardWarning = false;
        // Other log lines may occur, so the loop looks for two known messages and counts nothing.
        // The debug text must match in full, the warning only at its start.
        for (const auto& e : logs.Entries()) {
            const std::string& text = *e.params->Get<std::string>("message");
            heardDebug |= e.type == "logDebug" && text == "Connecting to 127.0.0.1:9933";
            heardWarning |= e.type == "logWarn" && text.find("Not connected") == 0;
        }
        EXPECT_EQ(heardDebug, c.hearsDebug);
        EXPECT_EQ(heardWarning, c.hearsWarning);
    }
}

TEST_F(Delivery, LagMonitorReportsTheMeanOfTheLastRoundTrips) {
    ConnectAndLogin(server, *client, "123456");
    // As the steps below show, 4 is the interval in seconds, 4000 on the test clock, and 2 is how
    // many round trips are averaged.
    client->EnableLagMonitor(true, 4, 2);
    const std::vector<std::int64_t> lags = {120, 60, 30};
    // 120 alone, then (120 + 60) / 2 = 90, then (60 + 30) / 2 = 45. If the first were not dropped,
    // the last would be 210 / 3 = 70.
    const std::vector<std::int32_t> reported = {120, 90, 45};  // mean of at most two

    for (std::size_t i = 0; i < lags.size(); ++i) {
        SCOPED_TRACE(i);
        const std::int64_t start = now;
        client->ProcessEvents();  // the ping is due
        // The reply must be in the queue before the clock moves, so that the next ProcessEvents
        // finds it.
        ASSERT_TRUE(server.WaitIdle());
        EXPECT_EQ(server.Requests(sfs::ClientMessage::Kind::PING).size(), i + 1);

        // The pong is already waiting, so the lag is measured up to the moment ProcessEvents
        // handles it: exactly lags[i].
        now = start + lags[i];
        client->ProcessEvents();
        auto pongs = events.Of(SFSEvent::PING_PONG);
        ASSERT_EQ(pongs.size(), i + 1);
        EXPECT_EQ(*pongs.back().params->Get<std::int32_t>("lagValue"), reported[i]);

        // One millisecond short of the interval, so the server's ping count must stay at i + 1.
        now = start + 3999;  // no second ping within the interval
        client->ProcessEvents();
        ASSERT_TRUE(server.WaitIdle());
        EXPECT_EQ(server.Requests(sfs::ClientMessage::Kind::PING).size(), i + 1);
        // Makes the next ping due at once, so the rounds start at 0, 4000 and 8000.
        now = start + 4000;
    }
}

}  // namespace
