/*
 * Drives the account calls of ServerModel and checks both what their callbacks report and what
 * they leave in the shared UserInfo record. Most tests are tables: run() restores a known record,
 * injects a reply for the named call, sends the call, lets the traffic settle, then compares the
 * recorded callback texts and a one-line summary of the user. The last two tests use the
 * simulator's own answers instead, and there later steps build on the session that earlier ones
 * set up.
 */
#include <functional>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "model/GameInfo.h"
#include "model/PlatformSysInfo.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/ServerMsg.h"

namespace {

using Record = std::function<void(const std::string&)>;
using Sender = std::function<void(const Record&)>;

std::string flag(bool b) {
    return b ? "true" : "false";
}

// Puts the record into one line, so a single comparison also catches a write to a field the call
// should have left alone. A field missing here is not watched by run(). The expected texts below
// depend on this exact order and spacing.
std::string summary(const UserInfo& u) {
    return "id=" + std::to_string(u.userId) + " name=" + u.userName + " display=" + u.displayName +
           " token=" + u.sessionToken + " coin=" + std::to_string(u.coin) +
           " level=" + std::to_string(u.level) + " pw=" + flag(u.hasPassword) +
           " phone=" + u.phoneNumber + " vip=" + std::to_string(u.vipId) + "/" +
           std::to_string(u.vipLevel) + "/" + std::to_string(u.vipPoint) +
           " avatar=" + u.avatarUrl + " email=" + u.email +
           " rename=" + flag(u.canChangeDisplayName) + " fb=" + flag(u.isFacebookAccount);
}

// The order is success, code, message, url, url2. In the version check, url carries the store link
// and url2 the new service address. m must not be null, unlike the GameInfo below.
std::string describe(ServerMsg* m) {
    return flag(m->success) + "|" + m->code + "|" + m->message + "|" + m->url + "|" + m->url2;
}

std::string describe(GameInfo* g) {
    // Null is an expected outcome: a refused query delivers a message without any game info.
    if (!g) return "no info";
    return g->host + ":" + std::to_string(g->port) + " topup=" + std::to_string(g->onlyTopup) +
           " upload=" + g->uploadServer + " hot=" + std::to_string(g->active1hot) +
           " version=" + g->appVersion;
}

// What a previous session left in the record before each case.
void previousSession(UserInfo& u) {
    // The reset gives the fields not set below their defaults, which the expected texts then show
    // as pw=true, an empty phone, vip=0/0/0, rename=false and fb=false.
    u.ResetUserInfo();
    u.userId = 5;
    u.userName = "cu";
    u.displayName = "Cũ";
    u.sessionToken = "old";
    u.coin = 7;
    u.level = 2;
    u.avatarUrl = "https://a.example/old.jpg";
    u.email = "old@example.vn";
}

// Two numbers exceed 32 bits: userid is 2^32 + 1 and is stored as 1, coin is 2^32 + 100 and is
// stored as 100. avatarurl and email are left out on purpose, so kLoggedIn still shows the old
// session's values for them.
const char* const kFullInfo =
    R"({"userid":4294967297,"username":"nguoichoi01","displayname":"Người Chơi",)"
    R"("changedisplayname":0,"coin":4294967396,"level":9,"haspassword":false,)"
    R"("phonenumber":"0912345678","vipid":3,"vipLevel":2,"vippoint":120})";
const char* const kLoggedIn =
    "id=1 name=nguoichoi01 display=Người Chơi token=tok-1 coin=100 level=9 pw=false "
    "phone=0912345678 vip=3/2/120 avatar=https://a.example/old.jpg email=old@example.vn "
    "rename=true fb=false";
const char* const kUnchanged = "";  // the previous session's record, as it was

class AccountCallsTest : public ServiceFixture {
protected:
    // Adapts a call to the common Sender shape. The call is only stored here; once run() supplies
    // a Record, a callback tied to guard is built that writes "ok|message|code", for example
    // "false|Sai|1001".
    Sender resultWithCode(std::function<void(ServerModel::ResultWithCodeCallback)> call) {
        return [this, call](const Record& record) {
            call({guard, [record](bool ok, std::string message, int code) {
                      record(flag(ok) + "|" + message + "|" + std::to_string(code));
                  }});
        };
    }
    // The same for calls that report no code, so a success reads "true|" here and "true||-1"
    // above.
    Sender result(std::function<void(ServerModel::ResultCallback)> call) {
        return [this, call](const Record& record) {
            call({guard,
                  [record](bool ok, std::string message) { record(flag(ok) + "|" + message); }});
        };
    }

