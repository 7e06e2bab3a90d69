/*
 * Drives a simulated service past its per-minute limits on logins and sign-ups, with limits set
 * low so that a handful of calls reaches them. Each test uses up an allowance, checks that the
 * next call is refused with the expected message and without effect, then moves the service's
 * clock on and checks that the call succeeds. The calls before the refusal are what fill the
 * allowance, so adding or removing one shifts where the limit falls.
 */
#include <gtest/gtest.h>

#include "TestService.h"
#include "service/AccountCalls.h"
#include "service/PasswordHash.h"

namespace {

using sim::AccountCalls;

const char* const kTooManyLogins = "Bạn đăng nhập quá nhiều lần, vui lòng thử lại sau ít phút";
const char* const kTooManySignUps = "Bạn đăng ký quá nhiều tài khoản, vui lòng thử lại sau ít phút";

// Fetches a new captcha on every call and asks the simulator for the answer to its key. If the
// simulator knows no answer, an empty one is sent and the reply shows the outcome.
TestService::Reply signUp(TestService& service, const std::string& name) {
    const std::string key = textOf(service.get("captcha/captcha").json, "key");
    return service.get("user/signup", {{"username", name},
                                       {"password", "matkhau1234"},
                                       {"key", key},
                                       {"captcha", service.sim().captchaAnswer(key).value_or("")}});
}

class ServiceAttemptLimits : public ::testing::Test {
protected:
    static sim::ServiceSimulator::Options limited() {
        sim::ServiceSimulator::Options options;
        options.attemptLimits.loginsPerMinute = 3;
        options.attemptLimits.signUpsPerMinute = 2;
        return options;
    }
    void SetUp() override { ASSERT_TRUE(service.started().ok); }

    TestService service{limited()};
};

// Account and Facebook logins share one allowance per address and minute; beyond it even the
// right password is refused, without hashing it, until the minute is over.
TEST_F(ServiceAttemptLimits, LoginsFromOneAddressAreLimitedPerMinute) {
    // Failed logins count too: the wrong password, the right one and the Facebook login make up
    // the three that `limited()` allows, so the loop below starts with the fourth.
    EXPECT_TRUE(service.login("nguoichoi01", "sai-matkhau").empty());
    EXPECT_FALSE(service.login("nguoichoi01", "matkhau0001").empty());
    auto fb = service.get("user/loginfb",
                          {{"accesstoken", TestService::facebookToken("100000000000004")}});
    EXPECT_EQ(intOf(fb.json, "status"), 1) << fb.body;

    const uint64_t hashes = sim::PasswordHash::verifications();
    for (const char* path : {"user/login", "user/loginfb"}) {
        SCOPED_TRACE(path);
        auto refused = service.get(path, {{"username", "nguoichoi01"},
                                          {"password", "matkhau0001"},
                                          {"accesstoken", TestService::facebookToken("1")}});
        EXPECT_EQ(intOf(refused.json, "status"), 0);
        EXPECT_EQ(intOf(refused.json, "code"), AccountCalls::kCodeTooManyAttempts);
        EXPECT_EQ(textOf(refused.json, "message"), kTooManyLogins);
        EXPECT_FALSE(refused.json.HasMember("sessiontoken"));
    }
    EXPECT_EQ(sim::PasswordHash::verifications(), hashes);

    service.advanceClock(std::chrono::seconds(61));
    EXPECT_FALSE(service.login("nguoichoi01", "matkhau0001").empty());
}

TEST_F(ServiceAttemptLimits, SignUpsFromOneAddressAreLimitedPerMinute) {
    EXPECT_EQ(intOf(signUp(service, "gioihan001").json, "status"), 1);
    EXPECT_EQ(intOf(signUp(service, "gioihan002").json, "status"), 1);
    auto refused = signUp(service, "gioihan003");
    EXPECT_EQ(intOf(refused.json, "status"), 0);
    EXPECT_EQ(textOf(refused.json, "message"), kTooManySignUps);
    // This is the test's first login, well below the limit of three, so the empty result means
    // that the refused sign-up created no account.
    EXPECT_TRUE(service.login("gioihan003", "matkhau1234").empty());

    service.advanceClock(std::chrono::seconds(61));
    EXPECT_EQ(intOf(signUp(service, "gioihan003").json, "status"), 1);
}

}  // namespace
