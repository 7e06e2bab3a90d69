// What each call of the mail, lobby, promotion, announcement and bonus family sends: its path
// and query as they reach a server, and whether it puts the loading blocker up.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "http/TestServer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/records/LevelRewardInfo.h"
#include "net/records/MailInfo.h"
#include "net/records/RewardInfo.h"
#include "net/records/VipUserInfo.h"

namespace {

// A server that keeps the target of each request and answers every call with a success that
// each branch of the family takes.
const char* const kAnswer =
    R"({"status":1,"messages":[],"numberReward":[],"notifications":[],"history":[],"items":[]})";

// Requests are recorded by the handler and read back by the test body, so both sides reach
// targets_ only under mutex_.
class CaptureServer {
public:
    std::string base() const {
        return "http://127.0.0.1:" + std::to_string(server_.port()) + "/service/";
    }
    // Hands back a copy made under the lock, so the caller can compare it while later requests are
    // still being recorded.
    std::vector<std::string> targets() {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

private:
    // mutex_ and targets_ must stay declared before server_: members are built in order and
    // destroyed in reverse, so the handler never runs without them.
    std::mutex mutex_;
    std::vector<std::string> targets_;
    test_http::TestServer server_{
        [this](const test_http::ServerRequest& request, test_http::ServerReply& reply) {
            {
                // The lock covers just the push and is released before the reply goes out.
                // Recording first means that once a callback has fired, its target is already in
                // the list.
                std::lock_guard<std::mutex> lock(mutex_);
                targets_.push_back(request.target);
            }
            reply.send(200, kAnswer, "application/json");
        }};
};

class MailBonusQueryTest : public ServiceFixture {
protected:
    // The user name and token are written straight into the model instead of logging in, so no
    // login request lands in the captured targets and the first case finds exactly one.
    void SetUp() override {
        ServiceFixture::SetUp();
        capture_ = std::make_unique<CaptureServer>();
        ASSERT_TRUE(server->setBaseUrl(capture_->base()));
        UserInfo* user = UserModel::Instance()->getUserInfo();
        user->userName = "nguoichoi01";
        user->sessionToken = "tok";
    }
    // Settles while the capture server still exists to answer, then drops the server, and only
    // then lets the base fixture tear down.
    void TearDown() override {
        settle();
        capture_.reset();
        ServiceFixture::TearDown();
    }

    ServerModel* server = ServerModel::getInstance();
    std::unique_ptr<CaptureServer> capture_;
};

// Fields are expected sorted by key, whatever the argument order, and each pair ends in "&", the
// last one included.
TEST_F(MailBonusQueryTest, EachCallSendsItsPathAndFieldsInKeyOrder) {
    // Shared tail for calls whose own keys sort before "sessiontoken". The coffer claim cannot use
    // it, because its "type" falls between "sessiontoken" and "username".
    const std::string user = "sessiontoken=tok&username=nguoichoi01&";
    struct Case {
        const char* what;
        std::function<void(bool& answered)> send;
        std::string target;  // below /service/
        bool blocker;
    } cases[] = {
        {"mail list",
         [&](bool& done) {
             server->GetMailList({guard, [&done](auto) { done = true; }});
         },
         "user/messages?" + user, true},
        {"mark mail as read, without the blocker",
         [&](bool& done) {
             // The id is passed before the kind, yet "kind" precedes "messageid" in the target
             // because of the key order.
             server->MarkMailAsRead({guard, [&done](bool) { done = true; }}, "15", "system");
         },
         "user/markasread?kind=system&messageid=15&" + user, false},
        {"lobby counters",
         [&](bool& done) {
             server->GetLobbyInfo({guard, [&done](const char*) { done = true; }});
         },
         "user/lobbyinfo?" + user, true},
        {"promotions, user name only",
         [&](bool& done) {
             // The session token is set in the model here as well, so this case also proves that
             // the call leaves it out.
             server->GetNoticeList(
                 {guard, [&done](bool, PromotionInfo*, std::string) { done = true; }});
         },
         "system/promotions?username=nguoichoi01&", true},
        {"announcements",
         [&](bool& done) {
             server->GetAnnounmentList({guard, [&done](AnnounmentInfo*) { done = true; }});
         },
         "notificationevent/getinfo?" + user, true},
        {"mark announcement as read",
         [&](bool& done) {
             server->MarkAnnounmentAsReaded({guard, [&done](bool) { done = true; }}, "301");
         },
         "notificationevent/readnotificationevent?notificationid=301&" + user, true},
        {"level rewards",
         [&](bool& done) {
             server->GetLevelRewardList({guard, [&done](auto, bool, auto) { done = true; }});
         },
         "levelreward/history?" + user, true},
        {"claim a level reward",
         [&](bool& done) {
             server->GetLevelReward({guard, [&done](bool, std::string) { done = true; }}, "2");
         },
         "levelreward/getreward?id=2&" + user, true},
        {"gold hour",
         [&](bool& done) {
             server->GetGoldHourInfo({guard, [&done](GoldHourInfo*) { done = true; }});
         },
         "goldhour/getinfo?" + user, true},
        {"claim the gold hour",
         [&](bool& done) {
             server->GetGoldHour({guard, [&done](bool) { done = true; }});
         },
         "goldhour/getreward?" + user, true},
        {"receive gold",
         [&](bool& done) {
             server->GetReceiveGoldInfo({guard, [&done](ReceiveGoldInfo*) { done = true; }});
         },
         "givemoney/getinfo?" + user, true},
        {"claim receive gold",
         [&](bool& done) {
             server->GetReceiveGold({guard, [&done](bool) { done = true; }});
         },
         "givemoney/getreward?" + user, true},
        {"VIP user",
         [&](bool& done) {
             server->GetVipUserInfo({guard, [&done](auto, bool, auto) { done = true; }});
         },
         "vipuser/getinfo?" + user, true},
        {"coffer",
         [&](bool& done) {
             server->GetRewardInfo({guard, [&done](auto) { done = true; }});
         },
         "coffer/history?" + user, true},
        {"claim from the coffer",
         [&](bool& done) {
             server->GetReward({guard, [&done](bool, std::string) { done = true; }}, "7", "2");
         },
         "coffer/getreward?id=7&sessiontoken=tok&type=2&username=nguoichoi01&", true},
    };
    // Running total of requests. Comparing it with the captured count after each case catches a
    // call that sends nothing as well as one that sends twice.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool answered = false;
        c.send(answered);
        // Checked straight after sending and before any stepping, while the call is still waiting
        // for its reply.
        EXPECT_EQ(blockerUp(), c.blocker);
        // Waits for the callback itself, because one case runs without the blocker. The callback
        // writes to this iteration's local flag, so the loop must not move on before it has fired.
        ASSERT_TRUE(stepUntil([&answered] { return answered; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(blockerExtraShows(), 0);
        const std::vector<std::string> targets = capture_->targets();
        ASSERT_EQ(targets.size(), ++sent);
        EXPECT_EQ(targets.back(), "/service/" + c.target);
    }
}

}  // namespace