    // One reply and its expected effects. outcomes lists the expected callbacks in order, so an
    // empty list states that the callback must not run at all. The members with default values
    // come last, which lets a row leave them out when the record stays unchanged or needs no
    // preparation.
    struct Case {
        const char* what;
        const char* call;  // the simulator's name of the call answered with `body`
        std::string body;
        Sender send;
        std::vector<std::string> outcomes;
        std::string user = kUnchanged;
        std::function<void()> prepare = [] {};
    };

    void run(const std::vector<Case>& cases) {
        UserInfo& user = *UserModel::Instance()->getUserInfo();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            previousSession(user);
            // Empties osName again, which an earlier row may have set through prepare.
            UserModel::Instance()->getPlatformSysInfo()->init();
            c.prepare();
            // Taken after prepare(), so an unchanged record means the one prepare() left, not the
            // one from previousSession().
            const std::string before = summary(user);
            injectReply(c.call, c.body);
            std::vector<std::string> outcomes;
            c.send([&outcomes](const std::string& o) { outcomes.push_back(o); });
            // Waits for the traffic to settle and not for a callback, because some rows expect
            // none. Since the whole list is compared, a callback that ran twice would fail as
            // well.
            ASSERT_TRUE(settle());
            EXPECT_EQ(outcomes, c.outcomes);
            EXPECT_EQ(summary(user), c.user.empty() ? before : c.user);
        }
    }

    ServerModel* server = ServerModel::getInstance();
};

