// The mail, lobby, promotion, announcement and bonus calls against the service simulator's
// seeded store: what each call finds, and how mark-as-read and claims change what a later
// call sees, balance included.
#include <functional>
#include <string>
#include <vector>

#include "MailBonusDescribe.h"
#include "ServiceFixture.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/records/AnnounmentInfo.h"
#include "net/records/GoldHourInfo.h"
#include "net/records/LevelRewardInfo.h"
#include "net/records/MailInfo.h"
#include "net/records/PromotionInfo.h"
#include "net/records/ReceiveGoldInfo.h"
#include "net/records/RewardInfo.h"
#include "net/records/VipUserInfo.h"

namespace {

using describe::flag;

const int64_t kPlayerId = 100001;  // seeded at level 5 with 1 500 000 coins

// Each test starts logged in as the seeded player and asks, acts, then asks again, so a change in
// the store shows up as a change in text. The helpers wrap one call each and return its outcome as
// a single string, which lets a test compare a whole reply in one expectation.
class MailBonusSimulatorTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        bool done = false;
        // done takes the value of ok, not just true, so a refused login fails at the wait below
        // instead of surfacing later as odd replies.
        server->Login({guard, [&done](bool ok, std::string, int) { done = ok; }}, "nguoichoi01",
                      "matkhau0001");
        ASSERT_TRUE(stepUntil([&done] { return done; }));
        ASSERT_TRUE(settle());
    }

    // Sends one call and waits for its reply; "no callback" when none came.
    std::string ask(const std::function<void(std::string&)>& send) {
        // Stays in place when the call settles without its callback firing, which the stale
        // session test relies on for the mail list.
        std::string outcome = "no callback";
        send(outcome);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. Settling
        // before the return also matters because the callback writes into this local.
        EXPECT_TRUE(settle());
        return outcome;
    }
    // The one call without the blocker: waits for its callback instead.
    std::string markMail(const std::string& id, const std::string& kind) {
        // Empty means that no answer has come yet. This works as a marker because the callback
        // stores the text of a flag, "true" or "false".
        std::string outcome;
        server->MarkMailAsRead({guard, [&outcome](bool ok) { outcome = flag(ok); }}, id, kind);
        EXPECT_TRUE(stepUntil([&outcome] { return !outcome.empty(); }));
        return outcome;
    }

    std::string mails() {
        return ask([this](std::string& out) {
            server->GetMailList(
                {guard, [&out](engine::RefVector<MailInfo> list) { out = describe::mails(list); }});
        });
    }
    std::string lobbyInfo() {
        return ask([this](std::string& out) {
            server->GetLobbyInfo({guard, [&out](const char* text) { out = text; }});
        });
    }
    std::string notices() {
        return ask([this](std::string& out) {
            server->GetNoticeList({guard, [&out](bool ok, PromotionInfo* info, std::string m) {
                                       out = flag(ok) + "|" + describe::promotions(info) + "|" + m;
                                   }});
        });
    }
    std::string announcements() {
        return ask([this](std::string& out) {
            server->GetAnnounmentList(
                {guard, [&out](AnnounmentInfo* info) { out = describe::announcements(info); }});
        });
    }
    // Takes the call as a function so that one helper serves each claim or mark with a plain flag.
    // Capturing it by reference is enough, because ask() sends before it returns.
    std::string flagged(const std::function<void(ServerModel::FlagCallback)>& call) {
        return ask([this, &call](std::string& out) {
            call({guard, [&out](bool ok) { out = flag(ok); }});
        });
    }
    // The counterpart of flagged() for calls that also give a message, returned as "flag|message",
    // so a success reads "true|".
    std::string result(const std::function<void(ServerModel::ResultCallback)>& call) {
        return ask([this, &call](std::string& out) {
            call({guard, [&out](bool ok, std::string m) { out = flag(ok) + "|" + m; }});
        });
    }
    std::string levelRewards() {
        return ask([this](std::string& out) {
            server->GetLevelRewardList(
                {guard, [&out](engine::RefVector<LevelRewardInfo> list, bool ok, std::string m) {
                     out = describe::levelRewards(list) + "|" + flag(ok) + "|" + m;
                 }});
        });
    }
    std::string goldHour() {
        return ask([this](std::string& out) {
            server->GetGoldHourInfo(
                {guard, [&out](GoldHourInfo* info) { out = describe::goldHour(info); }});
        });
    }
    std::string receiveGold() {
        return ask([this](std::string& out) {
            server->GetReceiveGoldInfo(
                {guard, [&out](ReceiveGoldInfo* info) { out = describe::receiveGold(info); }});
        });
    }
    std::string rewards() {
        return ask([this](std::string& out) {
            server->GetRewardInfo({guard, [&out](engine::RefVector<RewardInfo> list) {
                                       out = describe::rewards(list);
                                   }});
        });
    }
    // Reads the coins from the simulator's own store, not from the client's user model, so it
    // shows what a claim really paid.
    int64_t balance() { return service().userById(kPlayerId)->coin; }

    ServerModel* server = ServerModel::getInstance();
};

