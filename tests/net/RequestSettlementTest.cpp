/*
 * Sends Login through the real ServerModel to the simulator and checks what the ways a request can
 * end do to the guard tied to it by settling(). The login helper takes the guard and sends; the
 * callback and the unanswered follow-up write to Screen::events, and settle() steps frames until
 * the request is over, after which events and guard are compared. A canned reply has to be
 * injected before the login meant to receive it.
 */
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "engine/base/WeakRef.h"
#include "net/RequestGuard.h"
#include "net/ServerModel.h"

namespace {

const char* const kUser = "nguoichoi01";
const char* const kPassword = "matkhau0001";

// A screen with one request at a time, as the feature screens keep it.
struct Screen : engine::Ref {
    RequestGuard guard;
    std::vector<std::string> events;
};

class RequestSettlementTest : public ServiceFixture {
protected:
    // Takes the screen's guard and logs in, recording the callback and the unanswered
    // follow-up; the guard is recorded as the callback sees it.
    void login(Screen* screen) {
        // A screen whose guard is still held cannot log in again. The assertion leaves only this
        // helper, so the calling test goes on and fails at its own checks.
        ASSERT_TRUE(screen->guard.take());
        ServerModel::getInstance()->Login(
            ServerModel::ResultWithCodeCallback(screen,
                                                [screen](bool ok, std::string, int) {
                                                    // An entry reads "ok held" if the guard is still
                                                    // taken when the callback runs, so a plain "ok"
                                                    // shows that the release came first.
                                                    screen->events.push_back(
                                                        std::string(ok ? "ok" : "refused") +
                                                        (screen->guard.isHeld() ? " held" : ""));
                                                })
                .settling(screen->guard, [screen] { screen->events.push_back("unanswered"); }),
            kUser, kPassword);
    }

    engine::RefPtr<Screen> screen = engine::RefPtr<Screen>::adopt(new Screen());
};

TEST_F(RequestSettlementTest, EveryEndOfARequestReleasesTheGuardOnce) {
    struct Case {
        const char* what;
        std::string body;
        int httpStatus;
        std::vector<std::string> events;
    } cases[] = {
        {"answered", "", 200, {"ok"}},
        {"refused", R"({"status":0,"message":"x","code":1})", 200, {"refused"}},
        {"failed exchange", R"({"status":1})", 502, {"unanswered"}},
        {"body that is not JSON", "<html>busy</html>", 200, {"unanswered"}},
        {"envelope without a status", R"({"message":"x"})", 200, {"unanswered"}},
        {"empty body", "", 204, {"unanswered"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One screen serves all the cases, so old events must go, and a guard left held by one
        // case makes take() fail in the next.
        screen->events.clear();
        // Only "answered" has an empty body with 200, so nothing is injected and the simulator
        // gives its own answer; the empty 204 still goes in because its status differs.
        if (!c.body.empty() || c.httpStatus != 200) injectReply("Login", c.body, c.httpStatus);
        login(screen.get());
        EXPECT_TRUE(screen->guard.isHeld());
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->events, c.events) << "released before its callback, exactly once";
        EXPECT_FALSE(screen->guard.isHeld()) << "the next tap works";
    }
}

TEST_F(RequestSettlementTest, UnreachableServiceSettlesToo) {
    // TearDown stops the service again, so stop() must accept a second call.
    service().stop();
    login(screen.get());
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->events, std::vector<std::string>{"unanswered"});
    EXPECT_FALSE(screen->guard.isHeld());
}

// A newer call of the same method takes the slot, so the newer callback receives both replies;
// the older screen's callback never runs, and its guard is settled as unanswered.
TEST_F(RequestSettlementTest, ReplacedSlotStillSettlesTheOlderScreen) {
    auto other = engine::RefPtr<Screen>::adopt(new Screen());
    login(screen.get());
    login(other.get());
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->events, std::vector<std::string>{"unanswered"});
    // Neither entry says "held": the first reply already released this guard, and the second finds
    // it released.
    EXPECT_EQ(other->events, (std::vector<std::string>{"ok", "ok"}));
    EXPECT_FALSE(screen->guard.isHeld());
    EXPECT_FALSE(other->guard.isHeld());
}

TEST_F(RequestSettlementTest, ScreenGoneBeforeTheEndIsLeftAlone) {
    Screen* gone = new Screen();
    engine::WeakRef<Screen> watch(gone);
    // A failing reply ends in the unanswered follow-up, which holds a raw pointer to the screen
    // and must not run once the screen is destroyed.
    injectReply("Login", R"({"status":1})", 502);
    login(gone);
    // Drops the reference that came with new; if the request held another, watch would still find
    // the screen.
    gone->release();
    EXPECT_EQ(watch.get(), nullptr) << "the waiting request does not keep the screen";
    ASSERT_TRUE(settle());
}

TEST_F(RequestSettlementTest, UntiedCallbackSettlesNothing) {
    RequestGuard guard;
    ASSERT_TRUE(guard.take());
    bool unanswered = false;
    injectReply("Login", R"({"status":1})", 502);
    // The callback is built without an owner, unlike in login(), which passes the screen first.
    ServerModel::getInstance()->Login(
        ServerModel::ResultWithCodeCallback([](bool, std::string, int) {
        }).settling(guard, [&unanswered] { unanswered = true; }),
        kUser, kPassword);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(guard.isHeld()) << "without an owner the guard's life is unknown";
    EXPECT_FALSE(unanswered);
}

}  // namespace
