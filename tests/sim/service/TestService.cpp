/*
 * Starts a simulator for a test and speaks to it over HTTP as a client would. Both constructors
 * end in startSimulator, which fills in the device key and the virtual clock before starting;
 * get() then carries every call, and login and createAccount are built on it. The outcome of the
 * start is stored, not asserted, so a test must check started() before relying on replies.
 * Failures along the way turn into empty texts or the absent value instead of exceptions.
 */
#include "TestService.h"

#include <gtest/gtest.h>

#include "android/SigningKey.h"
#include "http/HttpCall.h"

TestService::TestService(const std::string& seedText) {
    sim::ServiceSimulator::Options options;
    // With an empty text the options keep their own default seed path.
    if (!seedText.empty()) options.seedPath = seedFolder_.write("seed.json", seedText);
    startSimulator(std::move(options));
}

TestService::TestService(sim::ServiceSimulator::Options options) {
    startSimulator(std::move(options));
}

void TestService::startSimulator(sim::ServiceSimulator::Options options) {
    // A key already set by the test is kept; otherwise the simulator gets the public half of the
    // key that facebookToken and signature sign with, so that what they make is accepted.
    if (options.devicePublicKey.empty()) {
        options.devicePublicKey = android::SigningKey::instance().publicKey();
    }
    // The clock captures a copy of the shared pointer and not this object, so the counter lives as
    // long as the simulator's clock does. advanceClock changes the same counter, and time stands
    // still at 0 until it is called.
    auto now = now_;
    options.clock = [now] {
        return std::chrono::steady_clock::time_point(std::chrono::seconds(now->load()));
    };
    sim_ = std::make_unique<sim::ServiceSimulator>(options);
    started_ = sim_->start();
}

TestService::~TestService() {
    sim_->stop();
}

std::string TestService::encode(const std::string& value) {
    return test_http::encode(value);
}

TestService::Reply TestService::get(const std::string& path, const Params& params) const {
    // "user/login" becomes "/service/user/login", while "/media/a.png" stays as it is. The "?" is
    // added even when there are no parameters. Only values are encoded, so names must be plain.
    std::string target = path.rfind('/', 0) == 0 ? path : "/service/" + path;
    target += "?";
    for (const auto& [name, value] : params) target += name + "=" + encode(value) + "&";
    const test_http::Reply answer = test_http::get(started_.port, target);
    Reply reply;
    reply.httpStatus = static_cast<int>(answer.status);
    reply.body = answer.body;
    // With no answer there is nothing to parse, and json stays null, which intOf and textOf
    // accept.
    if (answer.status != 0) reply.json.Parse(reply.body.c_str(), reply.body.size());
    return reply;
}

std::string TestService::login(const std::string& user, const std::string& password) const {
    Reply r = get("user/login", {{"username", user}, {"password", password}});
    if (!r.json.IsObject() || intOf(r.json, "status") != 1) return {};
    return textOf(r.json, "sessiontoken");
}

std::string TestService::createAccount(const std::string& user, const std::string& password,
                                       const std::string& phone) const {
    // Each step needs something from the one before: the captcha's key finds its answer inside the
    // simulator, both go into the sign-up, and the sign-up's ticket activates the phone number. A
    // refused activation shows as an empty token, as does a refused sign-up.
    Reply captcha = get("captcha/captcha");
    const std::string key = textOf(captcha.json, "key");
    const std::string answer = sim_->captchaAnswer(key).value_or("");
    Reply signup = get("user/signup", {{"username", user},
                                       {"password", password},
                                       {"key", key},
                                       {"captcha", answer},
                                       {"cpcode", "1"}});
    if (intOf(signup.json, "status") != 1) return {};
    Reply active =
        get("user/phonenumber", {{"username", user},
                                 {"phonenumber", phone},
                                 {"activationticket", textOf(signup.json, "activationticket")}});
    return textOf(active.json, "sessiontoken");
}

std::string TestService::facebookToken(const std::string& facebookUserId) {
    return android::SigningKey::instance().facebookToken(facebookUserId);
}

std::string TestService::receipt(const std::string& productId, const std::string& purchaseToken) {
    // A token "t1" gives the order id "GPA.t1", so distinct tokens make distinct orders. Nothing
    // is escaped, so the arguments must not hold quotes or backslashes.
    return R"({"orderId":"GPA.)" + purchaseToken + R"(","productId":")" + productId +
           R"(","purchaseToken":")" + purchaseToken + R"(","purchaseState":0})";
}

std::string TestService::signature(const std::string& text) {
    return android::SigningKey::instance().sign(text);
}

int64_t intOf(const rapidjson::Value& v, const char* key, int64_t absent) {
    // A member of another type, such as the text "5", also gives the absent value, so a test
    // comparing with a number catches a wrong type too.
    if (!v.IsObject() || !v.HasMember(key)) return absent;
    const auto& m = v[key];
    return m.IsInt64() ? m.GetInt64() : absent;
}

std::string textOf(const rapidjson::Value& v, const char* key) {
    // An absent member, one that is not a string and an empty string all give the same empty text.
    if (!v.IsObject() || !v.HasMember(key) || !v[key].IsString()) return {};
    return v[key].GetString();
}