// The three calls read a userinfo of the same shape. A success reply without a session token is
// still a success, but it empties the old token instead of keeping "old". A changedisplayname of
// true is no integer, reads as 0 and so leaves renaming allowed.
TEST_F(AccountCallsTest, LoginRepliesFillTheUserRecord) {
    const Sender login =
        resultWithCode([this](auto cb) { server->Login(cb, "nguoichoi01", "pw"); });
    const Sender loginFB = resultWithCode([this](auto cb) { server->LoginFB(cb, "fb-token"); });
    const Sender activate =
        result([this](auto cb) { server->ActivePhoneNumber(cb, "0912345678"); });
    // Left open on purpose: each row appends the userinfo value and the closing brace.
    const std::string ok = R"({"status":1,"sessiontoken":"tok-1","userinfo":)";
    // The last five characters of kLoggedIn are the "false" of its fb field, so the two kinds of
    // login are expected to differ in that flag alone.
    const std::string fbLoggedIn =
        std::string(kLoggedIn).replace(std::string(kLoggedIn).size() - 5, 5, "true");
    // A success status with an unusable userinfo is reported as a failed connection with code 0,
    // and not even the token is stored. Code 1011 asks for a phone number. After an account login
    // it changes nothing and passes the message on. After a Facebook login it drops the message
    // and, if the userinfo has a non-empty username, stores that name, sets the Facebook flag and
    // takes the id if one is present: 4294967299 is 2^32 + 3, stored as 3.
    run({
        {"login", "Login", ok + kFullInfo + "}", login, {"true||-1"}, kLoggedIn},
        {"login with the optional members",
         "Login",
         ok + R"({"userid":1,"username":"a","displayname":"A","changedisplayname":1,"coin":1,)"
              R"("level":1,"haspassword":true,"phonenumber":"","vipid":0,"vipLevel":0,)"
              R"("vippoint":0,"avatarurl":"https://a.example/new.jpg","email":""}})",
         login,
         {"true||-1"},
         "id=1 name=a display=A token=tok-1 coin=1 level=1 pw=true phone= vip=0/0/0 "
         "avatar=https://a.example/new.jpg email= rename=false fb=false"},
        {"login without a session token",
         "Login",
         std::string(R"({"status":1,"userinfo":)") + kFullInfo + "}",
         login,
         {"true||-1"},
         std::string(kLoggedIn).replace(std::string(kLoggedIn).find("tok-1"), 5, "")},
        {"login with a userinfo lacking vippoint is no success",
         "Login",
         ok + R"({"userid":9,"username":"x","displayname":"x","changedisplayname":0,"coin":1,)"
              R"("level":1,"haspassword":true,"phonenumber":"","vipid":0,"vipLevel":0}})",
         login,
         {"false|Không thể kết nối đến server|0"}},
        {"login with a userinfo that is no object",
         "Login",
         ok + R"("x"})",
         login,
         {"false|Không thể kết nối đến server|0"}},
        {"login refused",
         "Login",
         R"({"status":0,"message":"Sai","code":1001})",
         login,
         {"false|Sai|1001"}},
        {"account login asked for a phone keeps nothing",
         "Login",
         R"({"status":0,"message":"Cần số","code":1011,"userinfo":{"username":"z","userid":3}})",
         login,
         {"false|Cần số|1011"}},
        {"account login clears a Facebook flag an earlier reply left",
         "Login",
         ok + kFullInfo + "}",
         login,
         {"true||-1"},
         kLoggedIn,
         [] { UserModel::Instance()->getUserInfo()->isFacebookAccount = true; }},
        {"changedisplayname not an integer reads as 0",
         "Login",
         ok +
             std::string(kFullInfo).replace(std::string(kFullInfo).find("\"changedisplayname\":0"),
                                            21, "\"changedisplayname\":true") +
             "}",
         login,
         {"true||-1"},
         kLoggedIn},
        {"facebook login", "LoginFB", ok + kFullInfo + "}", loginFB, {"true||-1"}, fbLoggedIn},
        {"facebook login asked for a phone keeps name and id",
         "LoginFB",
         R"({"status":0,"code":1011,"message":"m",)"
         R"("userinfo":{"username":"fb_ab","userid":4294967299}})",
         loginFB,
         {"false||1011"},
         "id=3 name=fb_ab display=Cũ token=old coin=7 level=2 pw=true phone= vip=0/0/0 "
         "avatar=https://a.example/old.jpg email=old@example.vn rename=false fb=true"},
        {"facebook phone request without an id keeps the id",
         "LoginFB",
         R"({"status":0,"code":1011,"userinfo":{"username":"fb_ab"}})",
         loginFB,
         {"false||1011"},
         "id=5 name=fb_ab display=Cũ token=old coin=7 level=2 pw=true phone= vip=0/0/0 "
         "avatar=https://a.example/old.jpg email=old@example.vn rename=false fb=true"},
        {"facebook phone request with an empty name",
         "LoginFB",
         R"({"status":0,"code":1011,"userinfo":{"username":"","userid":8}})",
         loginFB,
         {"false||1011"}},
        {"facebook phone request without userinfo",
         "LoginFB",
         R"({"status":0,"code":1011})",
         loginFB,
         {"false||1011"}},
        {"facebook login refused",
         "LoginFB",
         R"({"status":0,"code":1012,"message":"Lỗi"})",
         loginFB,
         {"false|Lỗi|1012"}},
        {"phone activation",
         "ActivePhoneNumber",
         ok + kFullInfo + "}",
         activate,
         {"true|"},
         kLoggedIn},
        {"phone activation with an incomplete userinfo",
         "ActivePhoneNumber",
         R"({"status":1,"sessiontoken":"t","userinfo":{}})",
         activate,
         {"false|Không thể kết nối đến server"}},
        {"phone activation refused",
         "ActivePhoneNumber",
         R"({"status":0,"message":"Số sai"})",
         activate,
         {"false|Số sai"}},
    });
}

TEST_F(AccountCallsTest, AccountChangeRepliesAreRead) {
    const Sender reg = result([this](auto cb) { server->Register(cb, "u", "p", "k", "1234"); });
    const Sender password =
        resultWithCode([this](auto cb) { server->ChangePassword(cb, "moi", "cu"); });
    const Sender info =
        resultWithCode([this](auto cb) { server->ChangeInfo(cb, "0912", "a@b.vn", "Tên"); });
    // The middle of the summary as previousSession() leaves it. The rows put an id before it and
    // the two flags after it, the only parts these calls are expected to change.
    const std::string prev =
        "name=cu display=Cũ token=old coin=7 level=2 pw=true phone= vip=0/0/0 "
        "avatar=https://a.example/old.jpg email=old@example.vn";
    // A registration stores 4294967305, which is 2^32 + 9, as id 9, while a refused one ignores
    // the id it carries. For ChangeInfo a missing changedisplayname counts as 0 and allows
    // renaming; the row that sends 1 first sets the flag to true so that the change shows. The
    // phone, email and name passed to ChangeInfo do not reach the record here: the old values are
    // still expected after a success.
    run({
        {"registration keeps the new id",
         "Register",
         R"({"status":1,"userid":4294967305})",
         reg,
         {"true|"},
         "id=9 " + prev + " rename=false fb=false"},
        {"registration refused",
         "Register",
         R"({"status":0,"message":"Tên đã có","userid":3})",
         reg,
         {"false|Tên đã có"}},
        {"password changed", "ChangePassword", R"({"status":1})", password, {"true||-1"}},
        {"password refused",
         "ChangePassword",
         R"({"status":0,"message":"Cũ sai","code":1003})",
         password,
         {"false|Cũ sai|1003"}},
        {"information changed, renaming still allowed",
         "ChangeInfo",
         R"({"status":1})",
         info,
         {"true||-1"},
         "id=5 " + prev + " rename=true fb=false"},
        {"information changed, renaming used up",
         "ChangeInfo",
         R"({"status":1,"changedisplayname":1})",
         info,
         {"true||-1"},
         "id=5 " + prev + " rename=false fb=false",
         [] { UserModel::Instance()->getUserInfo()->canChangeDisplayName = true; }},
        {"information refused",
         "ChangeInfo",
         R"({"status":0,"message":"Email","code":1002})",
         info,
         {"false|Email|1002"}},
    });
}

