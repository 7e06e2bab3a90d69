/*
 * Covers how JSON from the service reaches the one UserInfo record held by UserModel, and how that
 * record is reset. UserModelTest passes documents straight to deserializeUserInfo, which takes a
 * complete document or nothing. BalanceRefreshTest sends a real request and lets the reply run the
 * request's own completion. The record outlives a single test, so it is given known values before
 * the checks.
 */
#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

#include "../net/ServiceFixture.h"
#include "engine/device/HttpClient.h"
#include "engine/testing/EngineTest.h"
#include "model/PlatformSysInfo.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "util/RapidUtils.h"

namespace {

// Holds the required members and none of the optional ones. userid is 2^32 + 2 and coin is -2^32 +
// 1, so both show the cut to 32 bits.
const char* const kComplete =
    R"({"userid":4294967298,"changedisplayname":0,"coin":-4294967295,"displayname":"D",)"
    R"("haspassword":true,"level":3,"username":"u","phonenumber":"09","vipid":4,)"
    R"("vipLevel":1,"vippoint":50})";

rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// The complete user info with the member `key` taken out.
std::string without(const std::string& key) {
    rapidjson::Document document = parse(kComplete);
    document.RemoveMember(key.c_str());
    return RapidUtils::serializeValueToString(document);
}

class UserModelTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        user().ResetUserInfo();
        // These marks differ from the defaults, so a rejected document that wrote anything, or
        // reset the record first, would be noticed. The avatar shows what happens to an optional
        // member that is absent.
        user().userId = 77;
        user().userName = "earlier";
        user().avatarUrl = "https://a.example/a.jpg";
    }
    void TearDown() override {
        user().ResetUserInfo();
        EngineTest::TearDown();
    }
    static UserInfo& user() { return *UserModel::Instance()->getUserInfo(); }
};

TEST_F(UserModelTest, UserInfoIsTakenOnlyWhenComplete) {
    // Starts with roots that are not objects and an empty object. The loop then adds one document
    // per required member, each lacking just that one.
    std::vector<std::string> incomplete = {"[1]", "\"userinfo\"", "null", "{}"};
    for (const char* key : {"userid", "changedisplayname", "coin", "displayname", "haspassword",
                            "level", "username", "phonenumber", "vipid", "vipLevel", "vippoint"}) {
        incomplete.push_back(without(key));
    }
    for (const std::string& text : incomplete) {
        SCOPED_TRACE(text);
        const rapidjson::Document value = parse(text);
        EXPECT_FALSE(UserModel::Instance()->deserializeUserInfo(value));
        EXPECT_EQ(user().userId, 77);
        EXPECT_EQ(user().userName, "earlier");
        EXPECT_EQ(user().coin, 0);
    }

    ASSERT_TRUE(UserModel::Instance()->deserializeUserInfo(parse(kComplete)));
    EXPECT_EQ(user().userId, 2);  // the low 32 bits
    EXPECT_EQ(user().coin, 1);    // -2^32 + 1, low 32 bits
    EXPECT_TRUE(user().canChangeDisplayName);
    EXPECT_EQ(user().displayName, "D");
    EXPECT_TRUE(user().hasPassword);
    EXPECT_EQ(user().level, 3);
    EXPECT_EQ(user().userName, "u");
    EXPECT_EQ(user().phoneNumber, "09");
    EXPECT_EQ(user().vipId, 4);
    EXPECT_EQ(user().vipLevel, 1);
    EXPECT_EQ(user().vipPoint, 50);
    EXPECT_EQ(user().avatarUrl, "https://a.example/a.jpg") << "absent optional members stay";
}

// Acceptance depends on a member being present, not on its type: a wrong type counts as present
// and reads as the default. So 1.5 and 2.0 are no integers here, and 1 is no boolean.
TEST_F(UserModelTest, MembersOfAnotherTypeReadAsDefaults) {
    const rapidjson::Document value = parse(
        R"({"userid":"12","changedisplayname":"no","coin":1.5,"displayname":7,"haspassword":1,)"
        R"("level":"3","username":"v","phonenumber":null,"vipid":true,"vipLevel":2.0,)"
        R"("vippoint":4294967296,"avatarurl":5,"email":"e@x.vn"})");
    ASSERT_TRUE(UserModel::Instance()->deserializeUserInfo(value));
    EXPECT_EQ(user().userId, 0);
    // "no" reads as 0, and 0 means that the name has not been changed yet, so the result is true
    // rather than false.
    EXPECT_TRUE(user().canChangeDisplayName);
    EXPECT_EQ(user().coin, 0);
    EXPECT_EQ(user().displayName, "");
    EXPECT_FALSE(user().hasPassword);
    EXPECT_EQ(user().level, 0);
    EXPECT_EQ(user().vipLevel, 0);
    EXPECT_EQ(user().vipPoint, 0);
    // A present avatarurl of the wrong type overwrites the earlier address with an empty string,
    // whereas an absent one would leave it alone.
    EXPECT_EQ(user().avatarUrl, "");
    EXPECT_EQ(user().email, "e@x.vn");
}

