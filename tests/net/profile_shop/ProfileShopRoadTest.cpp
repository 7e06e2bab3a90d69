/*
 * Drives ServerModel through whole sequences of profile, shop and exchange calls and checks both
 * the replies and the state they leave behind. All but the last test log in first, because the
 * later calls carry that session. Replies come through callbacks that write into locals captured
 * by reference, so a test steps until the awaited value shows up before it reads it. Most replies
 * are flattened to text and collected in vectors, which lets one comparison cover content, order
 * and number of callbacks. Calls that depend on an earlier one are sent only after that one has
 * answered.
 */
#include <string>
#include <vector>

#include "ProfileShopFixture.h"
#include "android/SigningKey.h"
#include "engine/base/RefVector.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerMsg.h"
#include "net/records/BuyCardHistoryInfo.h"
#include "net/records/BuyCardInfo.h"
#include "net/records/ChangeRewardCardInfo.h"
#include "net/records/ChangeRewardCardListInfo.h"
#include "net/records/ChangeRewardHistoryInfo.h"
#include "net/records/ChangeRewardItemListInfo.h"
#include "net/records/ItemCardInfo.h"
#include "net/records/LeaderBoardUserInfo.h"
#include "net/records/NewGameInfo.h"
#include "net/records/ProfileStatisticsInfo.h"
#include "net/records/SlideTextData.h"
#include "support/ScratchFolder.h"

namespace {

// The calls against the simulator's own answers, end to end, as the lobby, the profile, the shop
// and the exchange screens make them; what one call changes, a later one sees.
class ProfileShopRoadTest : public ProfileShopFixture {
protected:
    // The statistics of the logged-in user, as the profile screen asks for them.
    ProfileStatisticsInfo* ownStatistics() {
        // Stays null both when the reply carries no record and when the wait runs out. The
        // callback retains the record so that it outlives the callback, and the autorelease below
        // balances that retain, so callers must not release it themselves.
        ProfileStatisticsInfo* found = nullptr;
        bool done = false;
        server->GetProfileStatistics({guard, [&](ProfileStatisticsInfo* s) {
                                          if (s) s->retain();
                                          found = s;
                                          done = true;
                                      }});
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(stepUntil([&done] { return done; }));
        if (found) found->autorelease();
        return found;
    }

    // Asks the simulator anew on each call instead of reading a kept balance. The -1 stands for a
    // missing record and cannot be mistaken for a balance these tests expect.
    int32_t coins() {
        ProfileStatisticsInfo* s = ownStatistics();
        return s ? s->coin : -1;
    }

    // What the game-server login screen keeps of the game-server query.
    void fetchUploadServer() {
        // Has to run before anything reads uploadServer from GameInfo, as the upload test does
        // when it checks the returned address.
        bool done = false;
        server->GetSmartFoxInfo({guard,
                                 [&done](ServerMsg*, GameInfo* info) {
                                     // A fatal failure here leaves only the lambda. The flag then
                                     // stays false, so the stepUntil below fails as well and the
                                     // missing info is not passed over.
                                     ASSERT_NE(info, nullptr);
                                     GameModel::Instance()->getGameInfo()->uploadServer =
                                         info->uploadServer;
                                     done = true;
                                 }},
                                "1.33", "nguoichoi01", "android");
        ASSERT_TRUE(stepUntil([&done] { return done; }));
    }

    // Steps until the condition holds, then settles so that other calls still under way are
    // dispatched too. A failed ASSERT in here ends only this helper; the calling test carries on
    // to its own checks.
    template <class Done>
    void wait(const Done& done) {
        ASSERT_TRUE(stepUntil(done));
        ASSERT_TRUE(settle());
    }
};

TEST_F(ProfileShopRoadTest, ProfileAndLobbyInformation) {
    logIn();
    ProfileStatisticsInfo* own = ownStatistics();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, "Người Chơi Một");
    EXPECT_EQ(own->coin, 1500000);
    EXPECT_EQ(own->win, 120);
    EXPECT_EQ(own->vipPoint, 120);

