/*
 * Checks the exact path and query that each event call sends. A local HTTP server stands in for
 * the service and records request targets, and the client's base URL is pointed at it. After the
 * user name and session token are set, the calls go out one at a time, each settled before the
 * next, so the newest recorded target belongs to the call just made.
 */
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EventDescribe.h"  // the record types the callbacks take
#include "ServiceFixture.h"
#include "http/TestServer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"

namespace {

// Stands where the service stands and keeps the path and query of every request it gets.
class RecordingService {
public:
    int port() const { return server_.port(); }
    // Returns a copy taken under the lock, so the caller can read it while the handler goes on
    // appending.
    std::vector<std::string> targets() {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> targets_;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the mutex
    // and the list exist before the handler can run and outlive the server that calls it.
    test_http::TestServer server_{
        [this](const test_http::ServerRequest& request, test_http::ServerReply& reply) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                targets_.push_back(request.target);
            }
            // Sent after the target is stored, so a client that has its reply can rely on the
            // entry being there. Status 0 is a refusal, which needs no further fields.
            reply.send(200, R"({"status":0})", "application/json");
        }};
};

class EventRequestsTest : public ServiceFixture {
protected:
    ServerModel* server = ServerModel::getInstance();
};

TEST_F(EventRequestsTest, EachCallSendsItsPathAndQuery) {
    RecordingService recorder;
    ASSERT_GT(recorder.port(), 0);
    // The base ends in a slash and the targets in the table start without one.
    ASSERT_TRUE(
        server->setBaseUrl("http://127.0.0.1:" + std::to_string(recorder.port()) + "/service/"));
    // Held by reference, so that the values set below land in the shared user record and not in a
    // copy.
    UserInfo& user = *UserModel::Instance()->getUserInfo();
    user.userName = "người chơi";
    user.sessionToken = "t&k=1";
    // Shows the escaping in full: & becomes %26, = becomes %3d with a small hex letter, a space
    // becomes %20 and not a plus, and ư becomes its two UTF-8 bytes %c6%b0. Each parameter ends
    // with its own &, the last one included.
    const std::string session = "sessiontoken=t%26k%3d1&username=ng%c6%b0%e1%bb%9di%20ch%c6%a1i&";

    // Takes any arguments, so it fits every callback type; the answers themselves do not matter
    // here.
    const auto none = [](auto...) {};
    struct Case {
        const char* tag;
        std::function<void()> send;
        // Compared as a whole, so parameter order counts: GetVipCodeChatReward puts its id after
        // the session, while the other claims put it before. Calls without parameters still end in
        // a question mark.
        std::string target;  // below "/service/"
    } cases[] = {
        {"36", [&] { server->GetVipVipCodeChatRule(none); }, "vipcodechat/getregulation?"},
        {"37", [&] { server->GetVipCodeChatAwardList(none); }, "vipcodechat/getalllist?"},
        {"38", [&] { server->GetVipCodeChatManageInfo(none); },
         "vipcodechat/getmyvipcodechats?" + session},
        {"39", [&] { server->GetVipCodeChatRewardInfo(none); },
         "vipcodechat/getmylistreward?" + session},
        {"40", [&] { server->GetVipCodeChatReward(none, "12"); },
         "vipcodechat/getmyreward?" + session + "vipcodechatdailyhistoryid=12&"},
        {"66", [&] { server->GetVipCodeChatHistory(none); },
         "vipcodechat/myvipcodechathistory?" + session},
        {"41", [&] { server->GetRefundRule(none); }, "givebetmoney/getregulation?"},
        {"42", [&] { server->GetRefundAwardList(none); }, "givebetmoney/getalllist?"},
        {"43", [&] { server->GetRefundManageInfo(none); }, "givebetmoney/getmylist?" + session},
        {"44", [&] { server->GetRefundRewardInfo(none); },
         "givebetmoney/getmylistreward?" + session},
        {"45", [&] { server->GetRefundReward(none, "9"); },
         "givebetmoney/getmyreward?givebetmoneyid=9&" + session},
        {"46", [&] { server->GetNuoiCuaRule(none); }, "feedcrab/getregulation?"},
        {"47", [&] { server->GetNuoiCuaAwardList(none); }, "feedcrab/getalllist?"},
        {"48", [&] { server->GetNuoiCuaManageInfo(none); },
         "feedcrab/getmyvipcodefeedcrabs?" + session},
        {"49", [&] { server->GetNuoiCuaRewardInfo(none); }, "feedcrab/getmylistreward?" + session},
        {"50", [&] { server->GetNuoiCuaReward(none, "7"); },
         "feedcrab/getmyreward?feedcrabwinnerhistotyid=7&" + session},
        {"51", [&] { server->GetDailyRewardRule(none); }, "dailylucky/information?"},
        {"52", [&] { server->GetDailyRewardAwardList(none); }, "dailylucky/history?" + session},
        {"53", [&] { server->GetDailyRewardManageInfo(none); }, "dailylucky/myhistory?" + session},
        {"54", [&] { server->GetDailyRewardRewardInfo(none); }, "dailylucky/myreward?" + session},
        {"55", [&] { server->GetDailyRewardReward(none, "31"); },
         "dailylucky/getreward?id=31&" + session},
        {"56", [&] { server->GetSuperSundayRule(none); }, "supersunday/information?"},
        {"57", [&] { server->GetSuperSundayAwardList(none); }, "supersunday/history?" + session},
        {"58", [&] { server->GetSuperSundayManageInfo(none); }, "supersunday/myhistory?" + session},
        {"59", [&] { server->GetSuperSundayRewardInfo(none); }, "supersunday/myreward?" + session},
        {"60", [&] { server->GetSuperSundayReward(none, "a b"); },
         "supersunday/getreward?id=a%20b&" + session},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The list grows over the loop, so the check is for exactly one more entry than before.
        const size_t before = recorder.targets().size();
        c.send();
        // Has to be looked at before settle(), while the call is still under way.
        EXPECT_TRUE(blockerUp());
        ASSERT_TRUE(settle());
        const std::vector<std::string> targets = recorder.targets();
        // Catches a call that sends nothing or sends twice, and makes sure back() has an element
        // to return.
        ASSERT_EQ(targets.size(), before + 1);
        EXPECT_EQ(targets.back(), "/service/" + c.target);
    }
}

}  // namespace
