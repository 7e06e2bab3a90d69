/*
 * Sends service calls through ServerModel and checks what comes back to the screen: whether the
 * callback runs, with which values, and whether the blocker and the connection dialog are up. Most
 * tests inject a reply first, then log in, then step the engine until the reply has been handled.
 * A service name has one callback slot, tied to an owner, while the blocker counts the calls that
 * are out. Callbacks here often capture test locals by reference, so a test has to finish its
 * calls before it returns.
 */
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Director.h"
#include "engine/testing/WidgetHelpers.h"
#include "framework/popups/ConfirmPopup.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/CoreAPIRequest.h"
#include "net/ServerModel.h"
#include "net/ServerMsg.h"
#include "util/JsonReader.h"

namespace {

const char* const kUser = "nguoichoi01";
const char* const kPassword = "matkhau0001";

// Packs the three callback arguments into one comparable text. A refusal "Sai" with code 7 gives
// "false|Sai|7"; a successful login, with an empty message and code -1, gives "true||-1".
std::string outcome(bool ok, const std::string& message, int code) {
    return std::string(ok ? "true" : "false") + "|" + message + "|" + std::to_string(code);
}

// A popup instance may exist without being shown; it counts as up only while it has a parent in
// the scene.
bool dialogUp() {
    ConfirmPopup* popup = ConfirmPopup::existingInstance();
    return popup && popup->getParent();
}

class DispatchTest : public ServiceFixture {
protected:
    // Login, recording each callback's outcome.
    void login(std::vector<std::string>& outcomes, const std::string& password = kPassword) {
        // The vector is captured by reference, so it must outlive the reply. The fixture's guard
        // is the owner that keeps the callback valid.
        ServerModel::getInstance()->Login(
            {guard, [&outcomes](bool ok, std::string message,
                                int code) { outcomes.push_back(outcome(ok, message, code)); }},
            kUser, password);
    }
};

TEST_F(DispatchTest, EnvelopeDecidesWhetherTheCallbackRuns) {
    const std::string refused = R"({"status":0,"message":"Sai mật khẩu","code":1001})";
    struct Case {
        const char* what;
        std::string body;
        // Empty means the callback must not run at all. A refusal without a code is expected to
        // report 0, as in the zero byte case.
        std::vector<std::string> outcomes;
    } cases[] = {
        {"not JSON", "<html>busy</html>", {}},
        {"not an object", "[1,2,3]", {}},
        {"no status", R"({"message":"x","code":3})", {}},
        {"status as text", R"({"status":"0","message":"x"})", {}},
        {"status with a fraction", R"({"status":0.0,"message":"x"})", {}},
        {"status beyond 32 bits", R"({"status":4294967296,"message":"x"})", {}},
        {"empty body", "", {}},
        {"refusal with a message", refused, {"false|Sai mật khẩu|1001"}},
        {"refusal ending in a line feed", refused + "\r\n", {"false|Sai mật khẩu|1001"}},
        {"refusal spread over lines",
         "{\n\t\"status\" : 0,\n\t\"message\" : \"Sai\",\n\t\"code\" : 7\n}\n",
         {"false|Sai|7"}},
        {"raw line feed inside the message",
         "{\"status\":0,\"message\":\"a\nb\",\"code\":2}",
         {"false|a\nb|2"}},
        {"nesting deep enough to overflow a recursive parser", std::string(100000, '['), {}},
        {"zero byte ends the reply",
         std::string(R"({"status":0,"message":"m"})") + '\0' + "junk",
         {"false|m|0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Injected before the call is sent, so that this login gets the case's body rather than
        // the service's usual answer.
        injectReply("Login", c.body);
        std::vector<std::string> outcomes;
        login(outcomes);
        // Checked before the engine steps: the blocker goes up with the send, not with the reply.
        EXPECT_TRUE(blockerUp());
        ASSERT_TRUE(settle());
        EXPECT_EQ(outcomes, c.outcomes);
        // Even a reply that reaches no callback has to give back its one show of the blocker; a
        // count left over would keep the next call's blocker up.
        EXPECT_EQ(blockerExtraShows(), 0);
        EXPECT_FALSE(dialogUp());
    }
}

TEST_F(DispatchTest, BlockerStaysUpWhileAnyCallIsOut) {
    std::vector<std::string> outcomes;
    // Two different services, so each call keeps its own callback and both are answered.
    ServerModel::getInstance()->CheckAppVersion(
        {guard, [&](ServerMsg*) { outcomes.push_back("version"); }}, "1.33", "android");
    login(outcomes);
    EXPECT_TRUE(blockerUp());
    // The first call's show is the blocker itself and the second is the extra one, so two calls
    // out give 1.
    EXPECT_EQ(blockerExtraShows(), 1);

    // Stops after exactly one answer, the only moment at which one call is done and the other
    // still out.
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() == 1; }));
    EXPECT_TRUE(blockerUp()) << "the login is still out";
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() == 2; }));
    EXPECT_FALSE(blockerUp());
    EXPECT_EQ(blockerExtraShows(), 0);
}

