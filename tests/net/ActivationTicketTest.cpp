/*
 * Runs phone activation against a peer that gives scripted replies and records the requests it
 * gets. Each case first plays one or more login or registration calls, whose replies may hold a
 * ticket, then sends the activation and compares the recorded target with the expected query. The
 * ticket passes from reply to activation inside the ServerModel singleton, so every call must
 * settle before the next one is sent.
 */
#include <functional>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "profile_shop/CapturePeer.h"

namespace {

const char* const kActivation = "/service/user/phonenumber?";
const char* const kPlain = "phonenumber=0912345678&username=nguoichoi01&";

// The phone activation sends back the one-time ticket of the reply that asked for it, and is
// the plain call when that reply had none.
class ActivationTicketTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        ASSERT_TRUE(peer.ok());
        // Set after the fixture's own set-up, so this address is the one in force in the test
        // body. Its path is the start of the target in kActivation.
        ASSERT_TRUE(server->setBaseUrl(peer.origin() + "/service/"));
    }

    CapturePeer peer;
    ServerModel* server = ServerModel::getInstance();
};

TEST_F(ActivationTicketTest, TheActivationCarriesTheTicketOfTheReplyThatAskedForIt) {
    ServerModel* s = server;
    const auto login = [s] { s->Login(nullptr, "nguoichoi01", "matkhau0001"); };
    const auto loginFB = [s] { s->LoginFB(nullptr, "token"); };
    const auto reg = [s] { s->Register(nullptr, "nguoichoi01", "matkhau0001", "k", "1234"); };
    // Left without the closing brace on purpose: a case adds either a ticket field and the brace,
    // or the brace alone. The Facebook text below closes only its inner userinfo object.
    const std::string needsPhone = R"({"status":0,"code":1011,"message":"m")";
    const std::string fbNeedsPhone =
        R"({"status":0,"code":1011,"userinfo":{"username":"nguoichoi01","userid":7})";
    struct Step {
        std::function<void()> call;
        std::string reply;
    };
    struct Case {
        const char* what;
        std::vector<Step> before;
        std::string query;
    } cases[] = {
        {"account login",
         {{login, needsPhone + R"(,"activationticket":"ab12"})"}},
         "activationticket=ab12&" + std::string(kPlain)},
        {"Facebook login",
         {{loginFB, fbNeedsPhone + R"(,"activationticket":"cd34"})"}},
         "activationticket=cd34&" + std::string(kPlain)},
        {"registration",
         {{reg, R"({"status":1,"userid":7,"activationticket":"ef56"})"}},
         "activationticket=ef56&" + std::string(kPlain)},
        {"a service without tickets", {{login, needsPhone + "}"}}, kPlain},
        {"a later reply without one forgets the earlier ticket",
         {{login, needsPhone + R"(,"activationticket":"ab12"})"}, {login, needsPhone + "}"}},
         kPlain},
        {"a ticket that is not text", {{login, needsPhone + R"(,"activationticket":5})"}}, kPlain},
    };
    // The peer's list keeps growing over the cases, so the count is a running total: 2 after the
    // first case, 8 after the fourth, 11 after the fifth, which plays two replies.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Step& step : c.before) {
            peer.script({200, step.reply});
            step.call();
            ASSERT_TRUE(settle());
        }
        // The expected query names this user, so the name is set here whatever the replies left in
        // the shared model.
        UserModel::Instance()->getUserInfo()->userName = "nguoichoi01";
        s->ActivePhoneNumber(nullptr, "0912345678");
        ASSERT_TRUE(settle());
        const auto requests = peer.requests();
        sent += c.before.size() + 1;
        ASSERT_EQ(requests.size(), sent);
        EXPECT_EQ(requests.back().target, kActivation + c.query);
    }
}

}  // namespace