TEST_F(AccountCallsTest, CaptchaLogoutAndPushRepliesAreRead) {
    // This callback has a key and an image in place of a message and a code. On a refusal the key
    // position carries an error text, and the key and picture in the reply are dropped.
    const Sender captcha = [this](const Record& record) {
        server->GetCaptCha({guard, [record](bool ok, std::string key, std::string image) {
                                record(flag(ok) + "|" + key + "|" + image);
                            }});
    };
    // The logout callback has no result to report. It has to run whatever comes back, be it JSON,
    // plain text or an empty body, so that a failing service cannot hold up a logout.
    const Sender logout = [this](const Record& record) {
        server->LogoutServer({guard, [record] { record("logged out"); }});
    };
    // The arguments are ignored because the rows below expect this callback not to run, whether
    // the push token is accepted or refused.
    const Sender push = [this](const Record& record) {
        server->SendPushNotificationInfo(
            {guard, [record](bool, std::string, int) { record("push"); }}, "token", "android");
    };
    // A captcha reply without a picture still counts as a success with an empty image. One that is
    // no object runs no callback, so a caller cannot count on being told about each reply.
    run({
        {"captcha",
         "GetCaptCha",
         R"({"status":1,"key":"k1","img":"iVBOR"})",
         captcha,
         {"true|k1|iVBOR"}},
        {"captcha without a picture",
         "GetCaptCha",
         R"({"status":1,"key":"k1"})",
         captcha,
         {"true|k1|"}},
        {"captcha refused",
         "GetCaptCha",
         R"({"status":0,"key":"k1","img":"x"})",
         captcha,
         {"false|GET CAPTCHA ERROR|"}},
        {"captcha reply not an object", "GetCaptCha", R"(["k1"])", captcha, {}},
        {"logout", "LogoutServer", R"({"status":1})", logout, {"logged out"}},
        {"logout answered with no JSON",
         "LogoutServer",
         "Service Unavailable",
         logout,
         {"logged out"}},
        {"logout answered with an empty body", "LogoutServer", "", logout, {"logged out"}},
        {"push token, answered", "SendPushNotificationInfo", R"({"status":1})", push, {}},
        {"push token, refused",
         "SendPushNotificationInfo",
         R"({"status":0,"message":"x"})",
         push,
         {}},
    });
}