TEST_F(DispatchTest, CallbackThatSendsAnotherCallKeepsTheBlockerUp) {
    ServerModel* server = ServerModel::getInstance();
    std::vector<std::string> seen;
    server->CheckAppVersion({guard,
                             [&](ServerMsg* result) {
                                 seen.push_back(result->success ? "version ok" : "version no");
                                 // The version call has been answered, yet its hide must not have
                                 // taken effect while its callback runs. The login below then adds
                                 // its own show, so there is no gap between the two calls.
                                 EXPECT_TRUE(blockerUp());
                                 // The login screen's next step, from inside the callback.
                                 login(seen);
                             }},
                            "1.33", "android");
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 1; }));
    EXPECT_TRUE(blockerUp()) << "the login sent from the callback is out";
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 2; }));
    // The same vector serves both calls: entry 0 is the version result and entry 1 is the login
    // sent from the callback.
    EXPECT_EQ(seen[1], "true||-1");
    EXPECT_FALSE(blockerUp());
    EXPECT_EQ(blockerExtraShows(), 0);
}

TEST_F(DispatchTest, CallbackMayRepeatItsOwnCall) {
    std::vector<std::string> outcomes;
    int calls = 0;
    // A named std::function lets the callback send the same call again. It is captured by
    // reference, so it must stay alive until both replies are in.
    std::function<void()> again = [&] {
        ServerModel::getInstance()->Login({guard,
                                           [&](bool ok, std::string message, int code) {
                                               outcomes.push_back(outcome(ok, message, code));
                                               // Only the first answer repeats the call, which
                                               // gives two logins in total. The slot is overwritten
                                               // while its callback is running, so the running
                                               // callback must not depend on the slot's copy.
                                               if (++calls == 1) again();  // replaces this slot
                                           }},
                                          kUser, "wrong-password");
    };
    again();
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() == 2; }));
    ASSERT_TRUE(settle());
    // Both logins use the same wrong password, so the second answer must match the first in
    // message and code too.
    EXPECT_EQ(outcomes[0], outcomes[1]);
    EXPECT_EQ(blockerExtraShows(), 0);
}