    std::string other;
    // An empty string means that no reply has come yet, so the callback writes "null" for a reply
    // without a record. That keeps the unknown player "ai-do" apart from a call still waiting.
    server->GetFriendProfileStatistics(
        {guard, [&other](ProfileStatisticsInfo* s) { other = s ? s->name : "null"; }}, "daigia888");
    wait([&other] { return !other.empty(); });
    EXPECT_EQ(other, "Đại Gia");
    // Without this the next wait would be satisfied at once by the name left from the first call.
    other.clear();
    server->GetFriendProfileStatistics(
        {guard, [&other](ProfileStatisticsInfo* s) { other = s ? s->name : "null"; }}, "ai-do");
    wait([&other] { return !other.empty(); });
    EXPECT_EQ(other, "null");

    std::vector<std::string> boards;
    for (const char* kind : {"win", "level", "luckyme", "nothing"}) {
        // Each board is awaited before the next is asked for, so the vector keeps the order of the
        // kinds. An unknown kind still has to call back, with no rows, which adds an empty string.
        const size_t before = boards.size();
        server->GetLeaderBoard({guard,
                                [&boards](engine::RefVector<LeaderBoardUserInfo> rows) {
                                    std::string b;
                                    for (auto* r : rows) {
                                        // A row reads name:value, with :reason added when there is
                                        // one. The "luckyme" rows have no display name, so they
                                        // start with the colon, as in ":500000:Thắng lớn bàn 3 xí
                                        // ngầu".
                                        b += r->displayName + ":" + std::to_string(r->value) +
                                             (r->reason.empty() ? "" : ":" + r->reason) + " ";
                                    }
                                    boards.push_back(b);
                                }},
                               kind);
        wait([&] { return boards.size() == before + 1; });
    }
    EXPECT_EQ(boards, (std::vector<std::string>{
                          "Đại Gia:182000000 Người Chơi Một:7400000 ",
                          "Đại Gia:27 Bạn Facebook:8 Người Chơi Một:5 ",
                          ":500000:Thắng lớn bàn 3 xí ngầu :120000:Làm cái bàn 1 xí ngầu ",
                          "",
                      }));

    std::vector<std::string> avatars;
    int online = -1;
    std::string texts, games, invite;
    server->Get5AvatarInfo({guard, [&](std::vector<std::string> urls) { avatars = urls; }});
    server->GetUserOnline({guard, [&](int n) { online = n; }});
    server->GetListAnnounMess({guard, [&](engine::RefVector<SlideTextData> t) {
                                   for (auto* s : t) texts += std::to_string(s->repeat) + " ";
                               }});
    server->GetNewGameList({guard, [&](engine::RefVector<NewGameInfo> g) {
                                for (auto* n : g) games += n->name + " ";
                            }});
    server->SendRequestInvitedFriend(
        {guard, [&](bool ok, std::string m) { invite = flag(ok) + "|" + m; }}, "11,22");
    // Only the invitation is awaited by name; the settle() inside wait() is what brings in the
    // other four replies sent along with it.
    wait([&] { return !invite.empty(); });
    ASSERT_EQ(avatars.size(), 5u);
    // The picture lives on the same host as the service: the base address is cut at "/service/"
    // and the media path is put in its place.
    EXPECT_EQ(avatars[0], baseAddress().substr(0, baseAddress().find("/service/")) +
                              "/media/avatars/top-1.png");
    EXPECT_EQ(online, 1268);
    EXPECT_EQ(texts, "3 0 ");
    EXPECT_EQ(games, "Tolvane Tiến Lên Tolvane Xóc Đĩa ");
    // The count in the message follows from the ids sent: "11,22" holds two.
    EXPECT_EQ(invite, "true|Đã gửi lời mời đến 2 người bạn");
}

