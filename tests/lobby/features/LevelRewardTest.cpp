/*
 * Checks how level rewards are listed and claimed, from the tap through the service's reply to the
 * coin balance, the message box and the button. open() requests the list, so a test that wants its
 * own list sets that reply first, and a claim's reply is set before its tap. The balance is read
 * from the user model before and after, which shows whether a claim was credited once, in part or
 * not at all. The row helpers search the current list on each call, so they also work after the
 * screen was closed and reopened.
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyLevelRewardLayer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "util/GUtils.h"

namespace lobby_test {
namespace {

LobbyLevelRewardLayer* screen() {
    return LobbyLevelRewardLayer::existingInstance();
}
engine::ui::ListView* list() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(screen(), "ListView"));
}
// Null when the list, the row or its button is missing. The tests use the result directly, so they
// rely on a list that holds the row.
engine::ui::Widget* rowButton(int index) {
    engine::ui::Widget* row = list() ? list()->getItem(index) : nullptr;
    return row ? dynamic_cast<engine::ui::Widget*>(engine::testing::findNode(row, "Button")) : nullptr;
}
// The path may lead through child nodes, as "Button/Text" does for the label on the button.
std::string inRow(int index, const std::string& path) {
    engine::ui::Widget* row = list() ? list()->getItem(index) : nullptr;
    auto* label = row ? dynamic_cast<engine::ui::Text*>(engine::testing::findNode(row, path)) : nullptr;
    return label ? label->getString() : "<missing " + path + ">";
}
// Returns a reference to the model's own field, so a test can assign the balance through it.
// `const int start = coins()` takes a copy that later credits leave alone.
int& coins() {
    return UserModel::Instance()->getUserInfo()->coin;
}
std::string headerCoins() {
    return FeatureTest::textAt("TopBackGround/MoneyInfoBorder/MoneyText");
}

class LevelRewardTest : public FeatureTest {
protected:
    // Opened from the lobby's promotion pages, which hide the top bar.
    void open() {
        LobbyTopControlLayer::existingInstance()->setVisible(false);
        GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                     ModuleIdDefine::LOBBY_LEVEL_REWARD_LAYER, false);
        letAnimationsRun();
        ASSERT_TRUE(settle());
        // A failed ASSERT in here leaves only open(), and the calling test runs on.
        ASSERT_TRUE(isOpen(screen()));
    }
};

// The seeded player is level 5 and has claimed the level 2 reward; levels 10 and 20 are ahead.
TEST_F(LevelRewardTest, ClaimCreditsRefreshesTheHeaderAndStaysClaimed) {
    open();
    ASSERT_EQ(4u, list()->getItems().size());
    struct Row {
        const char *level, *money;
        bool visible, enabled;
    };
    // The three button states: claimed is visible but off, reached and unclaimed is visible and
    // on, and a level still ahead has its button hidden and off.
    const Row rows[] = {{"2", "10.000 Xu", true, false},
                        {"5", "50.000 Xu", true, true},
                        {"10", "200.000 Xu", false, false},
                        {"20", "1.000.000 Xu", false, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].level, inRow(i, "LevelText"));
        EXPECT_EQ(rows[i].money, inRow(i, "MoneyText"));
        EXPECT_EQ(rows[i].visible, rowButton(i)->isVisible());
        EXPECT_EQ(rows[i].enabled, rowButton(i)->isEnabled());
    }
    EXPECT_EQ(LobbyLevelRewardLayer::kClaimedLabel, inRow(0, "Button/Text"));
    EXPECT_EQ(LobbyLevelRewardLayer::kClaimedOpacity, rowButton(0)->getOpacity());

    // Row 1 is the level 5 reward, the only one that can be claimed now.
    const int start = coins();
    ASSERT_TRUE(engine::testing::tapWidget(rowButton(1)));
    EXPECT_FALSE(rowButton(1)->isEnabled()) << "off from the tap";
    // A disabled button takes no tap, so the handler is called directly to act as a second one. It
    // must be ignored: a double credit would give start + 100000.
    screen()->ButtonReceiveHandle(rowButton(1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(start + 50000, coins()) << "credited once";
    // Formats the balance with the same function the check expects of the header, so this tests
    // that the header was refreshed after the credit.
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(coins()), headerCoins());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Bạn đã nhận thưởng thành công 50.000 Xu", boxMessage());
    EXPECT_FALSE(rowButton(1)->isEnabled());
    ASSERT_TRUE(tapBoxYes());

    engine::testing::pressBack();
    letAnimationsRun();
    EXPECT_EQ(nullptr, screen());
    // open() hid the top bar, and closing the screen has to bring it back.
    EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());

    // The first screen is gone, so the claimed state must come from the newly requested list.
    open();
    EXPECT_FALSE(rowButton(1)->isEnabled()) << "the service keeps the claim";
    EXPECT_EQ(LobbyLevelRewardLayer::kClaimedLabel, inRow(1, "Button/Text"));
    ASSERT_TRUE(tapIn(screen(), "TitleBorder/ButtonClose"));
    letAnimationsRun();
    EXPECT_EQ(nullptr, screen());
}

TEST_F(LevelRewardTest, ASecondTapWhileAClaimIsOutCreditsOnlyTheFirst) {
    // The two values differ so that the balance tells which claims went through: 250000 for the
    // first alone, 7000 for the second alone, 257000 for both.
    answer("GetLevelRewardList",
           R"({"status":1,"history":[{"id":41,"level":1,"status":1,"value":250000},)"
           R"({"id":42,"level":3,"status":1,"value":7000}]})");
    open();
    const int start = coins();
    // Keeps the reply back, so the first claim is still unanswered when the second handler call
    // comes.
    holdNext("GetLevelReward", R"({"status":1})");
    screen()->ButtonReceiveHandle(rowButton(0));
    screen()->ButtonReceiveHandle(rowButton(1));
    EXPECT_TRUE(rowButton(1)->isEnabled()) << "the second tap did nothing";
    // The reply must be held before it can be released, so this waits until the claim has reached
    // the service.
    ASSERT_TRUE(waitUntil([this] { return service().heldReplyCount() == 1; }));
    service().releaseHeldReplies();
    ASSERT_TRUE(settle());
    EXPECT_EQ(start + 250000, coins());
    EXPECT_EQ("Bạn đã nhận thưởng thành công 250.000 Xu", boxMessage());
    EXPECT_FALSE(screen()->claiming());
}

TEST_F(LevelRewardTest, UnansweredClaimRestoresTheButtonAndTheNextTapClaims) {
    answer("GetLevelRewardList",
           R"({"status":1,"history":[{"id":41,"level":1,"status":1,"value":250000}]})");
    open();
    const int start = coins();
    // The claim gets no reply. The screen must give up by itself, end the claiming state and leave
    // the balance as it was.
    answerNothing("GetLevelReward");
    ASSERT_TRUE(engine::testing::tapWidget(rowButton(0)));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screen()->claiming());
    EXPECT_EQ(start, coins());
    // The tap changed the button, so its whole look is checked: enabled, bright and back at full
    // opacity, not only tappable.
    EXPECT_TRUE(rowButton(0)->isEnabled());
    EXPECT_TRUE(rowButton(0)->isBright());
    EXPECT_EQ(255, rowButton(0)->getOpacity());
    // The seed knows no reward 41: the service's answer is given.
    answer("GetLevelReward", R"({"status":1})");
    ASSERT_TRUE(engine::testing::tapWidget(rowButton(0)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(start + 250000, coins());
    EXPECT_FALSE(rowButton(0)->isEnabled());
}

// The header and the record keep 32 bits: a reward that would carry the balance past them
// stops at the highest balance (UBSan watches the sum).
TEST_F(LevelRewardTest, ClaimNearTheBalanceLimitStopsAtIt) {
    answer("GetLevelRewardList",
           R"({"status":1,"history":[{"id":41,"level":1,"status":1,"value":2000000000}]})");
    open();
    // Leaves room for 647 coins. Adding 2000000000 would make 4147483000, beyond the 32-bit
    // maximum of 2147483647, so the credit must stop there.
    coins() = 2147483000;
    answer("GetLevelReward", R"({"status":1})");
    ASSERT_TRUE(engine::testing::tapWidget(rowButton(0)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(2147483647, coins());
}

TEST_F(LevelRewardTest, RefusalsShowTheServersMessage) {
    answer("GetLevelRewardList", R"({"status":0,"msg":"Chưa mở"})");
    open();
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Chưa mở", boxMessage());
    // A refused list leaves the screen open with no rows, only the message.
    EXPECT_TRUE(list()->getItems().empty());
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(tapIn(screen(), "TitleBorder/ButtonClose"));
    letAnimationsRun();

    // The refusal was used up by the first visit, so this one gets the seeded list, whose row 1
    // can be claimed.
    open();
    const int start = coins();
    answer("GetLevelReward", R"({"status":0,"msg":"Đã hết hạn"})");
    ASSERT_TRUE(engine::testing::tapWidget(rowButton(1)));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Đã hết hạn", boxMessage());
    EXPECT_EQ(start, coins());
    // Unlike a claim without an answer, which turns the button on again, a refused claim is final
    // for this row.
    EXPECT_FALSE(rowButton(1)->isEnabled()) << "a refused reward stays off";
    EXPECT_FALSE(screen()->claiming());
}

}  // namespace
}  // namespace lobby_test
