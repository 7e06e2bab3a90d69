/*
 * Checks the outgoing side of the calls: the method, path and query that each one puts on the
 * wire. The base address is pointed at a local capturing peer, a user is set by hand, and a table
 * of calls is then worked through one at a time. Callbacks are null where a call takes one,
 * because the replies play no part here. The peer keeps every request, so each step looks at the
 * newest one and at the running total.
 */
#include <functional>
#include <string>
#include <vector>

#include "CapturePeer.h"
#include "ProfileShopFixture.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"

namespace {

// Usable as a tail only when the other keys sort before "sessiontoken", as itemid or serial do.
// Targets with keys such as signature, type or urlavatar are written out in full, since those fall
// between or after the session token. Each pair ends with an ampersand, the last one too.
const char* const kUser = "sessiontoken=tok&username=nguoi%20choi&";

// The calls sent to a peer that keeps what arrives: each call's address, with its query in key
// order.
class RequestShapeTest : public ProfileShopFixture {
protected:
    // The base set-up has to come first, and the address is changed before any call is made. The
    // space in the user name is there to show up as %20 in the targets.
    void SetUp() override {
        ProfileShopFixture::SetUp();
        ASSERT_TRUE(peer.ok());
        ASSERT_TRUE(server->setBaseUrl(peer.origin() + "/service/"));
        UserInfo* user = UserModel::Instance()->getUserInfo();
        user->userName = "nguoi choi";
        user->sessionToken = "tok";
    }

    CapturePeer peer;
};

TEST_F(RequestShapeTest, EachCallGoesToItsPathWithItsQuery) {
    // A local copy of the pointer that the table's lambdas capture by value, so they need not
    // capture the fixture.
    ServerModel* s = server;
    // Hides the fixture's own Case within this test; here a case is a call and the address it must
    // produce.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string target;
    } cases[] = {
        {"a board", [s] { s->GetLeaderBoard(nullptr, "win"); }, "/service/leaderboard/win?"},
        {"the user's own history sends the user", [s] { s->GetLeaderBoard(nullptr, "luckyme"); },
         std::string("/service/leaderboard/luckyme?") + kUser},
        {"own statistics", [s] { s->GetProfileStatistics(nullptr); },
         std::string("/service/user/statistics?") + kUser},
        {"another player's statistics",
         [s] { s->GetFriendProfileStatistics(nullptr, "daigia888"); },
         std::string("/service/user/friendprofile?friendname=daigia888&") + kUser},
        {"five avatars", [s] { s->Get5AvatarInfo(nullptr); }, "/service/user/5avatar?"},
        {"online count", [s] { s->GetUserOnline(nullptr); }, "/service/user/online?"},
        {"running texts", [s] { s->GetListAnnounMess(nullptr); },
         std::string("/service/msg/running?") + kUser},
        {"other games", [s] { s->GetNewGameList(nullptr); },
         std::string("/service/user/newgames?") + kUser},
        {"new avatar address", [s] { s->UpdateAvatarUrl("https://a/b.jpg"); },
         "/service/user/avatarurl?sessiontoken=tok&urlavatar=https%3a%2f%2fa%2fb%2ejpg&"
         "username=nguoi%20choi&"},
        {"invitations", [s] { s->SendRequestInvitedFriend(nullptr, "1,2"); },
         std::string("/service/msg/inviteuser?listInviteUser=1%2c2&") + kUser},
        {"top-up tabs", [s] { s->GetListCardPayment(nullptr); },
         "/service/system/topuptabs?typeos=android&version=1%2e33&"},
        {"cards of a tab", [s] { s->GetListCardInfoByType(nullptr, "VTT"); },
         "/service/system/topupcard?cardtype=VTT&"},
        {"store products", [s] { s->GetListCardInfoByType(nullptr, "IAP"); },
         "/service/inapppurchase/iapproductids?sessiontoken=tok&type=android&"
         "username=nguoi%20choi&"},
        {"the store's type is told by its exact letters",
         [s] { s->GetListCardInfoByType(nullptr, "iap"); },
         "/service/system/topupcard?cardtype=iap&"},
        {"card top-up", [s] { s->BuyCoinByCard(nullptr, "VTT", "50000", "111", "222"); },
         std::string("/service/system/topupbycard?cardprice=50000&cardtype=VTT&code=222&"
                     "serial=111&") +
             kUser},
        {"store receipt", [s] { s->VerifyReceipt(nullptr, "r", "22000", "sig"); },
         "/service/inapppurchase/verifyiapandroid?price=22000&receiptdata=r&sessiontoken=tok&"
         "signature=sig&username=nguoi%20choi&"},
        {"top-up history", [s] { s->GetBuyCardHistory(nullptr); },
         std::string("/service/system/topuphistory?") + kUser},
        {"card report", [s] { s->BuyCardReport(nullptr, "e", "VTT", "50000", "111", "222", "d"); },
         "/service/system/carderror?cardprice=50000&cardtype=VTT&code=222&datecarduse=d&"
         "serial=111&sessiontoken=tok&strcarderror=e&username=nguoi%20choi&"},
        {"top-up notice", [s] { s->GetDepositCardInfo(nullptr); },
         "/service/system/getregulationbonuscard?"},
        {"first top-up notice", [s] { s->GetDepositCardInfoFirst(nullptr); },
         "/service/system/getregulationbonuscardfirst?"},
        {"card rewards", [s] { s->GetChangeRewardCardList(nullptr); },
         "/service/system/redeemcardall?"},
        {"item rewards", [s] { s->GetChangeRewardItemList(nullptr); },
         "/service/system/redeemitemall?"},
        {"exchange history", [s] { s->GetChangeRewardHistoryList(nullptr); },
         std::string("/service/system/redeemhistory?") + kUser},
        {"card exchange", [s] { s->ChangeRewardCard(nullptr, "101"); },
         std::string("/service/system/redeemcard?itemid=101&") + kUser},
        {"item exchange", [s] { s->ChangeRewardItem(nullptr, "201"); },
         std::string("/service/system/redeemitem?itemid=201&") + kUser},
        {"cancellation", [s] { s->ChangeRewardHistory(nullptr, "12"); },
         std::string("/service/system/redeemhistory_refund?historyId=12&") + kUser},
    };
    // Requests pile up in the peer over the whole table, so the third case expects three. This
    // shows that each call sends exactly one request, neither none nor a repeat.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        // Looked at before settle(), as the blocker has to be up as soon as the call returns.
        EXPECT_TRUE(blockerUp());
        ASSERT_TRUE(settle());
        const std::vector<CapturePeer::Request> requests = peer.requests();
        // Fatal because back() must not be used on an empty list, and because one wrong total
        // would throw off the cases after it.
        ASSERT_EQ(requests.size(), ++sent);
        EXPECT_EQ(requests.back().method, "GET");
        // The whole text is compared, so the escaping counts as well: "1.33" has to arrive as
        // "1%2e33", with the dot escaped and lower-case hex digits.
        EXPECT_EQ(requests.back().target, c.target);
    }
}

}  // namespace