TEST_F(ProfileShopRoadTest, UploadedAvatarBecomesTheProfilePicture) {
    logIn();
    fetchUploadServer();
    test_support::ScratchFolder folder;
    // The explicit length of 16 is needed because the literal holds zero bytes, at which a plain
    // conversion would stop. Only the head is that of a PNG; 2048 filler bytes follow, 2064 in
    // all, and the upload is expected to accept this.
    const std::string picture = folder.write(
        "road.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(2048, '\x7f'));
    const std::string notPicture = folder.write("road.txt", "not a picture");

    std::vector<std::string> uploads;
    auto record = [&uploads](bool ok, std::string url) { uploads.push_back(flag(ok) + "|" + url); };
    server->UploadAvatarPhoto({guard, record}, notPicture);
    // Asserted in the test body and not through wait(), so that a timeout ends the test before
    // uploads[0] is read.
    ASSERT_TRUE(stepUntil([&] { return uploads.size() == 1; }));
    EXPECT_EQ(uploads[0], "false|");
    server->UploadAvatarPhoto({guard, record}, picture);
    ASSERT_TRUE(stepUntil([&] { return uploads.size() == 2; }));
    // Takes what follows the first bar, so "true|X" gives X. The rfind calls with position 0 below
    // are prefix tests: they return 0 only if the text starts with the given string.
    const std::string url = uploads[1].substr(uploads[1].find('|') + 1);
    EXPECT_EQ(uploads[1].rfind("true|", 0), 0u);
    EXPECT_EQ(url.rfind(GameModel::Instance()->getGameInfo()->uploadServer + "/avatars/", 0), 0u)
        << url;

    // This call takes no callback, so settling is the way to know it has been dispatched before
    // the statistics are asked for again.
    server->UpdateAvatarUrl(url);
    ASSERT_TRUE(settle());
    ProfileStatisticsInfo* own = ownStatistics();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->avatar, url);
}

