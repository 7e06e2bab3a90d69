/*
 * Checks what the simulator takes from its seed at start: accounts, addresses built on its own
 * port, captcha settings, and the error text for seeds it must refuse. The first two tests run on
 * the default seed, while the others write a small seed of their own through TestService.
 * TestService keeps a failed start as a result instead of asserting on it, which is what lets the
 * broken seeds be examined here.
 */
#include <gtest/gtest.h>

#include "TestService.h"

namespace {

// Sample accounts are looked up by id inside the simulator, and those with a password also log in
// over HTTP, so both the stored data and the login call are covered.
TEST(ServiceSeed, TheProjectSeedIsLoaded) {
    TestService service;
    ASSERT_TRUE(service.started().ok) << service.started().error;
    EXPECT_EQ(service.started().baseAddress,
              "http://127.0.0.1:" + std::to_string(service.started().port) + "/service/");
    struct Case {
        int64_t id;
        const char* name;
        const char* password;  // empty: a Facebook account
        int64_t coin;
    } cases[] = {
        {100001, "nguoichoi01", "matkhau0001", 1500000},
        {100002, "daigia888", "daigia8888", 250000000},
        {100004, "fb_nguoichoi", "", 320000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto user = service.sim().userById(c.id);
        ASSERT_TRUE(user.has_value());
        EXPECT_EQ(user->userName, c.name);
        EXPECT_EQ(user->coin, c.coin);
        // The Facebook account has no password to send, so only its stored fields are compared.
        if (c.password[0] != '\0') {
            EXPECT_FALSE(service.login(c.name, c.password).empty());
        }
    }
    // The avatar comes back as a full address holding the port this run was started on, so it has
    // to be built from started().port and cannot be a fixed text.
    EXPECT_EQ(service.sim().userById(100002)->avatarUrl,
              "http://127.0.0.1:" + std::to_string(service.started().port) +
                  "/media/avatars/daigia888.jpg");
    EXPECT_FALSE(service.sim().userById(999).has_value());
}

// An account added at run time must vanish on restart, while seeded accounts stay.
TEST(ServiceSeed, ARestartStartsAgainFromTheSeed) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    const std::string token = service.createAccount("tamthoi01", "matkhau1234");
    ASSERT_FALSE(token.empty());
    ASSERT_TRUE(service.restart());
    // login() gives an empty text for a refusal and also when no JSON comes back, so the seeded
    // login after it is needed to show that the simulator is answering again.
    EXPECT_TRUE(service.login("tamthoi01", "matkhau1234").empty());
    EXPECT_FALSE(service.login("nguoichoi01", "matkhau0001").empty());
}

TEST(ServiceSeed, CaptchaSettings) {
    struct Case {
        const char* captcha;
        int captchaStatus;
        const char* typedAnswer;  // sent with the sign-up
    } cases[] = {
        {R"({"fixedAnswer": "4321"})", 1, "4321"},
        {R"({"enabled": false})", 0, ""},  // the client then signs up without a captcha
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captcha);
        // The seed is cut off right after the captcha member's name; the case's object and a
        // closing brace complete the JSON. The user list is present but empty, which is accepted.
        TestService service(std::string(R"({"version": {"current": "1.33"},
            "gameServer": {"host": "127.0.0.1", "port": 1}, "users": [], "captcha": )") +
                            c.captcha + "}");
        ASSERT_TRUE(service.started().ok) << service.started().error;
        auto captcha = service.get("captcha/captcha");
        EXPECT_EQ(intOf(captcha.json, "status"), c.captchaStatus) << captcha.body;
        // The key is passed on from the captcha reply. When that reply has no key, textOf gives an
        // empty text and the sign-up is still expected to succeed in the disabled case.
        auto signup = service.get("user/signup", {{"username", "nguoimoi01"},
                                                  {"password", "matkhau1234"},
                                                  {"key", textOf(captcha.json, "key")},
                                                  {"captcha", c.typedAnswer}});
        EXPECT_EQ(intOf(signup.json, "status"), 1) << signup.body;
        EXPECT_EQ(intOf(signup.json, "userid"), 1);  // the first account of an empty seed
    }
}