// Of the three seeded messages, 9001 and 9002 have status 0 and 9003 has status 1, which matches
// the unread count of 2.
TEST_F(MailBonusSimulatorTest, MarkingMailReadLowersTheUnreadCount) {
    EXPECT_EQ(mails(),
              "[9001|system|24/12/2026 09:15|Chào mừng tân thủ|Chúc bạn chơi vui vẻ cùng "
              "Tolvane!|0; 9002|reward|25/12/2026 20:30|Quà Giáng sinh|Bạn nhận được 10.000 xu "
              "quà Giáng sinh.|0; 9003|system|20/12/2026 08:00|Thông báo bảo trì|Hệ thống đã bảo "
              "trì xong.|1]");
    EXPECT_EQ(lobbyInfo(), R"({"status":1,"unread":2,"reward":2})");

    struct Mark {
        const char* what;
        const char* id;
        const char* kind;
        const char* outcome;
    } marks[] = {
        {"the wrong kind", "9001", "reward", "false"},
        {"an unknown id", "42", "system", "false"},
        {"not a number", "90x1", "system", "false"},
        {"an unread message", "9001", "system", "true"},
        {"again", "9001", "system", "true"},
    };
    // The order matters, as all marks act on the same store: the three refused ones must change
    // nothing, and marking 9001 a second time still answers true. The count then drops from 2 to
    // 1, once for the two successes.
    for (const Mark& m : marks) {
        EXPECT_EQ(markMail(m.id, m.kind), m.outcome) << m.what;
    }
    EXPECT_EQ(lobbyInfo(), R"({"status":1,"unread":1,"reward":2})");
    // The text runs from the end of 9001's content to the start of 9002, so it matches only if
    // 9001 itself now has status 1.
    EXPECT_NE(mails().find("Tolvane!|1; 9002"), std::string::npos);
}

