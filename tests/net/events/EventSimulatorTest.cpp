/*
 * Runs the event calls against the simulated service with its own seed data instead of planted
 * replies. The tests go from replies that need no login, to those refused without a session, to
 * claims that change the service's state. Calls go through the client and are compared as text,
 * while balances are read straight from the service, so a claim is judged by its effect as well as
 * by its answer.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "EventCallsFixture.h"
#include "net/ServerModel.h"

namespace {

const int64_t kUserId = 100001;  // nguoichoi01 of the seed
// A whole claim outcome, flag included. kNoSession below is the bare message, because lists, rules
// and claims each put it in a different place.
const char* const kNoReward = "false|Phần thưởng không tồn tại hoặc đã được nhận";
const char* const kNoSession = "Phiên đăng nhập đã hết hạn, vui lòng đăng nhập lại";

class EventSimulatorTest : public EventCallsFixture {
protected:
    // Logs in through the client, so that the calls after it carry the session. settle() must come
    // before ok is read, since the callback sets it. A failed ASSERT returns from this helper
    // only, not from the test that called it.
    void login(const std::string& name, const std::string& password) {
        bool ok = false;
        server->Login({guard, [&ok](bool success, std::string, int) { ok = success; }}, name,
                      password);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ok) << name;
    }
    int64_t coins(int64_t userId) { return service().userById(userId)->coin; }
};

TEST_F(EventSimulatorTest, PublicRepliesComeFromTheSeed) {
    EXPECT_EQ(call(rule(&ServerModel::GetRefundRule)),
              std::vector<std::string>{
                  "1||Hoàn trả 5% tổng tiền cược thua trong ngày, nhận vào 0h hôm sau."});
    EXPECT_EQ(call(list(&ServerModel::GetRefundAwardList)),
              std::vector<std::string>{"[26/12/2026[Đại Gia/1250000, Người Chơi Một/35000], "
                                       "25/12/2026[Bạn Facebook/8000]]|true|"});
    const std::vector<std::string> vipRule = call(rule(&ServerModel::GetVipVipCodeChatRule));
    // Guards the [0] below, which needs one callback to have come.
    ASSERT_EQ(vipRule.size(), 1u);
    // Only the tables are matched, because the rule text before them is not spelled out here. The
    // leading bar ties the match to the start of the card table.
    EXPECT_NE(vipRule[0].find("|[1/100000, 3/500000, 10/2000000]|[Giải nhất/1/500000/5000000, "
                              "Giải nhì/3/200000/2000000, Giải khuyến khích/10/50000/500000]"),
              std::string::npos)
        << vipRule[0];
    const std::vector<std::string> crabRule = call(rule(&ServerModel::GetNuoiCuaRule));
    ASSERT_EQ(crabRule.size(), 1u);
    EXPECT_NE(crabRule[0].find("|[1/50000, 5/200000, 20/1000000]"), std::string::npos);
    EXPECT_EQ(call(list(&ServerModel::GetNuoiCuaAwardList)),
              std::vector<std::string>{
                  "[Kỳ quay 26/12/2026[Người Chơi Một/CUA-3381/26/12/2026 22:00/300000, "
                  "Đại Gia/CUA-0412/26/12/2026 22:00/100000], Kỳ quay 25/12/2026[]]|true|"});
    const std::vector<std::string> sundayRule = call(rule(&ServerModel::GetSuperSundayRule));
    ASSERT_EQ(sundayRule.size(), 1u);
    EXPECT_NE(sundayRule[0].find("|1/3/10|[Chủ nhật 20:00/10000000/3000000/500000]"),
              std::string::npos)
        << sundayRule[0];
}

TEST_F(EventSimulatorTest, OwnRepliesNeedTheSession) {
    // The same refusal takes three shapes: a list call gives an empty list and false, a rule call
    // status 0 with empty fields, and a claim just false and the text.
    const std::string refused = std::string("[]|false|") + kNoSession;
    EXPECT_EQ(call(codes(&ServerModel::GetVipCodeChatManageInfo)),
              std::vector<std::string>{refused});
    EXPECT_EQ(call(list(&ServerModel::GetVipCodeChatHistory)), std::vector<std::string>{refused});
    EXPECT_EQ(call(list(&ServerModel::GetDailyRewardAwardList)), std::vector<std::string>{refused});
    EXPECT_EQ(call(rule(&ServerModel::GetSuperSundayManageInfo)),
              std::vector<std::string>{std::string("0|") + kNoSession + "|0|[]"});
    EXPECT_EQ(call(claim(&ServerModel::GetRefundReward, "901")),
              std::vector<std::string>{std::string("false|") + kNoSession});

    login("nguoichoi01", "matkhau0001");
    EXPECT_EQ(call(codes(&ServerModel::GetVipCodeChatManageInfo)),
              std::vector<std::string>{"[58207, 77120]|true|"});
    // The dates contain slashes themselves: the first record is the item "Thẻ cào 50.000", the
    // date 20/12/2026 and 0 coins. The second has an empty item and 200000 coins.
    EXPECT_EQ(call(list(&ServerModel::GetVipCodeChatHistory)),
              std::vector<std::string>{"[Thẻ cào 50.000/20/12/2026/0, /24/12/2026/200000]|true|"});
    // The total 350000 matches its two records, 300000 and 50000.
    EXPECT_EQ(call(rule(&ServerModel::GetDailyRewardManageInfo)),
              std::vector<std::string>{"1||350000|[24/12/2026/300000, 26/12/2026/50000]"});

    // An account the seed gives nothing has empty lists.
    login("daigia888", "daigia8888");
    EXPECT_EQ(call(list(&ServerModel::GetRefundRewardInfo)), std::vector<std::string>{"[]|true|"});
    // This list is not empty: the account holds one code here, and that code alone comes back, not
    // the two codes of another user.
    EXPECT_EQ(call(codes(&ServerModel::GetNuoiCuaManageInfo)),
              std::vector<std::string>{"[CUA-0412]|true|"});
}

TEST_F(EventSimulatorTest, ClaimPaysOnceAndLeavesTheRewardList) {
    struct Family {
        const char* what;
        Sender rewards;
        // Kept as a member pointer, not as a ready sender, because the loop builds claims with two
        // different ids from it.
        void (ServerModel::*claimMethod)(ServerModel::ResultCallback, const std::string&);
        // Ids are separate for each family: 31 and 32 exist in both daily lucky and Super Sunday,
        // and claiming 32 in the first leaves it listed in the second.
        const char* id;
        int64_t amount;
        std::string before;
        std::string after;
    } families[] = {
        {"VIP code chat", list(&ServerModel::GetVipCodeChatRewardInfo),
         &ServerModel::GetVipCodeChatReward, "501", 200000,
         "[Giải nhì VIP code chat/26/12/2026 20:15/501/200000, "
         "Giải khuyến khích/27/12/2026 20:15/502/50000]|true|",
         "[Giải khuyến khích/27/12/2026 20:15/502/50000]|true|"},
        {"refund", list(&ServerModel::GetRefundRewardInfo), &ServerModel::GetRefundReward, "901",
         35000, "[27/12/2026 00:00/Hoàn trả cược ngày 26/12/35000/901]|true|", "[]|true|"},
        {"feed crab", list(&ServerModel::GetNuoiCuaRewardInfo), &ServerModel::GetNuoiCuaReward, "7",
         300000, "[26/12/2026 22:00/Trúng thưởng nuôi cua/300000/7]|true|", "[]|true|"},
        {"daily lucky", list(&ServerModel::GetDailyRewardRewardInfo),
         &ServerModel::GetDailyRewardReward, "32", 50000,
         "[26/12/2026 21:00/Giải nhì Quay thưởng 26/12/2026/300000/31, "
         "27/12/2026 12:00/Giải khuyến khích/50000/32]|true|",
         "[26/12/2026 21:00/Giải nhì Quay thưởng 26/12/2026/300000/31]|true|"},
        {"Super Sunday", list(&ServerModel::GetSuperSundayRewardInfo),
         &ServerModel::GetSuperSundayReward, "31", 300000,
         "[26/12/2026 21:00/Giải nhì Super Sunday 20/12/2026/300000/31, "
         "27/12/2026 12:00/Giải khuyến khích/50000/32]|true|",
         "[27/12/2026 12:00/Giải khuyến khích/50000/32]|true|"},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.what);
        // Another account cannot take the reward.
        login("daigia888", "daigia8888");
        // Tried before the owner claims, so the refusal cannot come from the reward being gone
        // already. The owner's list read afterwards shows that the attempt used nothing up.
        EXPECT_EQ(call(claim(f.claimMethod, f.id)), std::vector<std::string>{kNoReward});

        login("nguoichoi01", "matkhau0001");
        // Read anew for each family, since earlier claims have already raised the balance: by
        // 200000 after the first, by 235000 after the second.
        const int64_t before = coins(kUserId);
        EXPECT_EQ(call(f.rewards), std::vector<std::string>{f.before});
        // An id that does not exist, such as x501, gets the same text as a reward owned by someone
        // else or already taken.
        EXPECT_EQ(call(claim(f.claimMethod, "x" + std::string(f.id))),
                  std::vector<std::string>{kNoReward});
        EXPECT_EQ(call(claim(f.claimMethod, f.id)), std::vector<std::string>{"true|"});
        EXPECT_EQ(coins(kUserId), before + f.amount);
        EXPECT_EQ(call(f.rewards), std::vector<std::string>{f.after});
        // The second claim must fail and the balance must stay put: for the refund it rises by
        // 35000 once, not by 70000.
        EXPECT_EQ(call(claim(f.claimMethod, f.id)), std::vector<std::string>{kNoReward});
        EXPECT_EQ(coins(kUserId), before + f.amount);
    }
}

}  // namespace