TEST_F(AccountCallsTest, VersionCheckRepliesAreRead) {
    const Sender check = [this](const Record& record) {
        server->CheckAppVersion({guard, [record](ServerMsg* m) { record(describe(m)); }}, "1.33",
                                "android");
    };
    // Builds a prepare step for a row. run() clears osName before each row, so a row without this
    // step tests a device whose OS is not known yet.
    auto onOs = [](const char* os) {
        return [os] { UserModel::Instance()->getPlatformSysInfo()->osName = os; };
    };
    // Carries both store links, so the rows can show which one is picked. The choice follows
    // osName in the device record and not the platform argument: the call always passes "android",
    // yet the ios row gets the ios link.
    const std::string update =
        R"({"status":0,"code":"1100","msg":"Cập nhật","android":"https://s.example/a",)"
        R"("ios":"https://s.example/i"})";
    // Status 2 is a success just like 1, and its code and text are dropped, while a status sent as
    // text runs no callback. The code has to be a string: the number 1100 reads as empty, though
    // the message is still delivered. A new service address is taken over https, or over plain
    // http when it is the local 127.0.0.1. Any other address leaves url2 empty, but the callback
    // still runs with code 2200.
    run({
        {"current", "CheckAppVersion", R"({"status":1})", check, {"true||||"}},
        {"any status but 0 is success",
         "CheckAppVersion",
         R"({"status":2,"code":"9","msg":"m"})",
         check,
         {"true||||"}},
        {"update on android",
         "CheckAppVersion",
         update,
         check,
         {"false|1100|Cập nhật|https://s.example/a|"},
         kUnchanged,
         onOs("android")},
        {"update on ios",
         "CheckAppVersion",
         update,
         check,
         {"false|1100|Cập nhật|https://s.example/i|"},
         kUnchanged,
         onOs("ios")},
        {"update before the OS is known",
         "CheckAppVersion",
         update,
         check,
         {"false|1100|Cập nhật||"}},
        {"service moved",
         "CheckAppVersion",
         R"({"status":0,"code":"2200","msg":"Chuyển","ipserver":"https://new.example/service/"})",
         check,
         {"false|2200|Chuyển||https://new.example/service/"}},
        {"service moved to the local peer",
         "CheckAppVersion",
         R"({"status":0,"code":"2200","ipserver":"http://127.0.0.1:8080/service/"})",
         check,
         {"false|2200|||http://127.0.0.1:8080/service/"}},
        {"service moved to a plain http address is not taken",
         "CheckAppVersion",
         R"({"status":0,"code":"2200","ipserver":"http://evil.example/service/"})",
         check,
         {"false|2200|||"}},
        {"service moved without an address",
         "CheckAppVersion",
         R"({"status":0,"code":"2200"})",
         check,
         {"false|2200|||"}},
        {"code sent as a number",
         "CheckAppVersion",
         R"({"status":0,"code":1100,"msg":"m"})",
         check,
         {"false||m||"}},
        {"status as text", "CheckAppVersion", R"({"status":"1"})", check, {}},
    });
}

TEST_F(AccountCallsTest, GameServerRepliesAreRead) {
    const Sender query = [this](const Record& record) {
        server->GetSmartFoxInfo(
            {guard,
             [record](ServerMsg* m, GameInfo* g) { record(describe(m) + " " + describe(g)); }},
            "1.33", "nguoichoi01", "android");
    };
    // A success carries the fixed message "OK", and status 2 counts as one. A port sent as text
    // reads as 0, and so does a missing active1hot, which is not the -1 of a fresh record. The
    // upload server follows the same address rule as the moved service: plain http is taken only
    // for the local peer, otherwise the field stays empty and the query still succeeds. Without a
    // status no callback runs.
    run({
        {"all members, status 2",
         "GetSmartFoxInfo",
         R"({"status":2,"ip":"10.0.0.5","port":9933,"onlytopup":1,)"
         R"("uploadserver":"https://up.example","active1hot":1})",
         query,
         {"true||OK|| 10.0.0.5:9933 topup=1 upload=https://up.example hot=1 version="}},
        {"no active1hot, port as text",
         "GetSmartFoxInfo",
         R"({"status":1,"ip":"h","port":"9933","uploadserver":"http://127.0.0.1:5/media"})",
         query,
         {"true||OK|| h:0 topup=0 upload=http://127.0.0.1:5/media hot=0 version="}},
        {"upload server over plain http is not taken",
         "GetSmartFoxInfo",
         R"({"status":1,"ip":"h","port":1,"uploadserver":"http://up.example"})",
         query,
         {"true||OK|| h:1 topup=0 upload= hot=0 version="}},
        {"refused",
         "GetSmartFoxInfo",
         R"({"status":0,"code":"1100","msg":"Cập nhật"})",
         query,
         {"false|1100|Cập nhật|| no info"}},
        {"refused with a numeric code",
         "GetSmartFoxInfo",
         R"({"status":0,"code":5,"msg":"m"})",
         query,
         {"false||m|| no info"}},
        {"no status", "GetSmartFoxInfo", R"({"ip":"h"})", query, {}},
    });
}