TEST(ServiceSeed, ABrokenSeedIsAClearErrorFromStart) {
    // These two fragments are valid by themselves, so a case built from them fails only for the
    // member it adds or leaves out. The head ends in a comma and leaves its object open; each case
    // must add at least one member and the closing brace.
    const std::string users =
        R"("users": [{"userid": 1, "username": "nguoichoi01", "password": "p"}])";
    const std::string head =
        R"({"version": {"current": "1.33"}, "gameServer": {"host": "h", "port": 1}, )";
    // The expected error is only a part of the message, chiefly the path of the offending member,
    // such as "users[1].userid" for the second user, since list positions count from 0. The "name
    // twice" case uses "a" and "A", so names that differ only in case must count as the same.
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"not JSON", "{\"version\": ", "not valid JSON at byte"},
        {"not an object", "[]", "top level is not an object"},
        {"no version", R"({"gameServer": {"host": "h", "port": 1}, )" + users + "}",
         "version: missing"},
        {"no users", head + R"("captcha": {}})", "users: missing"},
        {"users not a list", head + R"("users": {}})", "users: not an array"},
        {"port as text",
         R"({"version": {"current": "1"}, "gameServer": {"host": "h", "port": "1"}, )" + users +
             "}",
         "gameServer.port: not an integer"},
        {"port out of range",
         R"({"version": {"current": "1"}, "gameServer": {"host": "h", "port": 70000}, )" + users +
             "}",
         "gameServer.port: not a port number"},
        {"coin as text",
         head + R"("users": [{"userid": 1, "username": "a", "password": "p", "coin": "5"}]})",
         "users[0].coin: not an integer"},
        {"no way to log in", head + R"("users": [{"userid": 1, "username": "a"}]})",
         "users[0]: needs a password or a facebookId"},
        {"name twice", head + R"("users": [{"userid": 1, "username": "a", "password": "p"},
                             {"userid": 2, "username": "A", "password": "p"}]})",
         "users[1].username: used twice"},
        {"id twice", head + R"("users": [{"userid": 1, "username": "a", "password": "p"},
                             {"userid": 1, "username": "b", "password": "p"}]})",
         "users[1].userid: used twice"},
        {"captcha not digits", head + R"("captcha": {"fixedAnswer": "ab"}, )" + users + "}",
         "captcha.fixedAnswer"},
        {"moved to itself",
         R"({"version": {"current": "1", "newServicePath": "/service/"}, "gameServer": {"host": "h", "port": 1}, )" +
             users + "}",
         "version.newServicePath"},
        {"moved below itself",
         R"({"version": {"current": "1", "newServicePath": "/service/v2/"}, "gameServer": {"host": "h", "port": 1}, )" +
             users + "}",
         "version.newServicePath"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructor returns normally for a bad seed, and the destructor still calls stop()
        // on the simulator that did not start.
        TestService service(c.text);
        EXPECT_FALSE(service.started().ok);
        // Every refusal has to mention the seed file as well as the exact fault, so that the
        // reader knows where to look.
        EXPECT_NE(service.started().error.find("seed file"), std::string::npos);
        EXPECT_NE(service.started().error.find(c.error), std::string::npos)
            << service.started().error;
        EXPECT_FALSE(service.sim().running());
    }

    // A path that does not exist is tried on a bare simulator, with no TestService around it: the
    // failure must come back in the start result, like the errors in the file's content.
    sim::ServiceSimulator::Options options;
    options.seedPath = "/nonexistent/seed.json";
    sim::ServiceSimulator missing(options);
    const auto result = missing.start();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot be opened"), std::string::npos) << result.error;
}

}  // namespace