// Ties two calls together: the read count comes from the announcements and the badge from the
// promotions, and marking one announcement has to move both.
TEST_F(MailBonusSimulatorTest, ReadingAnnouncementsClearsTheirBadge) {
    const std::string before = announcements();
    // Cuts the text off before the list of entries, leaving the popup and the read count to
    // compare.
    EXPECT_EQ(before.substr(0, before.find(" [")),
              "popup=true|Chào mừng|Chào mừng bạn đến với Tolvane! Nạp thẻ hôm nay nhận thêm 50% "
              "giá trị. read=12");
    EXPECT_NE(before.find("[301|Khuyến mãi nạp thẻ|"), std::string::npos);
    // Checks the tail of entry 301, type 0, typecontent 2, its date and unread true, and that 302
    // follows it.
    EXPECT_NE(before.find("|0|2|20/12/2026|true; 302|"), std::string::npos);
    // Kinds 1, 11, 9, 4, 2, 8 and the four other events show; the first top-up banner's -1
    // hides it.
    EXPECT_EQ(notices(),
              "true|kinds=1,11,9,4,2,8,3,5,6,7,10 details=Thông báo mới từ Tolvane,Lên Cấp Độ Có "
              "Tiền Ngay,Giờ vàng nhận quà,Nhận vàng miễn phí,Khuyến mãi nạp thẻ 50%,Nuôi cua nhận "
              "thưởng,VIP code chất nhận quà,May mắn hằng ngày,Siêu Chủ nhật thưởng thêm,Hoàn tiền "
              "cược thua,Đặc quyền thành viên VIP badges=2,1,1,1,0,0,0,0,0,0,0 default=11 "
              "crab=2500000|");

    EXPECT_EQ(flagged([this](auto cb) { server->MarkAnnounmentAsReaded(cb, "301"); }), "true");
    // An unknown id is refused and must not count, so the read count below goes from 12 to 13 and
    // not to 14.
    EXPECT_EQ(flagged([this](auto cb) { server->MarkAnnounmentAsReaded(cb, "999"); }), "false");
    EXPECT_NE(announcements().find(" read=13 "), std::string::npos);
    // The first badge belongs to kind 1 and falls from 2 to 1. The badges after it are compared as
    // well, to show that they stay put.
    EXPECT_NE(notices().find("badges=1,1,1,1,0,0"), std::string::npos);
}

TEST_F(MailBonusSimulatorTest, LevelRewardsPayOnceWhenTheLevelIsReached) {
    // The third field is the state for a level 5 player: 2 for a reward already taken, 1 for one
    // that can be claimed and 0 for a level not yet reached. Level 5 itself counts as reached.
    EXPECT_EQ(levelRewards(), "[1|2|2|10000; 2|5|1|50000; 3|10|0|200000; 4|20|0|1000000]|true|");
    struct Claim {
        const char* id;
        const char* outcome;
        // Coins expected after this claim, not the amount paid. Refused claims repeat the previous
        // figure.
        int64_t balance;
    } claims[] = {
        {"3", "false|Bạn chưa đạt cấp độ để nhận phần thưởng này", 1500000},
        {"2", "true|", 1550000},
        {"2", "false|Bạn đã nhận phần thưởng này rồi", 1550000},
        {"77", "false|Không tìm thấy phần thưởng", 1550000},
    };
    // Claims build on each other: the first claim of "2" pays 50000, taking 1500000 to 1550000,
    // and the second is refused because of it.
    for (const Claim& c : claims) {
        EXPECT_EQ(result([&](auto cb) { server->GetLevelReward(cb, c.id); }), c.outcome) << c.id;
        EXPECT_EQ(balance(), c.balance) << c.id;
    }
    // Of the whole list only reward 2 has changed, its state going from 1 to 2.
    EXPECT_EQ(levelRewards(), "[1|2|2|10000; 2|5|2|50000; 3|10|0|200000; 4|20|0|1000000]|true|");
}

TEST_F(MailBonusSimulatorTest, GoldHourAndReceiveGoldPayOnce) {
    EXPECT_EQ(goldHour(), "1|Giờ vàng đang diễn ra, nhận ngay 20.000 xu!|0|7|true|20000");
    EXPECT_EQ(receiveGold(), "1|Bạn được tặng 30.000 xu, bấm nhận ngay!|11|true|30000");
    // Each claim is sent twice in a row: the first pays and the second must be refused, so the
    // balance below includes 20000 and 30000 just once, 1550000 in all.
    EXPECT_EQ(flagged([this](auto cb) { server->GetGoldHour(cb); }), "true");
    EXPECT_EQ(flagged([this](auto cb) { server->GetGoldHour(cb); }), "false");
    EXPECT_EQ(flagged([this](auto cb) { server->GetReceiveGold(cb); }), "true");
    EXPECT_EQ(flagged([this](auto cb) { server->GetReceiveGold(cb); }), "false");
    EXPECT_EQ(balance(), 1500000 + 20000 + 30000);
    // After the claim canget turns false and the countdown goes from 0 to 7200, while the id and
    // the amount stay as they were.
    EXPECT_EQ(goldHour(),
              "1|Bạn đã nhận thưởng giờ vàng. Giờ vàng tiếp theo sau:|7200|7|false|20000");
    EXPECT_EQ(receiveGold(), "1|Bạn chưa đủ điều kiện nhận vàng hôm nay.|11|false|30000");
    // The third and fourth badges, of kinds 9 and 4, have dropped from 1 to 0 with the two claims.
    // Those of kinds 1 and 11 keep their 2 and 1.
    EXPECT_NE(notices().find("badges=2,1,0,0,0,0"), std::string::npos);
}

