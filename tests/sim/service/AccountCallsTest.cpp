/*
 * Drives the service's account calls over HTTP: login, logout, registration, phone activation,
 * Facebook login, and changes of password and personal data. A test usually obtains a token or
 * ticket from one reply and passes it to the next call, then checks the status, code or message
 * and what the account looks like afterwards. Some checks go straight to the simulator, for the
 * captcha's answer and for whether a session holds for a user id. Time passes only through
 * advanceClock where expiry is tested, so no test has to wait.
 */
#include <gtest/gtest.h>

#include <regex>

#include "TestService.h"
#include "android/SigningKey.h"
#include "service/AccountCalls.h"

using sim::AccountCalls;

namespace {

const char* const kSeedFacebookUser = "100000000000004";  // the seed's Facebook account

// regex_match needs the whole text to fit, so a longer token, a shorter one or one with capital
// letters fails.
bool isSessionToken(const std::string& token) {
    return std::regex_match(token, std::regex("[0-9a-f]{32}"));
}

class ServiceAccountCallsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against a
    // service that did not start.
    void SetUp() override { ASSERT_TRUE(service.started().ok) << service.started().error; }

    // The name and the token are separate arguments so that a test can pair a token with an
    // account it does not belong to.
    TestService::Reply baseInfo(const std::string& user, const std::string& token) {
        return service.get("user/getbaseinfo", {{"username", user}, {"sessiontoken", token}});
    }

    // The framework builds a new fixture object for each test, so changed passwords, new accounts
    // and a moved clock do not reach the next test.
    TestService service;
};

TEST_F(ServiceAccountCallsTest, LoginOpensASessionThatTheSessionCallsAndTheGamePeerAccept) {
    auto reply = service.get("user/login", {{"username", "nguoichoi01"},
                                            {"password", "matkhau0001"},
                                            {"deviceid", "abc"},
                                            {"os", "android"}});
    // Stops the test on a refusal, because the lines below read userinfo, which a refused login
    // need not contain.
    ASSERT_EQ(intOf(reply.json, "status"), 1) << reply.body;
    const std::string token = textOf(reply.json, "sessiontoken");
    EXPECT_TRUE(isSessionToken(token)) << token;
    const auto& info = reply.json["userinfo"];
    EXPECT_EQ(intOf(info, "userid"), 100001);
    EXPECT_EQ(textOf(info, "displayname"), "Người Chơi Một");
    EXPECT_EQ(intOf(info, "coin"), 1500000);

    auto base = baseInfo("nguoichoi01", token);
    EXPECT_EQ(intOf(base.json, "status"), 1);
    EXPECT_EQ(intOf(base.json, "coin"), 1500000);
    EXPECT_EQ(intOf(base.json, "viplevel"), 1);

    auto push = service.get("msg/apple", {{"username", "nguoichoi01"},
                                          {"sessiontoken", token},
                                          {"devicetoken", "push-1"},
                                          {"devicetype", "android"},
                                          {"version", "1.33"}});
    EXPECT_EQ(intOf(push.json, "status"), 1);

    // The check by user id sees the session that the HTTP login opened, and the token holds for
    // its own account only: the same token with id 100002 is refused.
    EXPECT_TRUE(service.sim().checkSession(100001, token));
    EXPECT_FALSE(service.sim().checkSession(100002, token));
}

