/*
 * Tests replies queued in the simulator to stand in for a call's normal answer, including
 * malformed bodies, error statuses and replies held back until released. A queued reply is chosen
 * by call name or numeric tag and used up by one matching request, after which the call answers
 * normally. Since a held request blocks its client, those tests send it from a second thread, wait
 * until the simulator counts it as held, and only then act on the service.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestService.h"

namespace {

// Waits for the server's threads, bounded so that a fault fails the test
// instead of hanging it.
bool pollUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        // The condition is tested before the deadline, and the steady clock keeps changes to the
        // system time from shortening or stretching the wait.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

const TestService::Params kVersion = {{"version", "1.33"}, {"typeos", "android"}};
// The same path as `kVersion` is used with these; the `username` parameter is what routes the
// request to the game-server call instead of the version check.
const TestService::Params kGameServer = {{"version", "1.33"}, {"username", "nguoichoi01"}};

TEST(ServiceFaultInjection, RawRepliesReachTheClientAsGivenThenTheCallAnswersNormally) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    // `call` holds either a name or a tag in text form. Among the bodies, 4294967297 is 2^32 + 1,
    // which would look like a valid 1 if cut to 32 bits, and 1.0 is a number that JSON parsing
    // does not store as an integer.
    struct Case {
        const char* what;
        const char* call;
        const char* path;
        TestService::Params params;
        // A `std::string` rather than a pointer, because the garbage case starts with a zero byte:
        // its explicit length of 7 keeps the bytes that a C string would lose.
        std::string body;
        int httpStatus;
    } cases[] = {
        {"not an object", "Login", "user/login", {}, "[1,2,3]", 200},
        {"no status", "1", "user/login", {}, R"({"message":"x"})", 200},
        {"status as text", "CheckAppVersion", "system/version", kVersion, R"({"status":"1"})", 200},
        {"status with a fraction", "23", "system/version", kVersion, R"({"status":1.0})", 200},
        {"status out of range", "GetSmartFoxInfo", "system/version", kGameServer,
         R"({"status":4294967297})", 200},
        {"garbage bytes",
         "GetCaptCha",
         "captcha/captcha",
         {},
         std::string("\0\xff{gar\x01", 7),
         200},
        {"trailing line feed", "LogoutServer", "user/logout", {}, "{\"status\":1}\n", 200},
        {"lines between tokens",
         "75",
         "captcha/captcha",
         {},
         "{\n\"status\":1,\n\"key\":\"k\"\n}",
         200},
        {"empty body", "UpdateBaseUserInfo", "user/getbaseinfo", {}, "", 200},
        {"server error", "ChangeInfo", "user/editinformation", {}, "oops", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim::RawReply raw;
        raw.body = c.body;
        raw.httpStatus = c.httpStatus;
        ASSERT_TRUE(service.sim().injectRawReply(c.call, raw));
        auto faulty = service.get(c.path, c.params);
        EXPECT_EQ(faulty.httpStatus, c.httpStatus);
        EXPECT_EQ(faulty.body, c.body);
        // The same request again shows that the injected reply served once only.
        auto normal = service.get(c.path, c.params);
        EXPECT_EQ(normal.httpStatus, 200);
        // Only the type of `status` is checked, since several cases send no parameters and need
        // not succeed. `IsObject` comes first because looking up a member is valid only on an
        // object.
        EXPECT_TRUE(normal.json.IsObject() && normal.json["status"].IsInt()) << normal.body;
    }
}

TEST(ServiceFaultInjection, TagsTellTheTwoCallsOfOnePathApart) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    sim::RawReply raw;
    raw.body = "game-server fault";
    ASSERT_TRUE(service.sim().injectRawReply("22", raw));
    // This request goes to the other call of the path, so it must leave the queued reply in place
    // for the next line to receive.
    EXPECT_EQ(intOf(service.get("system/version", kVersion).json, "status"), 1);
    EXPECT_EQ(service.get("system/version", kGameServer).body, "game-server fault");
}

TEST(ServiceFaultInjection, QueuedRepliesAnswerInOrderAndAreDroppedByARestart) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    // Injection reports false for a name or a tag that belongs to no call.
    EXPECT_FALSE(service.sim().injectRawReply("NoSuchCall", {}));
    EXPECT_FALSE(service.sim().injectRawReply("76", {}));
    for (const char* body : {"first", "second", "third"}) {
        sim::RawReply raw;
        raw.body = body;
        service.sim().injectRawReply("GetCaptCha", raw);
    }
    EXPECT_EQ(service.get("captcha/captcha").body, "first");
    EXPECT_EQ(service.get("captcha/captcha").body, "second");
    // "third" is still queued here; had it survived the restart, the next request would receive it
    // instead of a normal status of 1.
    ASSERT_TRUE(service.restart());
    EXPECT_EQ(intOf(service.get("captcha/captcha").json, "status"), 1);
}

TEST(ServiceFaultInjection, AHeldReplyWaitsUntilReleasedWithoutBlockingOtherCalls) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    sim::RawReply raw;
    raw.body = R"({"status":1})";
    raw.hold = true;
    service.sim().injectRawReply("CheckAppVersion", raw);

    TestService::Reply held;
    std::thread caller([&] { held = service.get("system/version", kVersion); });
    // Without this wait the login below could finish before the reply is held, and would then
    // prove nothing about blocking.
    ASSERT_TRUE(pollUntil([&] { return service.sim().heldReplyCount() == 1; }));
    // `held` is assigned only when the blocked `get` returns, so its status is still the initial
    // 0.
    EXPECT_EQ(held.httpStatus, 0);
    EXPECT_FALSE(service.login("nguoichoi01", "matkhau0001").empty());

    service.sim().releaseHeldReplies();
    // Joining first makes the caller's write to `held` visible before it is read.
    caller.join();
    EXPECT_EQ(held.httpStatus, 200);
    EXPECT_EQ(held.body, R"({"status":1})");
    EXPECT_EQ(service.sim().heldReplyCount(), 0u);
}

// With one I/O thread, a held reply answered there would stop every other connection: a call
// routed while a test reply is queued goes to the workers, whichever call it is.
TEST(ServiceFaultInjection, AHeldReplyLeavesTheOnlyIoThreadFree) {
    struct Case {
        const char* call;
        const char* path;
        TestService::Params params;
    };
    const Case cases[] = {
        {"GetUserOnline", "user/online", {}},   // answered on the I/O thread otherwise
        {"CheckAppVersion", "system/version", kVersion},
        {"Login", "user/login", {{"username", "nguoichoi01"}, {"password", "matkhau0001"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        sim::ServiceSimulator::Options options;
        options.limits.ioThreads = 1;
        TestService service(options);
        ASSERT_TRUE(service.started().ok);
        sim::RawReply raw;
        raw.body = R"({"status":1,"held":1})";
        raw.hold = true;
        ASSERT_TRUE(service.sim().injectRawReply(c.call, raw));

        TestService::Reply held;
        std::thread caller([&] { held = service.get(c.path, c.params); });
        ASSERT_TRUE(pollUntil([&] { return service.sim().heldReplyCount() == 1; }));
        // In the first case this is the very call being held. Its single queued reply has already
        // been taken, so this second request gets the normal answer.
        EXPECT_EQ(intOf(service.get("user/online").json, "status"), 1);

        service.sim().releaseHeldReplies();
        caller.join();
        EXPECT_EQ(held.body, raw.body);
    }
}

TEST(ServiceFaultInjection, StopAnswersAHeldRequestAndReturns) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    sim::RawReply raw;
    raw.body = R"({"status":1})";
    raw.hold = true;
    service.sim().injectRawReply("Login", raw);

    TestService::Reply held;
    std::thread caller([&] { held = service.get("user/login"); });
    ASSERT_TRUE(pollUntil([&] { return service.sim().heldReplyCount() == 1; }));
    // Nothing releases the reply in this test, so `stop` itself has to end the wait; otherwise the
    // join below would never return.
    service.sim().stop();
    caller.join();
    // What the client receives on a stop is left open, except that it must not be the held body.
    EXPECT_NE(held.body, raw.body);
    EXPECT_FALSE(service.sim().running());
}

}  // namespace
