/*
 * Logs in through a TestService and watches PasswordHash to see how many hashes a refused login
 * costs and whom a slow one holds up. One test compares the verification count around each
 * refusal. The other parks a login inside its hash by means of a hook and makes further calls
 * meanwhile. Count and hook belong to PasswordHash itself, not to a service object, so the test
 * that sets the hook also takes it away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "TestService.h"
#include "service/PasswordHash.h"

namespace {

using sim::PasswordHash;

// Every refused login costs one hash, whether the name exists or not, and all refusals read alike.
TEST(ServicePasswordHashing, AnUnknownNameIsHashedLikeAWrongPassword) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    struct Case {
        const char* what;
        const char* user;
        const char* password;
    } cases[] = {
        {"wrong password", "nguoichoi01", "matkhau9999"},
        {"unknown name", "khongtontai99", "matkhau9999"},
        {"a Facebook account has no password", "fb_nguoichoi", "matkhau9999"},
        {"an empty password of an unknown name", "khongtontai98", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases have already raised the count, so only the difference around this one call
        // tells what it cost.
        const uint64_t before = PasswordHash::verifications();
        auto reply = service.get("user/login", {{"username", c.user}, {"password", c.password}});
        EXPECT_EQ(PasswordHash::verifications() - before, 1u);
        EXPECT_EQ(intOf(reply.json, "status"), 0);
        EXPECT_EQ(textOf(reply.json, "message"), "Tên đăng nhập hoặc mật khẩu không đúng");
    }
}

// A login held in the middle of its hash keeps no other call waiting, other logins included.
TEST(ServicePasswordHashing, ASlowLoginStallsNoOtherCall) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    const std::string other = service.login("daigia888", "daigia8888");
    ASSERT_FALSE(other.empty());

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool release = false;
    // The hook runs for every verification, but exchange gives true to its first caller alone.
    // That login is held, and the later one of daigia888 passes straight through.
    std::atomic<bool> first{true};
    PasswordHash::setBeforeVerifyForTesting([&] {
        if (!first.exchange(false)) return;
        std::unique_lock<std::mutex> lock(mutex);
        held = true;
        changed.notify_all();
        // Waiting gives up the mutex, which lets the test thread see `held` and later set
        // `release`. The bound ends the wait even if the test never gets that far.
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
    });
    std::string slowToken;
    std::thread slow([&] { slowToken = service.login("nguoichoi01", "matkhau0001"); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The other calls may start only once the slow login is inside its hash; made earlier,
        // they would prove nothing about waiting.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return held; }));
    }

    EXPECT_EQ(
        intOf(service.get("user/getbaseinfo", {{"username", "daigia888"}, {"sessiontoken", other}})
                  .json,
              "status"),
        1);
    EXPECT_EQ(intOf(service.get("captcha/captcha").json, "status"), 1);
    EXPECT_FALSE(service.login("daigia888", "daigia8888").empty());
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(slowToken.empty()) << "the first login is still held";
        release = true;
    }
    changed.notify_all();
    // The join comes before slowToken is read again, as the other thread writes it.
    slow.join();
    // The hook refers to locals of this test, so it must be gone before they are.
    PasswordHash::setBeforeVerifyForTesting(nullptr);
    EXPECT_FALSE(slowToken.empty());
}

}  // namespace
