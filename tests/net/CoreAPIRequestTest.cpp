/*
 * Builds requests without sending them and checks the URL, headers, tag and timeouts that reach
 * the engine's HttpRequest. CoreAPIRequest turns a parameter map into query text and joins it to
 * the base URL held by the ServerModel singleton, so that base must be set before a request is
 * built. The user refresh comes from UserModel instead, and is compared with a service call built
 * beside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/HttpRequest.h"
#include "engine/testing/EngineTest.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/CoreAPIRequest.h"
#include "net/ServerModel.h"

namespace {

// Ends in a slash, since service paths such as "system/version" are appended without one of their
// own.
const char* const kBase = "https://service.example.vn:443/service/";

class CoreAPIRequestTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(ServerModel::getInstance()->setBaseUrl(kBase));
    }
    void TearDown() override {
        // The user model is a singleton: without this reset, the name and token set by the refresh
        // test would still be there for later tests.
        UserModel::Instance()->getUserInfo()->ResetUserInfo();
        EngineTest::TearDown();
    }
};

TEST_F(CoreAPIRequestTest, QueryCarriesEveryParameterInKeyOrderEncoded) {
    struct Case {
        const char* what;
        CoreAPIRequest::Params params;
        // The question mark is there even with no parameters, and a pair ends in & even when it is
        // the last one.
        std::string query;
    } cases[] = {
        {"no parameters", {}, "?"},
        {"key order, each pair followed by &",
         {{"username", "an"}, {"sessiontoken", "t"}, {"itemid", "7"}},
         "?itemid=7&sessiontoken=t&username=an&"},
        {"byte order puts upper case first", {{"b", "1"}, {"B", "2"}, {"a", "3"}}, "?B=2&a=3&b=1&"},
        {"reserved characters and spaces in values",
         {{"username", "a&b=c d"}},
         "?username=a%26b%3dc%20d&"},
        {"non-ASCII bytes in lower-case hex",
         {{"displayname", "Đại"}},
         "?displayname=%c4%90%e1%ba%a1i&"},
        {"keys are sent unencoded", {{"list[]", "x"}}, "?list[]=x&"},
    };
    for (const auto& c : cases) {
        CoreAPIRequest* request = CoreAPIRequest::create("9", "system/topupcard", c.params);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->queryText(), c.query) << c.what;
        auto http = request->buildHttpRequest();
        // The engine must get the same text that queryText gives, placed straight after base and
        // path.
        EXPECT_EQ(http->getUrl(), std::string(kBase) + "system/topupcard" + c.query) << c.what;
    }
}

TEST_F(CoreAPIRequestTest, EngineRequestIsAGetWithTheJsonHeaderTagAndItsOwnConnectTimeout) {
    CoreAPIRequest* request = CoreAPIRequest::create("23", "system/version", {});
    ASSERT_NE(request, nullptr);
    auto http = request->buildHttpRequest();
    EXPECT_EQ(http->getRequestType(), engine::network::HttpRequest::Type::GET);
    EXPECT_EQ(http->getHeaders(),
              std::vector<std::string>{"Content-Type: application/json; charset=utf-8"});
    EXPECT_EQ(http->getTag(), "23");
    EXPECT_DOUBLE_EQ(http->getConnectTimeout(), CoreAPIRequest::kConnectTimeoutSeconds);
    // A slow reply that keeps coming is not cut off: no cap on the whole exchange.
    EXPECT_DOUBLE_EQ(http->getTimeout(), 0.0);
}

// The refresh's short limit belongs to its own request: a service call built after it still
// has the service's limit.
TEST_F(CoreAPIRequestTest, RefreshTimeoutStaysOnTheRefreshRequest) {
    UserInfo* user = UserModel::Instance()->getUserInfo();
    // The & and the space must come out encoded as %26 and %20; a raw & would end the username
    // value early and start another parameter.
    user->userName = "tom&jerry";
    user->sessionToken = "tok en";
    auto refresh = UserModel::Instance()->buildBaseUserInfoRequest();
    CoreAPIRequest* call = CoreAPIRequest::create("1", "user/login", {});
    ASSERT_NE(call, nullptr);
    // Both requests exist before either timeout is read, so a limit kept in one shared place would
    // show up as a wrong value on one of them.
    auto queued = call->buildHttpRequest();

    EXPECT_DOUBLE_EQ(refresh->getConnectTimeout(), UserModel::kRefreshConnectTimeoutSeconds);
    EXPECT_DOUBLE_EQ(queued->getConnectTimeout(), CoreAPIRequest::kConnectTimeoutSeconds);
    // The refresh puts username before sessiontoken, unlike the key order of CoreAPIRequest. The
    // base ends in a slash and this path begins with one, so the expected URL has both.
    EXPECT_EQ(refresh->getUrl(),
              std::string(kBase) + "/user/getbaseinfo?username=tom%26jerry&sessiontoken=tok%20en");
}

}  // namespace