// The same calls against the simulator's own answers, end to end.
TEST_F(AccountCallsTest, AccountRoadAgainstTheService) {
    ServerModel* s = server;
    UserInfo& user = *UserModel::Instance()->getUserInfo();
    PlatformSysInfo& device = *UserModel::Instance()->getPlatformSysInfo();
    // Needed before the version check, because the store link is picked by this field and would be
    // empty without it.
    device.osName = "android";
    std::vector<std::string> seen;
    auto record = [&seen](bool ok, std::string message, int code) {
        seen.push_back(flag(ok) + "|" + message + "|" + std::to_string(code));
    };

    s->CheckAppVersion({guard, [&](ServerMsg* m) { seen.push_back(describe(m)); }}, "1.0",
                       "android");
    // Each step waits until the list has grown by its own entries, which fixes the index that the
    // checks after it read.
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 1; }));
    // rfind with position 0 can only match at the start, so this tests for a prefix and leaves the
    // message text open.
    EXPECT_EQ(seen[0].rfind("false|1100|", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("https://"), std::string::npos) << "the store link for android";

    s->Login({guard, record}, "nguoichoi01", "matkhau0001");
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], "true||-1");
    EXPECT_EQ(user.userId, 100001);
    EXPECT_EQ(user.displayName, "Người Chơi Một");
    EXPECT_EQ(user.coin, 1500000);
    EXPECT_FALSE(user.sessionToken.empty());

    s->GetSmartFoxInfo({guard,
                        [&](ServerMsg* m, GameInfo* g) {
                            seen.push_back(flag(m->success) + " " + (g ? g->host : "none"));
                            // A fatal assertion inside a lambda leaves only the lambda. It guards
                            // the dereference on the next line, but the test itself goes on.
                            ASSERT_NE(g, nullptr);
                            EXPECT_EQ(g->uploadServer.rfind("http://127.0.0.1:", 0), 0u);
                        }},
                       "1.33", user.userName, device.osName);
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen[2], "true 127.0.0.1");

    // The two calls are sent back to back and awaited together, so the checks on seen[3] and
    // seen[4] also require their callbacks to arrive in the order of sending.
    s->ChangePassword({guard, record}, "matkhau0002", "not-the-old-one");
    s->LogoutServer({guard, [&] { seen.push_back("logged out"); }});
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 5; }));
    EXPECT_EQ(seen[3], "false|Mật khẩu cũ không đúng|1003");
    EXPECT_EQ(seen[4], "logged out");
    // LogoutServer leaves the local record as it is, as the logout rows above show. Forgetting the
    // session on the device takes this separate call.
    UserModel::Instance()->clear();
    EXPECT_EQ(user.userId, 0);
    EXPECT_TRUE(user.sessionToken.empty());

    // Here the simulator itself answers with code 1011, the request for a phone number that the
    // login table feeds in by hand.
    s->Login({guard, record}, "choimoi2024", "choimoi2024");
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 6; }));
    EXPECT_EQ(seen[5], "false|Tài khoản chưa kích hoạt số điện thoại|1011");
}

TEST_F(AccountCallsTest, RegistrationWithCaptchaThenActivation) {
    ServerModel* s = server;
    UserInfo& user = *UserModel::Instance()->getUserInfo();
    std::string key;
    bool gotCaptcha = false;
    // The key names this captcha and has to go back with the answer, so it is kept beyond the
    // callback.
    s->GetCaptCha({guard, [&](bool ok, std::string k, std::string image) {
                       EXPECT_TRUE(ok);
                       EXPECT_FALSE(image.empty());
                       key = k;
                       gotCaptcha = true;
                   }});
    ASSERT_TRUE(stepUntil([&] { return gotCaptcha; }));
    // Asks the simulator for the text that belongs to this key, which takes the place of a person
    // reading the picture. It also shows that the key reached the client intact.
    const auto answer = service().captchaAnswer(key);
    ASSERT_TRUE(answer.has_value());

    std::vector<std::string> seen;
    s->Register({guard, [&](bool ok, std::string m) { seen.push_back(flag(ok) + "|" + m); }},
                "nguoimoi_01", "matkhau_01", key, *answer);
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], "true|");
    // The id is the only thing checked here because a registration reply stores nothing else:
    // there is no session token yet.
    EXPECT_GT(user.userId, 0);
    user.userName = "nguoimoi_01";  // what the registration screen does next

    s->ActivePhoneNumber(
        {guard, [&](bool ok, std::string m) { seen.push_back(flag(ok) + "|" + m); }}, "0911222333");
    ASSERT_TRUE(stepUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], "true|");
    // The activation reply brings a user info and a session token just as a login does, so the
    // user is logged in from here without a call to Login.
    EXPECT_EQ(user.phoneNumber, "0911222333");
    EXPECT_FALSE(user.sessionToken.empty());
}

}  // namespace
