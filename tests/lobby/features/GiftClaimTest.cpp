/*
 * Tests the two gift screens, gold hour and receive gold, from opening to the credited coins. The
 * claim tests follow one path: a tap sends the claim, the reply changes the coin count in the user
 * model, and the screen's own money text catches up only after the coin animation. Refused and
 * unanswered claims must leave the count alone and end the claiming state. The countdown test
 * feeds chosen remaining times and reads the clock digits before and after a simulated minute.
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyGoldHourLayer.h"
#include "lobby/features/LobbyReceiveGoldLayer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "util/GUtils.h"

namespace lobby_test {
namespace {

// Returns a reference into the user model, so a test can set the balance through it and later
// reads see what a claim added.
int& coins() {
    return UserModel::Instance()->getUserInfo()->coin;
}
// Joins the four digit labels into one "HH:MM" text. A missing label puts its marker into the
// result, so the comparison fails and names the path.
std::string clock(GModuleLayer* screen) {
    return FeatureTest::textIn(screen, "HourBorder/Text1") + FeatureTest::textIn(screen, "HourBorder/Text2") +
           ":" + FeatureTest::textIn(screen, "MinusBorder/Text1") +
           FeatureTest::textIn(screen, "MinusBorder/Text2");
}
engine::ui::Widget* claimButton(GModuleLayer* screen) {
    return dynamic_cast<engine::ui::Widget*>(FeatureTest::in(screen, "ButtonReceive"));
}

class GiftClaimTest : public FeatureTest {
protected:
    // Opened from the lobby's promotion pages, which hide the top bar.
    void open(GModuleID* id) {
        LobbyTopControlLayer::existingInstance()->setVisible(false);
        GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(), id, false);
        letAnimationsRun();
        ASSERT_TRUE(settle());
    }
    static void letCoinsFly() { stepSeconds(2.0); }
};

TEST_F(GiftClaimTest, GoldHourCountdownTicksEachMinuteAndStopsAtZero) {
    struct Case {
        int timecd;
        const char *first, *afterOneMinute;
    };
    // 3725 s is 1 h 2 min 5 s, shown as "01:02"; a minute later 3665 s remain, hence "01:01". 59 s
    // has no whole minute and shows zero, 60 s falls from "00:01" to zero, and a negative time
    // shows zero and stays there.
    const Case cases[] = {{3725, "01:02", "01:01"}, {59, "00:00", "00:00"}, {-30, "00:00", "00:00"},
                          {60, "00:01", "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timecd);
        answer("GetGoldHourInfo", R"({"status":1,"msg":"Giờ vàng","timecd":)" +
                                      std::to_string(c.timecd) +
                                      R"(,"goldhourid":7,"canget":false,"value":20000})");
        open(ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER);
        LobbyGoldHourLayer* screen = LobbyGoldHourLayer::existingInstance();
        EXPECT_EQ(c.first, clock(screen));
        stepSeconds(60.0);
        EXPECT_EQ(c.afterOneMinute, clock(screen));
        // The reply says "canget":false, so the screen shows the reward text and keeps the claim
        // button off, even once the clock has reached zero.
        EXPECT_TRUE(in(screen, "RewardText")->isVisible());
        EXPECT_FALSE(claimButton(screen)->isEnabled());
        engine::testing::pressBack();
        letAnimationsRun();
        ASSERT_EQ(nullptr, LobbyGoldHourLayer::existingInstance());
    }
}

TEST_F(GiftClaimTest, EachGiftClaimCreditsFliesAndUpdatesTheHeader) {
    struct Case {
        // Holds the address of the id variable, so the id itself is read when the case runs.
        GModuleID** id;
        const char* name;
    };
    for (const Case& c : {Case{&ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER, "gold hour"},
                          Case{&ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER, "receive gold"}}) {
        SCOPED_TRACE(c.name);
        // Set before the screen opens, so its money text starts at the known "100.000 Xu" that is
        // checked again after the claim.
        coins() = 100000;
        open(*c.id);
        // The cast gives both branches a common type. Pointers to two sibling classes have none,
        // and the conditional would not compile.
        GModuleLayer* screen = *c.id == ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER
                                   ? static_cast<GModuleLayer*>(LobbyGoldHourLayer::existingInstance())
                                   : LobbyReceiveGoldLayer::existingInstance();
        ASSERT_NE(nullptr, screen);
        ASSERT_TRUE(claimButton(screen)->isEnabled());
        EXPECT_FALSE(in(screen, "RewardText")->isVisible());
        ASSERT_TRUE(tapIn(screen, "ButtonReceive"));
        // A second tap while the claim is on its way does nothing.
        static_cast<GiftClaimScreen*>(screen)->ButtonReceiveHandle(claimButton(screen));
        ASSERT_TRUE(settle());
        // The size of the gift is up to the service's reply, so the test asks only for an increase
        // and uses this value for the exact checks that follow.
        const int credited = coins();
        EXPECT_GT(credited, 100000);
        EXPECT_EQ(GUtils::ConvertMoneyToShortString(credited),
                  textAt("TopBackGround/MoneyInfoBorder/MoneyText"));
        EXPECT_FALSE(claimButton(screen)->isEnabled());
        EXPECT_EQ("100.000 Xu", textIn(screen, "MoneyBorder/Text")) << "until the coins land";
        // The header already shows the new balance here, while the screen's own text and the
        // reward text change only once the coins have landed.
        letCoinsFly();
        EXPECT_EQ(FeatureScreen::moneyText(credited), textIn(screen, "MoneyBorder/Text"));
        EXPECT_TRUE(in(screen, "RewardText")->isVisible());
        // The button is off by now, so this tap must not lead to a second credit.
        ASSERT_TRUE(tapIn(screen, "ButtonReceive"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(credited, coins()) << "claimed once";
        ASSERT_TRUE(tapIn(screen, "TitleBorder/ButtonClose"));
        letAnimationsRun();
        EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
    }
}

TEST_F(GiftClaimTest, RefusedClaimShowsTheFixedTextAndChangesNoCoins) {
    open(ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER);
    LobbyReceiveGoldLayer* screen = LobbyReceiveGoldLayer::existingInstance();
    const int start = coins();
    // The refusal carries the text "x", so finding kAlreadyClaimed in the box proves that the
    // screen shows its fixed text and not the service's.
    answer("GetReceiveGold", R"({"status":0,"msg":"x"})");
    ASSERT_TRUE(tapIn(screen, "ButtonReceive"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ(GiftClaimScreen::kAlreadyClaimed, boxMessage());
    EXPECT_EQ(start, coins());
    EXPECT_FALSE(screen->claiming());
}

TEST_F(GiftClaimTest, UnansweredClaimLeavesTheButtonOnAndTheNextTapClaims) {
    struct Case {
        GModuleID** id;
        const char* call;
    };
    for (const Case& c : {Case{&ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER, "GetGoldHour"},
                          Case{&ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER, "GetReceiveGold"}}) {
        SCOPED_TRACE(c.call);
        open(*c.id);
        GiftClaimScreen* screen =
            *c.id == ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER
                ? static_cast<GiftClaimScreen*>(LobbyGoldHourLayer::existingInstance())
                : LobbyReceiveGoldLayer::existingInstance();
        ASSERT_NE(nullptr, screen);
        const int start = coins();
        // Only the first claim goes without an answer. The second tap gets a normal reply, which
        // proves that the screen did not stay locked in its claiming state.
        answerNothing(c.call);
        ASSERT_TRUE(tapIn(screen, "ButtonReceive"));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screen->claiming());
        EXPECT_EQ(start, coins());
        EXPECT_TRUE(claimButton(screen)->isEnabled());
        ASSERT_TRUE(tapIn(screen, "ButtonReceive"));
        ASSERT_TRUE(settle());
        EXPECT_GT(coins(), start);
        EXPECT_FALSE(claimButton(screen)->isEnabled());
        letCoinsFly();
        ASSERT_TRUE(tapIn(screen, "TitleBorder/ButtonClose"));
        letAnimationsRun();
    }
}

}  // namespace
}  // namespace lobby_test
