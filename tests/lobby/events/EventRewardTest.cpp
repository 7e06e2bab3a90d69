/*
 * Claims event rewards through the lobby's widgets and checks the player's coins at each stage. A
 * test opens an event's hub, goes to the reward tab through ButtonReward, taps a row's claim
 * button and runs frames until the balance moves. Amounts are checked relative to the coin count
 * in the shared user record, which grows from one event to the next, so it is read before the
 * claim. The coins are credited while their flight is still on screen: isClaiming() holds through
 * the flight, and only after it are the bottom line rewritten and the list loaded again.
 */
#include <string>

#include "EventFixture.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleLayer.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/events/EventModules.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"

namespace lobby_test {
namespace {

using M = ModuleIdDefine;

int32_t balance() {
    return UserModel::Instance()->getUserInfo()->coin;
}

engine::ui::ListView* rowsOf(GModuleLayer* tab) {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(tab, "ListView"));
}

// Found anew on each call, because row is a position in the list as it stands now and the reload
// after a claim changes what is there. Null when the list, the row or its button is missing.
engine::Node* claimButton(GModuleLayer* tab, int row) {
    engine::ui::ListView* rows = rowsOf(tab);
    engine::Node* item = rows ? rows->getItem(row) : nullptr;
    return item ? item->getChildByName("Button") : nullptr;
}

struct Family {
    const char* name;
    // The address of the id's pointer, read only when the loop dereferences it.
    GModuleID** hub;
    GModuleID** tab;
    int rewards;          // seeded for the player
    int32_t firstAmount;  // the first reward's amount
};

class EventRewardTest : public EventTest {};

TEST_F(EventRewardTest, AClaimCreditsOnceAndTheListReloadsAfterTheCoinsLand) {
    const Family families[] = {
        {"VipCodeChat", &M::LOBBY_VIP_CODE_CHAT_LAYER, &M::LOBBY_VIP_CODE_CHAT_REWARD_LAYER, 2,
         200000},
        {"Refund", &M::LOBBY_REFUND_LAYER, &M::LOBBY_REFUND_REWARD_LAYER, 1, 35000},
        {"NuoiCua", &M::LOBBY_NUOI_CUA_LAYER, &M::LOBBY_NUOI_CUA_REWARD_LAYER, 1, 300000},
        {"DailyReward", &M::LOBBY_DAILY_REWARD_LAYER, &M::LOBBY_DAILY_REWARD_REWARD_LAYER, 2,
         300000},
        {"SuperSunday", &M::LOBBY_SUPER_SUNDAY_LAYER, &M::LOBBY_SUPER_SUNDAY_REWARD_LAYER, 2,
         300000},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        openHub(*family.hub);
        openTab(*family.hub, "ButtonReward");
        auto* tab = dynamic_cast<RewardTab*>(layerOf(*family.tab));
        ASSERT_NE(nullptr, tab);
        ASSERT_EQ(static_cast<size_t>(family.rewards), rowsOf(tab)->getItems().size());
        // Taken inside the loop: each earlier event has already raised the balance.
        const int32_t before = balance();
        const std::string line = textIn(tab, "BottomBorder/Text");
        EXPECT_EQ(FeatureScreen::moneyText(before), line);

        // Two taps before the reply: one claim.
        ASSERT_TRUE(engine::testing::tapWidget(claimButton(tab, 0)));
        ASSERT_TRUE(engine::testing::tapWidget(claimButton(tab, 0)));
        // Waits for any change, so a wrong sum fails on the next line with both numbers shown. For
        // Refund, a second credit would give before + 70000 instead of before + 35000.
        ASSERT_TRUE(waitUntil([&] { return balance() != before; }));
        EXPECT_EQ(before + family.firstAmount, balance());
        EXPECT_EQ(line, textIn(tab, "BottomBorder/Text")) << "rewritten when the coins land";
        EXPECT_TRUE(tab->isClaiming());
        // A tap during the flight claims nothing.
        if (family.rewards > 1) {
            // Refund and NuoiCua have a single reward, so they have no second row to tap.
            ASSERT_TRUE(engine::testing::tapWidget(claimButton(tab, 1)));
        }
        // Runs past the end of the flight; settle() then lets the list request that follows it
        // finish.
        stepSeconds(3.0);
        ASSERT_TRUE(settle());
        EXPECT_FALSE(boxUp()) << boxMessage();
        EXPECT_EQ(before + family.firstAmount, balance()) << "credited once";
        EXPECT_EQ(FeatureScreen::moneyText(balance()), textIn(tab, "BottomBorder/Text"));
        EXPECT_EQ(static_cast<size_t>(family.rewards - 1), rowsOf(tab)->getItems().size())
            << "the list came again without the paid reward";
        tapAndSettle(tab, "TitleBorder/ButtonClose");
    }
}

TEST_F(EventRewardTest, ARefusedClaimCreditsNothingAndCanBeTriedAgain) {
    openHub(M::LOBBY_REFUND_LAYER);
    openTab(M::LOBBY_REFUND_LAYER, "ButtonReward");
    GModuleLayer* tab = layerOf(M::LOBBY_REFUND_REWARD_LAYER);
    const int32_t before = balance();
    // The scripted refusal serves one request: the second claim below reaches the ordinary service
    // and is paid.
    answer("GetRefundReward", R"({"status":0,"msg":"Đã nhận"})");
    ASSERT_TRUE(engine::testing::tapWidget(claimButton(tab, 0)));
    ASSERT_TRUE(settle());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Đã nhận", boxMessage());
    ASSERT_TRUE(tapBoxYes());
    EXPECT_EQ(before, balance());
    ASSERT_EQ(1u, rowsOf(tab)->getItems().size());
    ASSERT_TRUE(engine::testing::tapWidget(claimButton(tab, 0)));
    ASSERT_TRUE(waitUntil([&] { return balance() == before + 35000; }));
}

TEST_F(EventRewardTest, ClosingDuringTheFlightKeepsTheCreditAndAsksForNothing) {
    openHub(M::LOBBY_NUOI_CUA_LAYER);
    openTab(M::LOBBY_NUOI_CUA_LAYER, "ButtonReward");
    GModuleLayer* tab = layerOf(M::LOBBY_NUOI_CUA_REWARD_LAYER);
    const int32_t before = balance();
    ASSERT_TRUE(engine::testing::tapWidget(claimButton(tab, 0)));
    ASSERT_TRUE(waitUntil([&] { return balance() != before; }));
    ASSERT_TRUE(settle());
    // settle() waits for requests, not for the flight, which is why the claim can still be running
    // here.
    ASSERT_TRUE(static_cast<RewardTab*>(tab)->isClaiming()) << "the coins are still flying";
    // A refusal waiting for a list request that must not come.
    answer("GetNuoiCuaRewardInfo", R"({"status":0,"msg":"không được gửi"})");
    tapAndSettle(tab, "TitleBorder/ButtonClose");
    // Passes the moment at which an open tab would load its list again; if the closed one did, the
    // refusal would raise a box.
    stepSeconds(3.0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(noEventScreen());
    EXPECT_FALSE(boxUp()) << boxTitle() << ": " << boxMessage();
    EXPECT_EQ(before + 300000, balance());
}

// In every event's reward tab a claim whose answer never comes can be claimed again.
TEST_F(EventRewardTest, AnUnansweredClaimCreditsNothingAndCanBeClaimedAgain) {
    struct Case {
        GModuleID** hub;
        GModuleID** tab;
        const char* claimCall;
        int32_t firstAmount;
    };
    const Case cases[] = {
        {&M::LOBBY_VIP_CODE_CHAT_LAYER, &M::LOBBY_VIP_CODE_CHAT_REWARD_LAYER,
         "GetVipCodeChatReward", 200000},
        {&M::LOBBY_REFUND_LAYER, &M::LOBBY_REFUND_REWARD_LAYER, "GetRefundReward", 35000},
        {&M::LOBBY_NUOI_CUA_LAYER, &M::LOBBY_NUOI_CUA_REWARD_LAYER, "GetNuoiCuaReward", 300000},
        {&M::LOBBY_DAILY_REWARD_LAYER, &M::LOBBY_DAILY_REWARD_REWARD_LAYER, "GetDailyRewardReward",
         300000},
        {&M::LOBBY_SUPER_SUNDAY_LAYER, &M::LOBBY_SUPER_SUNDAY_REWARD_LAYER, "GetSuperSundayReward",
         300000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimCall);
        openHub(*c.hub);
        openTab(*c.hub, "ButtonReward");
        auto* tab = dynamic_cast<RewardTab*>(layerOf(*c.tab));
        ASSERT_NE(nullptr, tab);
        const int32_t before = balance();
        // Silences one call only, so the repeated claim gets its answer and the credit.
        answerNothing(c.claimCall);
        ASSERT_TRUE(engine::testing::tapWidget(claimButton(tab, 0)));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(tab->isClaiming());
        EXPECT_EQ(before, balance());
        ASSERT_TRUE(engine::testing::tapWidget(claimButton(tab, 0)));
        ASSERT_TRUE(waitUntil([&] { return balance() == before + c.firstAmount; }));
        // Lets the flight and the reload end before the tab closes, so that no claim runs into the
        // next case.
        stepSeconds(3.0);
        ASSERT_TRUE(settle());
        tapAndSettle(tab, "TitleBorder/ButtonClose");
    }
}

}  // namespace
}  // namespace lobby_test