TEST_F(ProfileShopRoadTest, TopUpsCreditTheBalance) {
    logIn();
    std::string tabs;
    server->GetListCardPayment({guard, [&tabs](const char* text) { tabs = text; }});
    wait([&tabs] { return !tabs.empty(); });
    EXPECT_NE(tabs.find(R"({"code":"VTT","value":"Viettel"})"), std::string::npos) << tabs;

    std::vector<std::string> lists;
    auto cards = [&lists](engine::RefVector<ItemCardInfo> c) {
        std::string l;
        // A card is written as price/productId. Plain top-up cards carry no product id, hence
        // "10000/" with nothing after the slash.
        for (auto* i : c) l += std::to_string(i->price) + "/" + i->productId + " ";
        lists.push_back(l);
    };
    // "IAP" and "iap" are both tried because the type is matched by its exact letters: the first
    // lists store products, the second is taken for a card type with no cards.
    for (const char* type : {"VTT", "IAP", "iap"}) {
        const size_t before = lists.size();
        server->GetListCardInfoByType({guard, cards}, type);
        wait([&] { return lists.size() == before + 1; });
    }
    EXPECT_EQ(lists, (std::vector<std::string>{
                         "10000/ 20000/ 50000/ 100000/ ",
                         "22000/vn.tolvane.xu.22k 109000/vn.tolvane.xu.109k "
                         "549000/vn.tolvane.xu.549k 22000/com.velstra.tolvane.xu20k "
                         "55000/com.velstra.tolvane.xu50k 109000/com.velstra.tolvane.xu100k ",
                         "",
                     }));

    // The first top-up doubles: 50.000 + 10% is 55.000, and as much again.
    std::vector<std::string> results;
    // The fields are, in order, price, coin, first bonus, new balance and VIP level. A refusal
    // brings no record and reads "none".
    auto describe = [](const BuyCardInfo* r) {
        return r ? std::to_string(r->price) + " " + std::to_string(r->coin) + " " +
                       std::to_string(r->firstBonusCoin) + " " + std::to_string(r->userCoin) +
                       " " + std::to_string(r->vipLevel)
                 : std::string("none");
    };
    auto result = [&results, describe](bool ok, std::string m, BuyCardInfo* r) {
        results.push_back(flag(ok) + "|" + m + "|" + describe(r));
    };
    auto receiptResult = [&results, describe](ServerModel::ReceiptAnswer a, std::string m,
                                              BuyCardInfo* r) {
        results.push_back(answerName(a) + "|" + m + "|" + describe(r));
    };
    server->BuyCoinByCard({guard, result}, "VTT", "50000", "10000000001", "500000000001");
    wait([&] { return results.size() == 1; });
    // The same serial and code again, sent only after the first answer, so that the card is
    // already used and the refusal lands second in the results.
    server->BuyCoinByCard({guard, result}, "VTT", "50000", "10000000001", "500000000001");
    wait([&] { return results.size() == 2; });
    const std::string receipt =
        R"({"orderId":"GPA.1","productId":"vn.tolvane.xu.109k","purchaseToken":"tok-109"})";
    // Signed by the device's store side, as a real purchase is.
    const std::string signature = android::SigningKey::instance().sign(receipt);
    // The signature covers the exact receipt text, so the same string has to be signed and sent;
    // any change to it needs a new signature.
    server->VerifyReceipt({guard, receiptResult}, receipt, "109000", signature);
    wait([&] { return results.size() == 3; });
    // A receipt counts once. Repeating it with its valid signature must be refused as already
    // handled.
    server->VerifyReceipt({guard, receiptResult}, receipt, "109000", signature);
    wait([&] { return results.size() == 4; });
    // The balance runs from 1500000 by 55000 + 55000 to 1610000, then by 110000 to 1720000. The
    // receipt brings no first bonus, since the card was the first top-up, and its price reads 0.
    EXPECT_EQ(results, (std::vector<std::string>{
                           "true||50000 55000 55000 1610000 1",
                           "false|Thẻ không hợp lệ hoặc đã được sử dụng|none",
                           "credited||0 110000 0 1720000 1",
                           "receipt refused|Giao dịch không hợp lệ hoặc đã được xử lý|none",
                       }));
    // A fresh query confirms that the balance was really stored and that the two refused repeats
    // added nothing.
    EXPECT_EQ(coins(), 1720000);

    std::string history;
    server->GetBuyCardHistory({guard, [&history](engine::RefVector<BuyCardHistoryInfo> h) {
                                   for (auto* e : h) {
                                       history += e->type + ":" + e->code + ":" +
                                                  std::to_string(e->coin) + " ";
                                   }
                               }});
    wait([&history] { return !history.empty(); });
    // Newest first, and only the top-ups that were credited. The card's 110000 is its 55000 plus
    // the 55000 first bonus.
    EXPECT_EQ(history, "IAP:GPA.1:110000 VTT:500000000001:110000 ");

    std::vector<std::string> notices;
    std::string report;
    server->GetDepositCardInfo({guard, [&notices](std::string t) { notices.push_back(t); }});
    server->BuyCardReport({guard, [&report](bool ok, std::string m) { report = flag(ok) + m; }},
                          "Thẻ báo sai", "VMS", "20000", "20000000009", "200000000009",
                          "26/12/2026");
    wait([&] { return !report.empty() && notices.size() == 1; });
    // The flag and the message are joined without a bar here, so plain "true" also proves that the
    // message is empty.
    EXPECT_EQ(report, "true");
    // The searched text stops inside the value on purpose of matching its beginning only; the rest
    // of the notice is not checked.
    EXPECT_NE(notices[0].find(R"("content":"Khuyến mãi nạp thẻ)"), std::string::npos);
}

TEST_F(ProfileShopRoadTest, ExchangeTakesCoinsAndCancellingRefundsThem) {
    logIn();
    std::string groups;
    server->GetChangeRewardCardList(
        {guard, [&groups](engine::RefVector<ChangeRewardCardListInfo> g) {
             for (auto* c : g) groups += c->name + ":" + std::to_string(c->cards.size()) + " ";
         }});
    server->GetChangeRewardItemList(
        {guard, [&groups](engine::RefVector<ChangeRewardItemListInfo> g) {
             for (auto* i : g) groups += i->name + ":" + std::to_string(i->items.size()) + " ";
         }});
    // Both lists append to one string, so the expected text also requires the card groups to
    // arrive before the item groups. The wait looks for the last item group, by which time both
    // should be in.
    wait([&groups] { return groups.find("Phụ kiện") != std::string::npos; });
    EXPECT_EQ(groups, "Thẻ Viettel:3 Thẻ Mobifone:2 Điện thoại:2 Phụ kiện:1 ");

    std::vector<std::string> results;
    auto result = [&results](bool ok, std::string m) { results.push_back(flag(ok) + "|" + m); };
    server->ChangeRewardCard({guard, result}, "103");
    wait([&] { return results.size() == 1; });
    server->ChangeRewardItem({guard, result}, "201");  // 6.000.000 Xu, more than the balance
    wait([&] { return results.size() == 2; });
    // An id that is in neither list, to get the refusal for an unknown reward.
    server->ChangeRewardCard({guard, result}, "999");
    wait([&] { return results.size() == 3; });
    EXPECT_EQ(results, (std::vector<std::string>{
                           "true|",
                           "false|Bạn không đủ Xu để đổi phần thưởng này",
                           "false|Phần thưởng không tồn tại",
                       }));
    // Only the first exchange costs anything: 1500000 - 120000 leaves 1380000, and the two
    // refusals take nothing.
    EXPECT_EQ(coins(), 1500000 - 120000);

    engine::RefVector<ChangeRewardHistoryInfo> history;
    bool listed = false;
    // Used before and after the cancellation. The flag is reset on each use, or the second wait
    // would end at once with the old list.
    auto list = [&] {
        listed = false;
        server->GetChangeRewardHistoryList(
            {guard, [&](engine::RefVector<ChangeRewardHistoryInfo> h) {
                 history = h;
                 listed = true;
             }});
        wait([&listed] { return listed; });
    };
    list();
    // The two refused exchanges must not have left an entry. Being fatal, the check also guards
    // the at(0) that follows.
    ASSERT_EQ(history.size(), 1u);
    ChangeRewardHistoryInfo* entry = history.at(0);
    EXPECT_EQ(entry->type, "CARD");
    EXPECT_EQ(entry->itemName, "Thẻ Viettel 100.000");
    EXPECT_EQ(entry->price, 100000);
    EXPECT_EQ(entry->coin, 120000);
    EXPECT_TRUE(entry->cancel);
    // Copied out as text because the later list() replaces the vector that the entry was taken
    // from.
    const std::string id = std::to_string(entry->id);

    server->ChangeRewardHistory({guard, result}, id);
    wait([&] { return results.size() == 4; });
    // Cancelling a second time must fail, otherwise the 120000 would be paid back twice; the
    // balance check below would then show 1620000.
    server->ChangeRewardHistory({guard, result}, id);
    wait([&] { return results.size() == 5; });
    EXPECT_EQ(results[3], "true|Đã hủy yêu cầu và hoàn lại 120.000 Xu");
    EXPECT_EQ(results[4], "false|Yêu cầu này không thể hủy");
    EXPECT_EQ(coins(), 1500000);
    list();
    // Cancelling keeps the entry in the history and only clears its cancel flag, which was true
    // while the request could still be withdrawn.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_FALSE(history.at(0)->cancel);
}

// Every call of the family that carries the user is refused without a live session.
TEST_F(ProfileShopRoadTest, CallsCarryingTheUserNeedALiveSession) {
    // Filled in by hand instead of through logIn(), so the calls do carry a user and a token, but
    // one the simulator never issued.
    UserInfo* user = UserModel::Instance()->getUserInfo();
    user->userName = "nguoichoi01";
    user->sessionToken = "not-a-session";
    std::vector<std::string> seen;
    server->GetProfileStatistics(
        {guard, [&seen](ProfileStatisticsInfo* s) { seen.push_back(s ? "record" : "null"); }});
    // The "luckyme" board is used because it sends the user; the "win" board is asked for without
    // one and would not show the refusal.
    server->GetLeaderBoard({guard,
                            [&seen](engine::RefVector<LeaderBoardUserInfo> r) {
                                seen.push_back("board " + std::to_string(r.size()));
                            }},
                           "luckyme");
    server->GetNewGameList({guard, [&seen](engine::RefVector<NewGameInfo> g) {
                                seen.push_back("games " + std::to_string(g.size()));
                            }});
    server->BuyCoinByCard({guard, [&seen](bool ok, std::string m,
                                          BuyCardInfo*) { seen.push_back(flag(ok) + " " + m); }},
                          "VTT", "50000", "10000000001", "500000000001");
    server->ChangeRewardCard(
        {guard, [&seen](bool ok, std::string m) { seen.push_back(flag(ok) + " " + m); }}, "101");
    wait([&seen] { return seen.size() == 5; });
    const std::string expired = "Phiên đăng nhập đã hết hạn, vui lòng đăng nhập lại";
    // Each callback still runs, in the order of the calls: a missing record, empty lists, or false
    // with the message. Only the last two calls have a way to pass the reason on.
    EXPECT_EQ(seen, (std::vector<std::string>{"null", "board 0", "games 0", "false " + expired,
                                              "false " + expired}));
}

}  // namespace
