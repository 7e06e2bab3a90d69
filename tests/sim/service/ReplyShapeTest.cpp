/*
 * Calls the service as a client would and checks the form of its replies: which members they have,
 * of which JSON types, with which status. A table of calls is run in order against one service and
 * each reply is held to a Shape by expectShape; objects nested in a reply are compared separately,
 * since a Shape describes one level only. Further tests cover how versions are compared, a service
 * moved to another path, the game server's address across a restart, and the captcha picture,
 * which is decoded down to its pixels.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sodium.h>

#include <algorithm>
#include <map>
#include <vector>

#include "TestService.h"
#include "service/CaptchaImage.h"

namespace {

// The JSON types a Shape can ask for. A new one needs its case in both typeName and hasType.
enum class Type { Int, Text, Bool, Object };

const char* typeName(Type t) {
    switch (t) {
        case Type::Int:
            return "integer";
        case Type::Text:
            return "string";
        case Type::Bool:
            return "true/false";
        case Type::Object:
            return "object";
    }
    return "?";
}

// Int accepts whole numbers within the signed 64-bit range. A number written as 1.0 is read as a
// double and fails, as does a number sent as a string.
bool hasType(const rapidjson::Value& v, Type t) {
    switch (t) {
        case Type::Int:
            return v.IsInt64();
        case Type::Text:
            return v.IsString();
        case Type::Bool:
            return v.IsBool();
        case Type::Object:
            return v.IsObject();
    }
    return false;
}

using Shape = std::map<std::string, Type>;

// Exactly these members, each of its JSON type.
void expectShape(const rapidjson::Value& v, const Shape& shape) {
    // A failed ASSERT leaves this helper only; the calling test goes on with its next check.
    ASSERT_TRUE(v.IsObject());
    std::vector<std::string> seen;
    // The first pass finds members that are unexpected or of the wrong type, the second those that
    // are missing. Neither stops at a failure, so one run reports all the differences.
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        const std::string name = it->name.GetString();
        seen.push_back(name);
        auto expected = shape.find(name);
        if (expected == shape.end()) {
            ADD_FAILURE() << "unexpected member \"" << name << "\"";
        } else {
            EXPECT_TRUE(hasType(it->value, expected->second))
                << "\"" << name << "\" should be of type " << typeName(expected->second);
        }
    }
    for (const auto& [name, type] : shape) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end())
            << "missing \"" << name << "\"";
    }
}

// The user as sent after a completed login or activation. Names are compared to the letter: it is
// "vipLevel" here, but "viplevel" in the reply of user/getbaseinfo.
const Shape kUserInfo = {
    {"userid", Type::Int},       {"username", Type::Text},
    {"displayname", Type::Text}, {"changedisplayname", Type::Int},
    {"coin", Type::Int},         {"level", Type::Int},
    {"haspassword", Type::Bool}, {"phonenumber", Type::Text},
    {"vipid", Type::Int},        {"vipLevel", Type::Int},
    {"vippoint", Type::Int},     {"avatarurl", Type::Text},
    {"email", Type::Text},
};
const Shape kRefusalWithCode = {
    {"status", Type::Int}, {"code", Type::Int}, {"message", Type::Text}};
const Shape kRefusal = {{"status", Type::Int}, {"message", Type::Text}};
const Shape kOk = {{"status", Type::Int}};

// One service and one session serve the whole table, so a case sees what the cases before it did.
// The calls after the loop look into nested objects and follow a Facebook account and a new
// account through several steps.
TEST(ServiceReplyShape, EveryCallAnswersWithTheMembersAndTypesItsClientReads) {
    TestService service;
    ASSERT_TRUE(service.started().ok) << service.started().error;
    const std::string token = service.login("nguoichoi01", "matkhau0001");
    const TestService::Params session = {{"username", "nguoichoi01"}, {"sessiontoken", token}};
    const TestService::Params tokenOnly = {{"sessiontoken", token}};
    // Joins two parameter sets. insert leaves a key that `p` already has as it was, so `more` can
    // add parameters but not replace any.
    auto with = [](TestService::Params p, TestService::Params more) {
        p.insert(more.begin(), more.end());
        return p;
    };

    struct Case {
        const char* what;
        const char* path;
        TestService::Params params;
        Shape shape;
        int status;
    } cases[] = {
        {"version current", "system/version", {{"version", "1.33"}, {"typeos", "android"}}, kOk, 1},
        {"version too old",
         "system/version",
         {{"version", "1.32"}, {"typeos", "android"}},
         {{"status", Type::Int},
          {"code", Type::Text},
          {"msg", Type::Text},
          {"android", Type::Text},
          {"ios", Type::Text}},
         0},
        {"game server",
         "system/version",
         {{"version", "1.33"}, {"typeos", "android"}, {"username", "nguoichoi01"}},
         {{"status", Type::Int},
          {"ip", Type::Text},
          {"port", Type::Int},
          {"onlytopup", Type::Int},
          {"uploadserver", Type::Text},
          {"active1hot", Type::Int}},
         1},
        {"game server, app too old",
         "system/version",
         {{"version", "1.0"}, {"username", "nguoichoi01"}},
         {{"status", Type::Int}, {"code", Type::Text}, {"msg", Type::Text}},
         0},
        {"login",
         "user/login",
         {{"username", "daigia888"}, {"password", "daigia8888"}},
         {{"status", Type::Int}, {"sessiontoken", Type::Text}, {"userinfo", Type::Object}},
         1},
        {"login refused", "user/login", {{"username", "daigia888"}}, kRefusalWithCode, 0},
        {"login needs a phone",
         "user/login",
         {{"username", "choimoi2024"}, {"password", "choimoi2024"}},
         {{"status", Type::Int},
          {"code", Type::Int},
          {"message", Type::Text},
          {"activationticket", Type::Text}},
         0},
        {"facebook needs a phone",
         "user/loginfb",
         {{"accesstoken", TestService::facebookToken("100000000000077")}},
         {{"status", Type::Int},
          {"code", Type::Int},
          {"message", Type::Text},
          {"userinfo", Type::Object},
          {"activationticket", Type::Text}},
         0},
        {"captcha",
         "captcha/captcha",
         {},
         {{"status", Type::Int}, {"key", Type::Text}, {"img", Type::Text}},
         1},
        {"sign-up refused", "user/signup", {{"username", "a"}}, kRefusal, 0},
        {"activation refused", "user/phonenumber", {{"username", "daigia888"}}, kRefusal, 0},
        {"password change refused", "user/changepassword", tokenOnly, kRefusalWithCode, 0},
        {"information change",
         "user/editinformation",
         with(tokenOnly,
              {{"displayname", "Người Chơi Một"}, {"email", "a@b"}, {"phonenumber", "0912345678"}}),
         {{"status", Type::Int}, {"changedisplayname", Type::Int}},
         1},
        {"information change refused", "user/editinformation", tokenOnly, kRefusalWithCode, 0},
        {"push token", "msg/apple", with(session, {{"devicetoken", "t"}}), kOk, 1},
        {"push token refused", "msg/apple", {{"username", "nguoichoi01"}}, kRefusalWithCode, 0},
        {"refresh",
         "user/getbaseinfo",
         session,
         {{"status", Type::Int},
          {"coin", Type::Int},
          {"level", Type::Int},
          {"viplevel", Type::Int}},
         1},
        {"refresh refused", "user/getbaseinfo", {}, kRefusal, 0},
        {"logout", "user/logout", session, kOk, 1},
        {"logout refused", "user/logout", session, kRefusal, 0},  // the session has ended
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto reply = service.get(c.path, c.params);
        // A refusal is an HTTP 200 too; only the "status" member in the body tells it from a
        // success.
        EXPECT_EQ(reply.httpStatus, 200);
        // The client cannot read a reply with line breaks or tabs between tokens.
        EXPECT_EQ(reply.body.find_first_of("\n\r\t"), std::string::npos);
        EXPECT_EQ(intOf(reply.json, "status"), c.status) << reply.body;
        expectShape(reply.json, c.shape);
        // Shapes are compared by content, so a case that spells out the same members in place
        // would be checked here as well. Refusals with further members, such as an activation
        // ticket, are not.
        if (c.shape == kRefusal || c.shape == kRefusalWithCode) {
            EXPECT_FALSE(textOf(reply.json, "message").empty());
        }
    }

    // The table checked "userinfo" only for being an object. The session from the start has been
    // logged out, but this call needs just name and password.
    auto login =
        service.get("user/login", {{"username", "nguoichoi01"}, {"password", "matkhau0001"}});
    expectShape(login.json["userinfo"], kUserInfo);
    // The same Facebook account was refused in the table for want of a phone number and is refused
    // again here, with a ticket that the next step uses. Until it is activated, its "userinfo" has
    // two members instead of the full set.
    auto fb = service.get("user/loginfb",
                          {{"accesstoken", TestService::facebookToken("100000000000077")}});
    expectShape(fb.json["userinfo"], {{"username", Type::Text}, {"userid", Type::Int}});
    const std::string fbName = textOf(fb.json["userinfo"], "username");
    // The name and the ticket both come from the refusal just received. Activation answers like a
    // login, with a session token and the full user, so no second login is needed.
    auto active = service.get("user/phonenumber",
                              {{"username", fbName},
                               {"phonenumber", "0912121212"},
                               {"activationticket", textOf(fb.json, "activationticket")}});
    expectShape(active.json,
                {{"status", Type::Int}, {"sessiontoken", Type::Text}, {"userinfo", Type::Object}});
    expectShape(active.json["userinfo"], kUserInfo);
    // Signing up needs a captcha the service has issued: its key goes back with the request, and
    // the answer is asked of the simulator under that key instead of being read from the picture.
    auto signupCaptcha = service.get("captcha/captcha");
    const std::string key = textOf(signupCaptcha.json, "key");
    auto signup = service.get("user/signup", {{"username", "dangkymoi1"},
                                              {"password", "matkhau1234"},
                                              {"key", key},
                                              {"captcha", *service.sim().captchaAnswer(key)}});
    expectShape(signup.json,
                {{"status", Type::Int}, {"userid", Type::Int}, {"activationticket", Type::Text}});
}

TEST(ServiceReplyShape, VersionRules) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    struct Case {
        const char* version;
        int status;
    } cases[] = {
        {"1.33", 1}, {"1.34", 1}, {"1.100", 1}, {"2", 1}, {"1.33.0", 1},
        {"1.32", 0}, {"1.4", 0},  {"1", 0},     {"", 0},  {"abc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto reply = service.get("system/version", {{"version", c.version}, {"typeos", "android"}});
        EXPECT_EQ(intOf(reply.json, "status"), c.status);
        // Both store addresses are sent although the request names android as its system.
        if (c.status == 0) {
            EXPECT_EQ(textOf(reply.json, "code"), "1100");
            EXPECT_EQ(textOf(reply.json, "android"), "https://store.example.com/android/tolvane");
            EXPECT_EQ(textOf(reply.json, "ios"), "https://store.example.com/ios/tolvane");
        }
    }
}

// With "newServicePath" in the seed, a version check at the old path is refused with the new
// address, even for the current version. The same check and a login then succeed under the new
// path.
TEST(ServiceReplyShape, AMovedServiceSendsVersionChecksToItsNewAddress) {
    std::string seed = R"({"version": {"current": "1.33", "newServicePath": "/service2/"},
        "gameServer": {"host": "127.0.0.1", "port": 1},
        "users": [{"userid": 1, "username": "nguoichoi01", "password": "matkhau0001",
                   "phonenumber": "0912345678"}]})";
    TestService service(seed);
    ASSERT_TRUE(service.started().ok) << service.started().error;
    // There is no username here on purpose: with one, the same call asks for the game server and
    // is answered differently, as the last step shows.
    const TestService::Params check = {{"version", "1.33"}, {"typeos", "android"}};

    auto old = service.get("system/version", check);
    EXPECT_EQ(intOf(old.json, "status"), 0);
    EXPECT_EQ(textOf(old.json, "code"), "2200");
    const std::string moved = textOf(old.json, "ipserver");
    // The port is known only once the service runs, so the expected address is put together from
    // started().
    EXPECT_EQ(moved, "http://127.0.0.1:" + std::to_string(service.started().port) + "/service2/");

    EXPECT_EQ(intOf(service.get("/service2/system/version", check).json, "status"), 1);
    auto login = service.get("/service2/user/login",
                             {{"username", "nguoichoi01"}, {"password", "matkhau0001"}});
    EXPECT_EQ(intOf(login.json, "status"), 1);
    // The game-server query of the old address still answers.
    auto game = service.get("system/version", {{"version", "1.33"}, {"username", "nguoichoi01"}});
    EXPECT_EQ(intOf(game.json, "status"), 1);
}

// The address starts at 9933, changes for the very next query without a restart, and is still the
// changed one after a restart.
TEST(ServiceReplyShape, GameServerAddressIsSetAtRunTimeAndKeptAcrossRestarts) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    const TestService::Params query = {{"version", "1.33"}, {"username", "nguoichoi01"}};
    auto reply = service.get("system/version", query);
    EXPECT_EQ(textOf(reply.json, "ip"), "127.0.0.1");
    EXPECT_EQ(intOf(reply.json, "port"), 9933);
    EXPECT_EQ(textOf(reply.json, "uploadserver"),
              "http://127.0.0.1:" + std::to_string(service.started().port) + "/media");

    service.sim().setGameServerAddress("127.0.0.1", 41234);
    EXPECT_EQ(intOf(service.get("system/version", query).json, "port"), 41234);

    // Getting 41234 instead of 9933 again shows that the restart did not fall back to the starting
    // address.
    ASSERT_TRUE(service.restart());
    EXPECT_EQ(intOf(service.get("system/version", query).json, "port"), 41234);
}

// Undoes the steps that made the picture, Base64 first and PNG second, then draws the answer known
// to the simulator and compares the two texts.
TEST(ServiceReplyShape, CaptchaPictureIsAPngOfTheAnswer) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    auto reply = service.get("captcha/captcha");
    const std::string img = textOf(reply.json, "img");
    // Base64 takes four characters for three bytes, so the length of the text is more than enough
    // room; `size` receives the real length.
    std::vector<unsigned char> png(img.size());
    size_t size = 0;
    // No characters to skip are named and no end pointer is given, so a line break or anything
    // else foreign in the text makes the decoding fail.
    ASSERT_EQ(sodium_base642bin(png.data(), png.size(), img.data(), img.size(), nullptr, &size,
                                nullptr, sodium_base64_VARIANT_ORIGINAL),
              0);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), size)) << image.message;
    EXPECT_EQ(image.width, static_cast<unsigned>(sim::CaptchaImage::kWidth));
    EXPECT_EQ(image.height, static_cast<unsigned>(sim::CaptchaImage::kHeight));
    // Reading the header fills in the picture's own format, so the wanted one is set after it, and
    // before PNG_IMAGE_SIZE, which depends on it. Gray gives one byte for each pixel, which the
    // count of dark pixels below relies on.
    image.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;

    // Same answers draw the same picture; another answer draws another one.
    EXPECT_EQ(sim::CaptchaImage::pngBase64(*service.sim().captchaAnswer(textOf(reply.json, "key"))),
              img);
    // A change in the last digit alone must show in the picture.
    EXPECT_NE(sim::CaptchaImage::pngBase64("1234"), sim::CaptchaImage::pngBase64("1235"));
    // Some pixels must be dark, but fewer than half, which rules out an empty picture and a solid
    // black one.
    const auto dark =
        std::count_if(pixels.begin(), pixels.end(), [](unsigned char p) { return p < 0x80; });
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, static_cast<long>(pixels.size() / 2));
}

}  // namespace