// The first three rows share one code, so a reply does not tell an unknown name from a wrong
// password. The last row has the right password but a phone activation still to do, which gets a
// code of its own and still no session.
TEST_F(ServiceAccountCallsTest, LoginRefusals) {
    struct Case {
        const char* user;
        const char* password;
        int code;
    } cases[] = {
        {"nguoichoi01", "matkhau0002", AccountCalls::kCodeWrongLogin},
        {"khongtontai", "matkhau0001", AccountCalls::kCodeWrongLogin},
        {"fb_nguoichoi", "", AccountCalls::kCodeWrongLogin},  // no password at all
        {"choimoi2024", "choimoi2024", AccountCalls::kCodeNeedsPhone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        auto reply = service.get("user/login", {{"username", c.user}, {"password", c.password}});
        EXPECT_EQ(intOf(reply.json, "status"), 0);
        EXPECT_EQ(intOf(reply.json, "code"), c.code);
        EXPECT_FALSE(textOf(reply.json, "message").empty());
        EXPECT_FALSE(reply.json.HasMember("sessiontoken"));
    }
}

// Letter case is ignored for the name and counts for the password: "NguoiChoi01" gets in,
// "MATKHAU0001" does not.
TEST_F(ServiceAccountCallsTest, UserNamesMatchInAnyLetterCase) {
    EXPECT_FALSE(service.login("NguoiChoi01", "matkhau0001").empty());
    EXPECT_TRUE(service.login("nguoichoi01", "MATKHAU0001").empty());
}

TEST_F(ServiceAccountCallsTest, WrongTokenIsRefusedByEverySessionCall) {
    const std::string token = service.login("nguoichoi01", "matkhau0001");
    ASSERT_FALSE(token.empty());
    std::string wrong = token;
    // Changes one character and keeps the length and the hex alphabet: a leading "a" becomes "b",
    // and anything else becomes "a". The token is then refused for its value and not for its form.
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    struct Case {
        const char* path;
        TestService::Params params;
        // True where the session code is checked as well; for the other calls the test looks at
        // the status and message alone.
        bool readsCode;
    } cases[] = {
        {"user/changepassword",
         {{"sessiontoken", wrong}, {"oldpassword", "matkhau0001"}, {"password", "matkhau0009"}},
         true},
        {"user/editinformation",
         {{"sessiontoken", wrong},
          {"displayname", "X"},
          {"email", "a@b"},
          {"phonenumber", "0912345678"}},
         true},
        {"msg/apple", {{"username", "nguoichoi01"}, {"sessiontoken", wrong}}, false},
        {"user/getbaseinfo", {{"username", "nguoichoi01"}, {"sessiontoken", wrong}}, false},
        // the right token under another account's name
        {"user/getbaseinfo", {{"username", "daigia888"}, {"sessiontoken", token}}, false},
        {"user/logout", {{"username", "nguoichoi01"}, {"sessiontoken", ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto reply = service.get(c.path, c.params);
        EXPECT_EQ(intOf(reply.json, "status"), 0) << reply.body;
        EXPECT_FALSE(textOf(reply.json, "message").empty());
        if (c.readsCode) {
            EXPECT_EQ(intOf(reply.json, "code"), AccountCalls::kCodeSession);
        }
    }
    // The refused calls, including the logout and the one under another account's name, left the
    // real session open.
    EXPECT_EQ(intOf(baseInfo("nguoichoi01", token).json, "status"), 1);
}

// The limit runs from the last use and not from the login. The second check comes 40 hours after
// the login but 20 after the previous use, so it passes; the third comes 24 hours and one second
// after a use and fails.
TEST_F(ServiceAccountCallsTest, SessionsExpireAfterADayWithoutUse) {
    const std::string token = service.login("nguoichoi01", "matkhau0001");
    service.advanceClock(std::chrono::hours(20));
    EXPECT_EQ(intOf(baseInfo("nguoichoi01", token).json, "status"), 1);  // use keeps it alive
    service.advanceClock(std::chrono::hours(20));
    EXPECT_EQ(intOf(baseInfo("nguoichoi01", token).json, "status"), 1);
    service.advanceClock(std::chrono::hours(24) + std::chrono::seconds(1));
    EXPECT_EQ(intOf(baseInfo("nguoichoi01", token).json, "status"), 0);
    EXPECT_FALSE(service.sim().checkSession(100001, token));
}

// The session ends for the HTTP calls and for the check by user id alike. Logging out again with
// the same token is refused, since there is no session left to end.
TEST_F(ServiceAccountCallsTest, LogoutEndsTheSession) {
    const std::string token = service.login("nguoichoi01", "matkhau0001");
    auto out = service.get("user/logout", {{"username", "nguoichoi01"}, {"sessiontoken", token}});
    EXPECT_EQ(intOf(out.json, "status"), 1);
    EXPECT_EQ(intOf(baseInfo("nguoichoi01", token).json, "status"), 0);
    EXPECT_FALSE(service.sim().checkSession(100001, token));
    out = service.get("user/logout", {{"username", "nguoichoi01"}, {"sessiontoken", token}});
    EXPECT_EQ(intOf(out.json, "status"), 0);
}

// An account has one session at a time: the second login is accepted with the right password,
// gives a different token and makes the first one useless.
TEST_F(ServiceAccountCallsTest, ANewLoginReplacesTheEarlierSession) {
    const std::string first = service.login("nguoichoi01", "matkhau0001");
    const std::string second = service.login("nguoichoi01", "matkhau0001");
    EXPECT_NE(first, second);
    EXPECT_FALSE(service.sim().checkSession(100001, first));
    EXPECT_TRUE(service.sim().checkSession(100001, second));
}

TEST_F(ServiceAccountCallsTest, RegistrationNeedsActivationBeforeLogin) {
    auto captcha = service.get("captcha/captcha");
    const std::string key = textOf(captcha.json, "key");
    // The answer comes from the simulator by the captcha's key, since the test needs it to
    // register as a user would.
    const auto answer = service.sim().captchaAnswer(key);
    ASSERT_TRUE(answer.has_value());
    auto signup = service.get("user/signup", {{"username", "nguoimoi01"},
                                              {"password", "matkhau1234"},
                                              {"key", key},
                                              {"captcha", *answer},
                                              {"cpcode", "1"}});
    ASSERT_EQ(intOf(signup.json, "status"), 1) << signup.body;
    const int64_t id = intOf(signup.json, "userid");
    // 100004 is the seed's Facebook account, and new accounts get ids above it.
    EXPECT_GT(id, 100004);

    EXPECT_FALSE(textOf(signup.json, "activationticket").empty());

    // A later login asks for the phone again with a ticket of its own, which replaces the first.
    auto login =
        service.get("user/login", {{"username", "nguoimoi01"}, {"password", "matkhau1234"}});
    EXPECT_EQ(intOf(login.json, "code"), AccountCalls::kCodeNeedsPhone);
    const std::string ticket = textOf(login.json, "activationticket");
    EXPECT_FALSE(ticket.empty());
    EXPECT_NE(ticket, textOf(signup.json, "activationticket"));

    // Sends the ticket of the login, the one that now counts. Success opens a session at once, so
    // the reply carries a token and the user's data without another login.
    auto active = service.get(
        "user/phonenumber",
        {{"username", "nguoimoi01"}, {"phonenumber", "0911222333"}, {"activationticket", ticket}});
    ASSERT_EQ(intOf(active.json, "status"), 1) << active.body;
    EXPECT_TRUE(isSessionToken(textOf(active.json, "sessiontoken")));
    EXPECT_EQ(intOf(active.json["userinfo"], "userid"), id);
    EXPECT_EQ(textOf(active.json["userinfo"], "phonenumber"), "0911222333");
    EXPECT_EQ(intOf(active.json["userinfo"], "coin"), 50000);  // the seed's starting coins
    EXPECT_TRUE(service.sim().checkSession(id, textOf(active.json, "sessiontoken")));

    // With the phone number stored, a plain login now gives a token where it asked for the phone
    // before.
    EXPECT_FALSE(service.login("nguoimoi01", "matkhau1234").empty());
}

TEST_F(ServiceAccountCallsTest, RegistrationRefusals) {
    struct Case {
        const char* what;
        const char* user;
        const char* password;
        // How the captcha is treated before the sign-up: answered rightly, answered wrongly, used
        // once already, or left until it is too old. The last three all lead to the same message.
        enum { kRight, kWrong, kReused, kExpired } captcha;
        const char* message;
    } cases[] = {
        {"wrong captcha", "nguoimoi02", "matkhau1234", Case::kWrong, "Mã xác nhận không đúng"},
        {"captcha used once", "nguoimoi03", "matkhau1234", Case::kReused, "Mã xác nhận không đúng"},
        {"captcha too old", "nguoimoi04", "matkhau1234", Case::kExpired, "Mã xác nhận không đúng"},
        {"short name", "ngan", "matkhau1234", Case::kRight, "Tên phải từ 8 đến 16 ký tự"},
        {"long name", "tenquadaiquadai_17", "matkhau1234", Case::kRight,
         "Tên phải từ 8 đến 16 ký tự"},
        {"letters", "nguoi moi&05", "matkhau1234", Case::kRight,
         "Tên chỉ gồm chữ cái không dấu, chữ số và dấu gạch dưới"},
        {"short password", "nguoimoi06", "ngan", Case::kRight, "Mật khẩu phải từ 8 đến 16 ký tự"},
        {"taken name", "NGUOICHOI01", "matkhau1234", Case::kRight, "Tên tài khoản đã tồn tại"},
    };
    // A new captcha for each row, because an attempt uses one up. The rows with a right answer can
    // then fail on the name or password alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key = textOf(service.get("captcha/captcha").json, "key");
        // Without an answer the text is empty and the row fails on its message, where reading an
        // empty optional would be undefined.
        std::string answer = service.sim().captchaAnswer(key).value_or("");
        // "0000" is wrong unless it happens to be the real answer, in which case "1111" is sent.
        if (c.captcha == Case::kWrong) answer = answer == "0000" ? "1111" : "0000";
        if (c.captcha == Case::kReused) {
            // This attempt cannot make an account, as "x" is shorter than 8 characters, yet it
            // uses the captcha up. The real attempt below then fails although its answer is right.
            service.get("user/signup", {{"username", "x"}, {"key", key}, {"captcha", answer}});
        }
        // The clock stays moved for the rows after this one, which does no harm because they fetch
        // their captcha later.
        if (c.captcha == Case::kExpired) service.advanceClock(std::chrono::minutes(6));
        auto reply = service.get(
            "user/signup",
            {{"username", c.user}, {"password", c.password}, {"key", key}, {"captcha", answer}});
        EXPECT_EQ(intOf(reply.json, "status"), 0);
        EXPECT_EQ(textOf(reply.json, "message"), c.message);
    }
}

// Follows one pending activation through its life: it does not exist before a login with the
// password, survives refused attempts, and is gone after the first success.
TEST_F(ServiceAccountCallsTest, PhoneActivationNeedsAProvenAccount) {
    auto activate = [&](const char* user, const char* phone, const std::string& ticket) {
        return service.get(
            "user/phonenumber",
            {{"username", user}, {"phonenumber", phone}, {"activationticket", ticket}});
    };
    // Seeded with a phone number: nothing pending, so no session by name alone.
    auto reply = activate("nguoichoi01", "0911000111", "");
    EXPECT_EQ(intOf(reply.json, "status"), 0);
    EXPECT_FALSE(reply.json.HasMember("sessiontoken"));

    // Nor before the account has proved its password.
    reply = activate("choimoi2024", "0911000111", "");
    EXPECT_EQ(intOf(reply.json, "status"), 0);

    auto login =
        service.get("user/login", {{"username", "choimoi2024"}, {"password", "choimoi2024"}});
    const std::string ticket = textOf(login.json, "activationticket");
    // Fixes the length at 32, so that among the tickets below one has the right length with wrong
    // content and another, the ticket without its first character, is one short with 31.
    ASSERT_EQ(ticket.size(), 32u) << login.body;

    // Once the owner has logged in, someone who knows only the name still cannot take it.
    for (const std::string& forged : {std::string(), std::string(32, '0'), ticket.substr(1)}) {
        SCOPED_TRACE(forged);
        reply = activate("choimoi2024", "0999999999", forged);
        EXPECT_EQ(intOf(reply.json, "status"), 0);
        EXPECT_EQ(textOf(reply.json, "message"),
                  "Vui lòng đăng nhập lại để kích hoạt số điện thoại");
        EXPECT_FALSE(reply.json.HasMember("sessiontoken"));
    }

    // The right ticket with a number that contains a letter is refused for the number, with a
    // different message from the one for a wrong ticket.
    reply = activate("choimoi2024", "09a1", ticket);
    EXPECT_EQ(textOf(reply.json, "message"),
              "Để bảo mật tài khoản, vui lòng nhập đúng số điện thoại.");
    // A mistyped number or a forged ticket keeps the pending activation for another try.
    reply = activate("choimoi2024", "0911000111", ticket);
    EXPECT_EQ(intOf(reply.json, "status"), 1) << reply.body;
    // It is used up once it succeeded.
    reply = activate("choimoi2024", "0911000222", ticket);
    EXPECT_EQ(intOf(reply.json, "status"), 0);
}

TEST_F(ServiceAccountCallsTest, PendingActivationExpires) {
    auto login =
        service.get("user/login", {{"username", "choimoi2024"}, {"password", "choimoi2024"}});
    // The ticket and the number are both acceptable, so the 11 minutes that passed are what gets
    // the activation refused.
    service.advanceClock(std::chrono::minutes(11));
    auto reply = service.get("user/phonenumber",
                             {{"username", "choimoi2024"},
                              {"phonenumber", "0911000111"},
                              {"activationticket", textOf(login.json, "activationticket")}});
    EXPECT_EQ(intOf(reply.json, "status"), 0);
}

TEST_F(ServiceAccountCallsTest, FacebookLoginFindsOrCreatesTheAccount) {
    // The seed's Facebook account, by a token the device issued for its Facebook user.
    auto known = service.get(
        "user/loginfb",
        {{"accesstoken", TestService::facebookToken(kSeedFacebookUser)}, {"cpcode", "1"}});
    ASSERT_EQ(intOf(known.json, "status"), 1) << known.body;
    EXPECT_EQ(intOf(known.json["userinfo"], "userid"), 100004);
    // An account known through Facebook alone has no password, and the client is told so.
    EXPECT_FALSE(known.json["userinfo"]["haspassword"].GetBool());

    // User 777 is not in the seed. The account is created although the reply is a refusal asking
    // for the phone, and userinfo already carries the name and id needed to activate it.
    auto fresh = service.get("user/loginfb",
                             {{"accesstoken", TestService::facebookToken("777")}, {"cpcode", "1"}});
    EXPECT_EQ(intOf(fresh.json, "status"), 0);
    EXPECT_EQ(intOf(fresh.json, "code"), AccountCalls::kCodeNeedsPhone);
    const std::string name = textOf(fresh.json["userinfo"], "username");
    const int64_t id = intOf(fresh.json["userinfo"], "userid");
    EXPECT_FALSE(name.empty());
    EXPECT_GT(id, 100004);

    // Another token of the same Facebook user finds the same account again.
    auto again = service.get("user/loginfb", {{"accesstoken", TestService::facebookToken("777")}});
    EXPECT_EQ(intOf(again.json["userinfo"], "userid"), id);

    // Uses the ticket of the second reply, the newer of the two. After this the same Facebook user
    // logs in with status 1.
    auto active = service.get("user/phonenumber",
                              {{"username", name},
                               {"phonenumber", "0933444555"},
                               {"activationticket", textOf(again.json, "activationticket")}});
    EXPECT_EQ(intOf(active.json, "status"), 1) << active.body;
    auto after = service.get("user/loginfb", {{"accesstoken", TestService::facebookToken("777")}});
    EXPECT_EQ(intOf(after.json, "status"), 1);
}

TEST_F(ServiceAccountCallsTest, FacebookLoginNeedsATokenTheDeviceSigned) {
    const std::string real = TestService::facebookToken(kSeedFacebookUser);
    // The signature is what follows the last dot. Cutting at dot leaves it out, and cutting at dot
    // + 1 keeps the dot so that another signature can be put in its place.
    const size_t dot = real.rfind('.');
    android::SigningKey otherDevice;
    std::string tampered = real;
    // Picks a digit that differs from the one there: "9" becomes "8" and anything else becomes
    // "9", so the token is sure to change.
    tampered[3] = tampered[3] == '9' ? '8' : '9';  // another user id under the same signature
    const std::string cases[] = {
        "",
        "fb-test-token-01",
        real.substr(0, dot),                             // no signature
        real.substr(0, dot + 1) + std::string(86, 'A'),  // a signature of zeros
        tampered,
        otherDevice.facebookToken(kSeedFacebookUser),  // signed by a key the service does not know
    };
    for (const std::string& token : cases) {
        SCOPED_TRACE(token);
        auto reply = service.get("user/loginfb", {{"accesstoken", token}});
        EXPECT_EQ(intOf(reply.json, "status"), 0);
        EXPECT_EQ(intOf(reply.json, "code"), AccountCalls::kCodeFacebookRefused);
        EXPECT_FALSE(reply.json.HasMember("sessiontoken"));
        EXPECT_FALSE(reply.json.HasMember("userinfo"));
    }
    // 100005 is the id right after the seed's Facebook account. A refused token must not leave a
    // new account behind, not even one waiting for activation.
    EXPECT_FALSE(service.sim().userById(100005).has_value()) << "no account was made";
}

TEST_F(ServiceAccountCallsTest, PasswordChange) {
    const std::string token = service.login("nguoichoi01", "matkhau0001");
    // The rows run in order on one account and the successful one must stay last: once it has
    // changed the password, "matkhau0001" would no longer be the right old password for the
    // others.
    struct Case {
        const char* oldPassword;
        const char* newPassword;
        int status;
        int code;
    } cases[] = {
        {"matkhau9999", "matkhau0002", 0, AccountCalls::kCodeWrongOldPassword},
        {"matkhau0001", "ngan", 0, AccountCalls::kCodeBadInput},
        {"matkhau0001", "matkhau0002", 1, -999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newPassword);
        auto reply = service.get(
            "user/changepassword",
            {{"sessiontoken", token}, {"oldpassword", c.oldPassword}, {"password", c.newPassword}});
        EXPECT_EQ(intOf(reply.json, "status"), c.status) << reply.body;
        EXPECT_EQ(intOf(reply.json, "code"), c.code);
    }
    // Logging in again shows the change took effect: the old password is refused and the new one
    // accepted.
    EXPECT_TRUE(service.login("nguoichoi01", "matkhau0001").empty());
    EXPECT_FALSE(service.login("nguoichoi01", "matkhau0002").empty());

    // An account without a password gets its own code here, distinct from the one for a wrong old
    // password.
    auto fb = service.get("user/loginfb",
                          {{"accesstoken", TestService::facebookToken(kSeedFacebookUser)}});
    auto reply =
        service.get("user/changepassword", {{"sessiontoken", textOf(fb.json, "sessiontoken")},
                                            {"oldpassword", ""},
                                            {"password", "matkhau0002"}});
    EXPECT_EQ(intOf(reply.json, "code"), AccountCalls::kCodeNoPassword);
}

// The rows build on one another. The fourth sends the name the account already has and leaves the
// count at 0, the fifth renames and raises it to 1, the sixth asks for another name and is
// refused, and the seventh repeats the current name and may still change the e-mail.
TEST_F(ServiceAccountCallsTest, InformationChangeAllowsOneDisplayNameChange) {
    const std::string token = service.login("nguoichoi01", "matkhau0001");
    auto edit = [&](const char* name, const char* email, const char* phone) {
        return service.get("user/editinformation", {{"sessiontoken", token},
                                                    {"displayname", name},
                                                    {"email", email},
                                                    {"phonenumber", phone}});
    };
    struct Case {
        const char* name;
        const char* email;
        const char* phone;
        int status;
        int64_t changes;  // "changedisplayname" on success, "code" on refusal
    } cases[] = {
        {"", "a@example.com", "0912345678", 0, AccountCalls::kCodeBadInput},
        {"Tên Mới", "khong-a-cong", "0912345678", 0, AccountCalls::kCodeBadInput},
        {"Tên Mới", "a@example.com", "09-123", 0, AccountCalls::kCodeBadInput},
        {"Người Chơi Một", "moi@example.com", "0912345678", 1, 0},  // same name: no change used
        {"Tên Mới", "moi@example.com", "0912000000", 1, 1},
        {"Tên Khác", "moi@example.com", "0912000000", 0, AccountCalls::kCodeNameLocked},
        {"Tên Mới", "khac@example.com", "0912000000", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.email + " / " + c.phone);
        auto reply = edit(c.name, c.email, c.phone);
        EXPECT_EQ(intOf(reply.json, "status"), c.status) << reply.body;
        // The last column is read from a different member depending on the outcome: the count of
        // renames on success, the refusal code otherwise.
        EXPECT_EQ(intOf(reply.json, c.status == 1 ? "changedisplayname" : "code"), c.changes);
    }
    // Reads the account back through a new login. The name and phone come from the fifth row and
    // the e-mail from the seventh, so the refused sixth row left no trace.
    auto login =
        service.get("user/login", {{"username", "nguoichoi01"}, {"password", "matkhau0001"}});
    const auto& info = login.json["userinfo"];
    EXPECT_EQ(textOf(info, "displayname"), "Tên Mới");
    EXPECT_EQ(textOf(info, "email"), "khac@example.com");
    EXPECT_EQ(textOf(info, "phonenumber"), "0912000000");
    EXPECT_EQ(intOf(info, "changedisplayname"), 1);
}

TEST_F(ServiceAccountCallsTest, DisplayNameAndEmailAreWellFormedTextOfBoundedLength) {
    const std::string nameRule = "Tên hiển thị tối đa 32 ký tự và không chứa ký tự lạ";
    const std::string emailRule = "Email tối đa 64 ký tự và không chứa ký tự lạ";
    const std::string vietnamese32 = "Nguyễn Thị Ánh Dương Hồng Nhung ";  // 32 letters, 41 bytes
    // Guards the literal itself. Six of its letters take more than one byte and add 9 to the 32,
    // which gives 41; an editor that stored the accents as separate characters would change both
    // counts and spoil the limit cases. The blank at the end is one of the 32.
    ASSERT_EQ(vietnamese32.size(), 41u);
    const std::string email = "a@example.com";
    // Lengths are counted in characters, so 41 bytes pass a limit of 32. Among the malformed rows,
    // C0 AF spells "/" in two bytes where one is due, ED A0 80 would be U+D800, half of a
    // surrogate pair, and F4 90 80 80 would be U+110000, one past the last code point. For the
    // e-mail, "@example.com" has 12 characters, so 52 letters before it make 64 and 53 make 65.
    struct Case {
        const char* what;
        std::string name;
        std::string email;
        std::string refusal;  // empty: accepted
    } cases[] = {
        {"a name of 32 letters", vietnamese32, email, ""},
        {"a name of 33 letters", vietnamese32 + "x", email, nameRule},
        {"a cut multi-byte letter", "T\xC3", email, nameRule},
        {"a lone continuation byte", "T\x80n", email, nameRule},
        {"an overlong slash", std::string("a\xC0\xAF") + "b", email, nameRule},
        {"an overlong three-byte form", std::string("a\xE0\x80\xAF") + "b", email, nameRule},
        {"a surrogate half", "a\xED\xA0\x80", email, nameRule},
        {"past the last code point", "a\xF4\x90\x80\x80", email, nameRule},
        {"a control character", "Tên\nMới", email, nameRule},
        // Bidirectional controls would show the name, or the text after it, in another order.
        {"a right-to-left override", "Tên\xE2\x80\xAEiớM", email, nameRule},
        {"a left-to-right embedding", "\xE2\x80\xAATên", email, nameRule},
        {"a right-to-left mark", "Tên\xE2\x80\x8F", email, nameRule},
        {"a first-strong isolate", "Tên\xE2\x81\xA8Mới\xE2\x81\xA9", email, nameRule},
        {"an Arabic letter mark", "T\xD8\x9Cên", email, nameRule},
        {"a zero-width joiner is no control", "Tên\xE2\x80\x8DMới", email, ""},
        {"a four-byte letter counts once", "Tên \xF0\x9F\x8E\xB2", email, ""},
        {"an e-mail of 64 characters", "Tên", std::string(52, 'a') + "@example.com", ""},
        {"an e-mail of 65 characters", "Tên", std::string(53, 'a') + "@example.com", emailRule},
        {"an e-mail that is not UTF-8", "Tên", "a\xFF@example.com", emailRule},
    };
    int account = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An account of its own for each case, with its one rename still unused.
        const std::string user = "kiemtra" + std::to_string(10 + account++);
        const std::string token = service.createAccount(user, "matkhau1234");
        ASSERT_FALSE(token.empty());
        auto reply = service.get("user/editinformation", {{"sessiontoken", token},
                                                          {"displayname", c.name},
                                                          {"email", c.email},
                                                          {"phonenumber", "0912345678"}});
        // Logs in after accepted and refused changes alike, to see the name the account really
        // holds and not only what the reply claims.
        const auto login =
            service.get("user/login", {{"username", user}, {"password", "matkhau1234"}});
        if (c.refusal.empty()) {
            EXPECT_EQ(intOf(reply.json, "status"), 1) << reply.body;
            // The stored name equals the sent one byte for byte, including the blank at the end of
            // the 32-letter name.
            EXPECT_EQ(textOf(login.json["userinfo"], "displayname"), c.name);
        } else {
            EXPECT_EQ(intOf(reply.json, "status"), 0);
            EXPECT_EQ(intOf(reply.json, "code"), AccountCalls::kCodeBadInput);
            EXPECT_EQ(textOf(reply.json, "message"), c.refusal);
            // A new account shows its user name as display name, so finding that name again proves
            // the refused change stored nothing.
            EXPECT_EQ(textOf(login.json["userinfo"], "displayname"), user) << "unchanged";
        }
    }
}

TEST_F(ServiceAccountCallsTest, QueryValuesArriveDecoded) {
    // A password of reserved and non-ASCII bytes, sent percent-encoded.
    const std::string password = "a&b=c+d %ư!";
    ASSERT_FALSE(service.createAccount("kytudacbiet", password).empty());
    // The plus sign has to survive the trip: it is sent percent-encoded, since a bare "+" in a
    // query means a blank. The login with a blank in its place fails, which shows that the two
    // were not mixed up.
    EXPECT_FALSE(service.login("kytudacbiet", password).empty());
    EXPECT_TRUE(service.login("kytudacbiet", "a&b=c d %ư!").empty());
}

TEST_F(ServiceAccountCallsTest, TheRefreshIsAnsweredUnderADoubledSlash) {
    const std::string token = service.login("daigia888", "daigia8888");
    auto reply = service.get("/service//user/getbaseinfo",
                             {{"username", "daigia888"}, {"sessiontoken", token}});
    // The doubled slash before "user" does not lead to a 404; the call answers as it does under
    // the plain path.
    EXPECT_EQ(intOf(reply.json, "status"), 1) << reply.body;
    EXPECT_EQ(intOf(reply.json, "coin"), 250000000);
    EXPECT_EQ(intOf(reply.json, "level"), 27);
    EXPECT_EQ(intOf(reply.json, "viplevel"), 3);
}

TEST_F(ServiceAccountCallsTest, UnknownPathsAreNotFound) {
    // An unknown call, a known call outside the service's folder, the bare root, and a known call
    // with one more segment: a path has to match in full, not just begin like a call.
    for (const char* path : {"user/nothing", "/other/user/login", "/", "user/login/extra"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(service.get(path).httpStatus, 404);
    }
}

// A call's parameters as its query spells them: names and values percent-decoded, "+" a
// blank, and of a name given twice the first value counts.
TEST_F(ServiceAccountCallsTest, AQueryIsDecodedAndTheFirstValueOfANameCounts) {
    struct Case {
        const char* query;
        bool loggedIn;
    };
    // In the second row the first name is nguoichoi02, whose password this is not, so the login
    // fails although the right name follows. In the third, %6E, %63 and %30 are "n", "c" and "0"
    // and restore the plain query. In the fourth the plus turns into a blank and spoils the
    // password. In the last, an empty pair, a pair without a name and a name without "=" do not
    // disturb the rest.
    const Case cases[] = {
        {"username=nguoichoi01&username=nguoichoi02&password=matkhau0001", true},
        {"username=nguoichoi02&username=nguoichoi01&password=matkhau0001", false},
        {"user%6Eame=nguoi%63hoi01&password=matkhau%30001", true},
        {"username=nguoichoi01&password=matkhau+0001", false},
        {"username=nguoichoi01&&password=matkhau0001&=x&flag", true},
    };
    for (const Case& c : cases) {
        // The helper appends "?" to the path, so the query is closed with a name of no use.
        const auto reply = service.get(std::string("user/login?") + c.query + "&end=");
        EXPECT_EQ(intOf(reply.json, "status") == 1, c.loggedIn) << c.query;
    }
}

}  // namespace