TEST_F(UserModelTest, LogOutForgetsTheWholeSession) {
    ASSERT_TRUE(UserModel::Instance()->deserializeUserInfo(parse(kComplete)));
    user().sessionToken = "tok";
    user().isFacebookAccount = true;
    user().email = "e@x.vn";
    UserModel::Instance()->clear();
    EXPECT_EQ(user().userId, 0);
    EXPECT_EQ(user().sessionToken, "");
    EXPECT_EQ(user().userName, "");
    EXPECT_EQ(user().email, "");
    EXPECT_EQ(user().avatarUrl, "");
    EXPECT_EQ(user().coin, 0);
    EXPECT_EQ(user().vipPoint, 0);
    // The reset value of this flag is true, unlike the two flags below.
    EXPECT_TRUE(user().hasPassword);
    EXPECT_FALSE(user().canChangeDisplayName);
    EXPECT_FALSE(user().isFacebookAccount);
}

TEST_F(UserModelTest, DeviceRecordStartsWithTheBuiltInVersion) {
    PlatformSysInfo* device = UserModel::Instance()->getPlatformSysInfo();
    device->osName = "android";
    device->deviceId = "id";
    // Two fields are filled beforehand, so an init() that only set the version would fail the loop
    // below.
    ASSERT_TRUE(device->init());
    EXPECT_EQ(device->appVersion, "1.33");
    for (const std::string* field :
         {&device->osName, &device->osDescription, &device->deviceModel, &device->deviceId,
          &device->deviceToken, &device->ssid, &device->serialNumber}) {
        EXPECT_EQ(*field, "");
    }
}

class BalanceRefreshTest : public ServiceFixture {
protected:
    // Sends the refresh as UpdateBaseUserInfo does and steps until its completion has run.
    bool refresh(const std::function<void()>& beforeReply = [] {}) {
        auto request = UserModel::Instance()->buildBaseUserInfoRequest();
        bool done = false;
        // The request's own completion is kept and called from the wrapper. done turns true only
        // after it has returned, so the record is already written when stepUntil ends.
        auto completion = request->getResponseCallback();
        request->setResponseCallback([&done, completion](engine::network::HttpClient* client,
                                                         engine::network::HttpResponse* reply) {
            completion(client, reply);
            done = true;
        });
        // Runs after the request is built but before it is sent, which lets a test change the
        // session the request was made for.
        beforeReply();
        engine::network::HttpClient::getInstance()->sendImmediate(request);
        return stepUntil([&done] { return done; });
    }
    static UserInfo& user() { return *UserModel::Instance()->getUserInfo(); }
};

TEST_F(BalanceRefreshTest, RepliesUpdateTheBalanceOrNothing) {
    // Each row starts at 9/2/1, so that value in `after` means nothing was written. Members are
    // applied in the order coin, level, viplevel and stop at the first one missing: without level
    // the coin is already 700 while vipLevel stays 1. A coin of 4294967296 is refused here, not
    // cut to 32 bits as in deserializeUserInfo. The key is "viplevel" in this reply but "vipLevel"
    // in the user info.
    struct Case {
        const char* what;
        std::string body;
        int httpStatus;
        std::string after;  // coin/level/vipLevel
    } cases[] = {
        {"all three", R"({"status":1,"coin":700,"level":4,"viplevel":3})", 200, "700/4/3"},
        {"no level stops after the coin", R"({"status":1,"coin":700,"viplevel":3})", 200,
         "700/2/1"},
        {"trailing line feed", "{\"status\":1,\"coin\":700,\"level\":4,\"viplevel\":3}\n", 200,
         "700/4/3"},
        {"coin beyond 32 bits", R"({"status":1,"coin":4294967296,"level":4})", 200, "9/2/1"},
        {"refused", R"({"status":0,"coin":700})", 200, "9/2/1"},
        {"status as text", R"({"status":"1","coin":700})", 200, "9/2/1"},
        {"not JSON", "busy", 200, "9/2/1"},
        {"HTTP error", R"({"status":1,"coin":700})", 500, "9/2/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().coin = 9;
        user().level = 2;
        user().vipLevel = 1;
        injectReply("UpdateBaseUserInfo", c.body, c.httpStatus);
        ASSERT_TRUE(refresh());
        EXPECT_EQ(std::to_string(user().coin) + "/" + std::to_string(user().level) + "/" +
                      std::to_string(user().vipLevel),
                  c.after);
    }
}

TEST_F(BalanceRefreshTest, RefreshAgainstTheServiceAndAcrossSessions) {
    bool loggedIn = false;
    ServerModel::getInstance()->Login({guard, [&](bool ok, std::string, int) { loggedIn = ok; }},
                                      "daigia888", "daigia8888");
    ASSERT_TRUE(stepUntil([&] { return loggedIn; }));
    // Overwrites what the login stored, so the coin and level checked below can only come from the
    // refresh.
    user().coin = 1;
    user().level = 1;
    ASSERT_TRUE(refresh());
    EXPECT_EQ(user().coin, 250000000);
    EXPECT_EQ(user().level, 27);
    EXPECT_EQ(user().vipLevel, 3);

    // The reply of a session that ended meanwhile writes nothing into the next one.
    ASSERT_TRUE(refresh([] {
        UserModel::Instance()->clear();
        user().sessionToken = "next-session";
    }));
    EXPECT_EQ(user().coin, 0);
    EXPECT_EQ(user().level, 0);
}

}  // namespace