TEST_F(DispatchTest, NewestCallbackAnswersEveryPendingReply) {
    std::vector<std::string> first, second;
    login(first, "wrong-password");
    // Takes over the Login slot while the first request is still out. Both replies then go to this
    // callback, in the order sent: the refusal of the wrong password, then the success.
    login(second);
    ASSERT_TRUE(stepUntil([&] { return second.size() == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(first.empty());
    // rfind with position 0 is a prefix test: the refusal's wording and code are left open.
    EXPECT_EQ(second[0].rfind("false|", 0), 0u) << second[0];
    EXPECT_EQ(second[1], "true||-1");
    EXPECT_EQ(blockerExtraShows(), 0);
}

TEST_F(DispatchTest, FailedExchangeOnlyClosesTheBlocker) {
    for (int status : {500, 404, 302}) {
        SCOPED_TRACE(status);
        // The body is a well-formed refusal that would reach the callback with status 200, so only
        // the HTTP status can be what keeps it away.
        injectReply("Login", R"({"status":0,"message":"x","code":1})", status);
        std::vector<std::string> outcomes;
        login(outcomes);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(outcomes.empty());
        EXPECT_EQ(blockerExtraShows(), 0);
        EXPECT_FALSE(dialogUp());
    }
    // The service stays usable afterwards.
    std::vector<std::string> outcomes;
    // Nothing is injected for this login, so the service gives its usual answer.
    login(outcomes);
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes[0], "true||-1");
}

TEST_F(DispatchTest, AReplyOverTheSizeCapIsAFailedExchange) {
    // A refusal padded to `size` bytes.
    auto refusalOf = [](size_t size) {
        // The head is 32 bytes and the tail 2, so the filler is size - 34 bytes. A size below 34
        // would wrap around, as size_t has no negative values.
        const std::string head = R"({"status":0,"code":1,"message":")";
        const std::string tail = "\"}";
        return head + std::string(size - head.size() - tail.size(), 'x') + tail;
    };
    struct Case {
        size_t size;
        // The cap is inclusive: a reply of exactly kMaxBytes is still answered, and one byte more
        // is not.
        bool answered;
    } cases[] = {{JsonReader::kMaxBytes, true}, {JsonReader::kMaxBytes + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        injectReply("Login", refusalOf(c.size), 200);
        std::vector<std::string> outcomes;
        login(outcomes);
        ASSERT_TRUE(settle());
        EXPECT_EQ(c.answered ? 1u : 0u, outcomes.size());
        EXPECT_EQ(blockerExtraShows(), 0);
    }
}

TEST_F(DispatchTest, UnreachableServiceOnlyClosesTheBlocker) {
    // Stopped before the login is sent, so the exchange fails without any HTTP reply, unlike the
    // status cases above.
    service().stop();
    std::vector<std::string> outcomes;
    login(outcomes);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(blockerExtraShows(), 0);
    EXPECT_FALSE(dialogUp());
}

// A request sent without the blocker owes no hide: its reply or failure leaves the blocker of
// another call that is still out where it is.
TEST_F(DispatchTest, CallWithoutBlockerNeverClosesAnotherCallsBlocker) {
    // 200 ends in the reply handler and 500 in the error handler, so both ways of finishing are
    // covered.
    for (int status : {200, 500}) {
        SCOPED_TRACE(status);
        injectReply("LogoutServer", "{}", status);
        bool done = false;
        bool blockerDuringCompletion = false;
        CoreAPIRequest* quiet = CoreAPIRequest::create("24", "user/logout", {});
        ASSERT_NE(quiet, nullptr);
        // Wraps ServerModel's own handlers so that the blocker is read right after they return.
        // Read later, it might already have been closed by the login's own reply.
        quiet->setCallback(
            [&](CoreAPIRequest* r, const char* text) {
                ServerModel::getInstance()->onCoreAPIRequestStringCallback(r, text);
                blockerDuringCompletion = blockerUp();
                done = true;
            },
            [&](CoreAPIRequest* r) {
                ServerModel::getInstance()->onCoreAPIRequestErrorCallback(r);
                blockerDuringCompletion = blockerUp();
                done = true;
            });
        // The argument asks for no blocker, as the next check confirms.
        quiet->doRightNow(false);
        EXPECT_FALSE(blockerUp());
        std::vector<std::string> outcomes;
        login(outcomes);  // queued behind the quiet request
        ASSERT_TRUE(stepUntil([&] { return done; }));
        // The login was still waiting at that moment, so the blocker had to be up; it comes down
        // once the login is answered.
        EXPECT_TRUE(blockerDuringCompletion);
        ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
        EXPECT_FALSE(blockerUp());
        EXPECT_EQ(blockerExtraShows(), 0);
    }
}

TEST_F(DispatchTest, ReplyWithoutRequestOrTextShowsTheConnectionDialog) {
    ServerModel* server = ServerModel::getInstance();
    // With no request there is no call to match the text to, so even a valid envelope ends in the
    // dialog. A failed exchange, in contrast, shows none.
    server->onCoreAPIRequestStringCallback(nullptr, "{\"status\":1}");
    ASSERT_TRUE(dialogUp());
    EXPECT_EQ(engine::testing::visibleTexts(ConfirmPopup::existingInstance()),
              (std::vector<std::string>{"Thông báo", "Không thể kết nối đến server", "Đóng"}));
}

// A screen that goes away while its call is out: the slot holds it weakly, so it is freed at
// once, and the reply calls nothing (under the address sanitizer a call into the freed screen
// would fail loudly).
TEST_F(DispatchTest, LateReplyNeverCallsIntoADestroyedScreen) {
    // A minimal reference-counted owner. Each one starts with the reference from new, which the
    // test itself gives back with release.
    struct Screen : engine::Node {
        std::vector<std::string> outcomes;
    };
    auto* live = new Screen();
    auto* gone = new Screen();
    // Watches the object without holding it, so it can tell whether release really freed the
    // screen.
    engine::WeakRef<Screen> goneWatch(gone);
    ServerModel* server = ServerModel::getInstance();
    // The control case: this owner stays alive, so its answer proves that replies were delivered
    // while the other screen got none.
    server->CheckAppVersion({live, [live](ServerMsg*) { live->outcomes.push_back("version"); }},
                            "1.33", "android");
    server->Login(
        {gone, [gone](bool ok, std::string message,
                      int code) { gone->outcomes.push_back(outcome(ok, message, code)); }},
        kUser, kPassword);
    // Gives up the test's only reference while the login is out. The callback still holds the raw
    // pointer, which is why it must not run after this.
    gone->release();
    EXPECT_EQ(goneWatch.get(), nullptr) << "the waiting call does not keep the screen";
    ASSERT_TRUE(settle());
    EXPECT_EQ(live->outcomes, std::vector<std::string>{"version"});
    live->release();
    EXPECT_EQ(blockerExtraShows(), 0);
    // The reply still did its own work.
    EXPECT_EQ(UserModel::Instance()->getUserInfo()->userName, kUser);
}

// The screen is closed and built again before the reply comes: the new screen is another object
// (it may even stand at the old one's address), so the old call's reply reaches neither.
TEST_F(DispatchTest, LateReplyReachesNoScreenBuiltAgainInPlaceOfTheClosedOne) {
    struct Screen : engine::Node {
        std::vector<std::string> outcomes;
    };
    // Kept outside the screens, so a callback run for the closed screen would be recorded here
    // without touching freed memory.
    std::vector<std::string> reached;
    auto* first = new Screen();
    ServerModel* server = ServerModel::getInstance();
    server->Login(
        {first, [&reached](bool ok, std::string message,
                           int code) { reached.push_back("first " + outcome(ok, message, code)); }},
        kUser, kPassword);
    first->release();
    auto* again = new Screen();
    // The old login's reply is handled while the new screen already exists, which is the moment it
    // could be taken for the old one.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(again->outcomes.empty());

    // Fills the same Login slot with the new owner, to show that a dead owner does not leave the
    // slot unusable.
    server->Login(
        {again, [again](bool ok, std::string message,
                        int code) { again->outcomes.push_back(outcome(ok, message, code)); }},
        kUser, kPassword);
    ASSERT_TRUE(settle());
    EXPECT_EQ(again->outcomes.size(), 1u) << "its own call is answered as before";
    EXPECT_TRUE(reached.empty());
    again->release();
    EXPECT_EQ(blockerExtraShows(), 0);
}

TEST_F(DispatchTest, NoUrlQueryPasswordOrTokenReachesTheLog) {
    std::vector<std::string> lines;
    // The sink writes to a local vector, so it is taken out again before the lines are checked and
    // the vector goes away.
    engine::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    std::vector<std::string> outcomes;
    login(outcomes);
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    // The token comes from the service's login reply, so it can be read only after that login has
    // succeeded. An empty one would be found in every line, hence the assert below.
    const std::string token = UserModel::Instance()->getUserInfo()->sessionToken;
    ASSERT_FALSE(token.empty());

    // Three kinds of failure follow, since each may be logged differently: an HTTP error status, a
    // cut-off JSON text with status 200, and a service that cannot be reached.
    injectReply("ChangePassword", "oops", 500);
    ServerModel::getInstance()->ChangePassword({guard, [](bool, std::string, int) {}},
                                               "matkhau-moi-1", kPassword);
    injectReply("Login", "{\"status\":", 200);
    login(outcomes);
    ASSERT_TRUE(settle());
    service().stop();
    login(outcomes, "matkhau-khac-2");
    ASSERT_TRUE(settle());
    engine::Log::setSink(nullptr);

    // Without at least one line, the loop below would pass without having checked anything.
    EXPECT_FALSE(lines.empty()) << "the failed exchanges are reported";
    for (const std::string& line : lines) {
        // The parameter names are searched for as well as the values: a logged query would show
        // "password=" even where encoding had changed the value behind it.
        for (const std::string& secret :
             {std::string(kPassword), std::string("matkhau-moi-1"), std::string("matkhau-khac-2"),
              token, std::string("password="), std::string("sessiontoken="),
              std::string("username=")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