// A claim has to match both the id and the type of an entry. Once paid, the entry is gone, so a
// repeat gets the same "not found" text as a wrong type.
TEST_F(MailBonusSimulatorTest, CofferRewardsLeaveTheListWhenClaimed) {
    EXPECT_EQ(rewards(),
              "[26/12/2026|Hoàn tiền cược|1|c-5001|15000|86400.0; 26/12/2026|Thưởng sự kiện "
              "Nuôi cua|2|c-5002|40000|3600.0]");
    struct Claim {
        const char* id;
        const char* type;
        const char* outcome;
    } claims[] = {
        {"c-5001", "2", "false|Không tìm thấy phần thưởng"},
        {"c-5001", "1", "true|"},
        {"c-5001", "1", "false|Không tìm thấy phần thưởng"},
    };
    for (const Claim& c : claims) {
        EXPECT_EQ(result([&](auto cb) { server->GetReward(cb, c.id, c.type); }), c.outcome);
    }
    // Three claims of c-5001 were sent but one succeeded, so 15000 is added to 1500000 a single
    // time.
    EXPECT_EQ(balance(), 1515000);
    EXPECT_EQ(rewards(), "[26/12/2026|Thưởng sự kiện Nuôi cua|2|c-5002|40000|3600.0]");
    // The lobby's reward counter follows the coffer, down from 2 to 1, and the unread mail count
    // is untouched.
    EXPECT_EQ(lobbyInfo(), R"({"status":1,"unread":2,"reward":1})");
}

TEST_F(MailBonusSimulatorTest, VipUserListsTheAccountsHistory) {
    const std::string vip = ask([this](std::string& out) {
        server->GetVipUserInfo(
            {guard, [&out](engine::RefVector<VipUserInfo> list, bool ok, std::string m) {
                 out = describe::vipUser(list) + "|" + flag(ok) + "|" + m;
             }});
    });
    // One section of each kind: the first carries text and no rows, the second rows and no text.
    EXPECT_EQ(vip,
              "[1|Quyền lợi VIP|Thành viên VIP được hoàn tiền cược và nhận quà mỗi tuần.| []; "
              "2|Lịch sử điểm VIP|| [20/12/2026|Nạp thẻ|100; 23/12/2026|Chơi 100 ván|20]]|true|");
}

TEST_F(MailBonusSimulatorTest, AStaleSessionIsRefused) {
    // Replaces the token on the client alone, after the login in SetUp, so the calls below still
    // go out but with a session the service does not accept.
    UserModel::Instance()->getUserInfo()->sessionToken = "stale";
    const std::string session = "Phiên đăng nhập đã hết hạn, vui lòng đăng nhập lại";
    // The same refusal looks different from call to call. The mail list goes silent, since a
    // refusal brings no messages, while the announcements call back without a record and the level
    // rewards pass on the text.
    EXPECT_EQ(mails(), "no callback");
    EXPECT_EQ(announcements(), "none");
    EXPECT_EQ(levelRewards(), "[]|false|" + session);
    EXPECT_EQ(result([this](auto cb) { server->GetReward(cb, "c-5001", "1"); }),
              "false|" + session);
    // The lobby call hands over the refusal as raw JSON, so whoever uses it has to check the
    // status themselves.
    EXPECT_EQ(lobbyInfo(), R"({"status":0,"message":")" + session + R"("})");
    // The promotions carry the user name only.
    EXPECT_EQ(notices().substr(0, 13), "true|kinds=1,");
    // The refused coffer claim above has paid nothing.
    EXPECT_EQ(balance(), 1500000);
}

}  // namespace
