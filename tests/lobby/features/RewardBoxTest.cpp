/*
 * Checks the reward box: how the server's list becomes rows, and how collecting a reward moves its
 * value into the user's coins. A collect passes through stages that the tests look at one by one.
 * The tap sends the request, the reply credits the model and the header, coins fly for a while,
 * and only then does the box's own balance line change and the row's button disappear. Until that
 * is over, further taps must have no effect. Replies are scripted before the step that asks for
 * them.
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyRewardLayer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "util/GUtils.h"

namespace lobby_test {
namespace {

LobbyRewardLayer* box() {
    return LobbyRewardLayer::existingInstance();
}
// Gives null when the node is no ListView, which inRow() relies on.
engine::ui::ListView* list() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(box(), "ListView"));
}
// Yields null if the list or the row is absent, so a path is searched only inside a row that
// exists.
engine::Node* inRow(int index, const std::string& path) {
    engine::ui::Widget* row = list() ? list()->getItem(index) : nullptr;
    return row ? engine::testing::findNode(row, path) : nullptr;
}
// Returns the live balance by reference, so a test can assign a starting amount as well as read
// the result.
int& coins() {
    return UserModel::Instance()->getUserInfo()->coin;
}
// The header shows the shortened form of the amount, unlike the box's balance line, so the two are
// compared with different formatters.
std::string headerCoins() {
    return FeatureTest::textAt("TopBackGround/MoneyInfoBorder/MoneyText");
}

class RewardBoxTest : public FeatureTest {
protected:
    void openBox() {
        ASSERT_TRUE(tap("ButtonReward"));
        letAnimationsRun();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(isOpen(box()));
    }
    bool tapCollect(int index) { return engine::testing::tapWidget(inRow(index, "Button")); }
    // Long enough for the ten coins to land.
    static void letCoinsFly() { stepSeconds(2.0); }
};

TEST_F(RewardBoxTest, RewardsFillShadedRowsWithTheirDatesOnTwoLines) {
    // The adjacent literals join into one JSON body. Its dates hold one, no and two spaces, to
    // cover each way of splitting them.
    answer("GetRewardInfo",
           R"({"status":1,"history":[{"id":"a","type":"1","title":"Một","date":"26/12/2026 10:00","value":5000},)"
           R"({"id":"b","type":"1","title":"Hai","date":"27/12/2026","value":1234567},)"
           R"({"id":"c","type":"2","title":"Ba","date":"28/12/2026 09:00 sáng","value":1}]})");
    openBox();
    ASSERT_TRUE(list()->isVisible());
    ASSERT_EQ(3u, list()->getItems().size());
    // Every space turns into a line break: "28/12/2026 09:00 sáng" takes three lines, while a date
    // without a space stays as it is.
    const char* dates[] = {"26/12/2026\n10:00", "27/12/2026", "28/12/2026\n09:00\nsáng"};
    const char* amounts[] = {"5.000 Xu", "1.234.567 Xu", "1 Xu"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dates[i], dynamic_cast<engine::ui::Text*>(inRow(i, "DateTime"))->getString());
        EXPECT_EQ(amounts[i], dynamic_cast<engine::ui::Text*>(inRow(i, "Coin"))->getString());
        auto* row = dynamic_cast<engine::ui::Layout*>(list()->getItem(i));
        const bool shaded =
            row->getBackGroundColorType() == engine::ui::Layout::BackGroundColorType::SOLID;
        // Shading alternates from the first row, so rows 0 and 2 are solid and row 1 is not.
        EXPECT_EQ(i % 2 == 0, shaded);
        if (shaded) {
            EXPECT_EQ(99, row->getBackGroundColorOpacity());
        }
    }
}

// An empty list and a refused one look the same to the user: the box opens with its list hidden
// and no message. A refused collect, by contrast, does show one.
TEST_F(RewardBoxTest, EmptyOrRefusedListKeepsTheListHidden) {
    for (const char* body : {R"({"status":1,"history":[]})", R"({"status":0,"msg":"x"})"}) {
        SCOPED_TRACE(body);
        answer("GetRewardInfo", body);
        openBox();
        EXPECT_FALSE(list()->isVisible());
        EXPECT_FALSE(boxUp());
        engine::testing::pressBack();
        letAnimationsRun();
        ASSERT_EQ(nullptr, box());
    }
}

TEST_F(RewardBoxTest, CollectCreditsAtOnceAndTheBalanceLineAfterTheCoinsLand) {
    // Set before the box opens, since the balance line is filled from it then and should read
    // "120.000 Xu".
    coins() = 120000;
    openBox();
    ASSERT_GE(list()->getItems().size(), 1u);
    // Read before the tap, so that the expected sum doesn't depend on what collecting does to the
    // reward list.
    const long value = box()->rewards().at(0)->value;
    const std::string before = FeatureTest::textIn(box(), "BottomBorder/Text");
    EXPECT_EQ("120.000 Xu", before);
    ASSERT_TRUE(tapCollect(0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(120000 + value, coins());
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(120000 + value), headerCoins()) << "header at once";
    // After the reply but before the coins land, the model and the header already hold the sum
    // while this line still shows the old amount.
    EXPECT_EQ(before, FeatureTest::textIn(box(), "BottomBorder/Text")) << "line waits for the coins";
    EXPECT_TRUE(box()->collecting());
    // A tap during the flight does nothing.
    ASSERT_TRUE(tapCollect(1));
    engine::testing::runFrames(2);
    // No blocker after two frames means that the tap during the flight sent no request.
    EXPECT_FALSE(blockerUp());
    letCoinsFly();
    EXPECT_EQ(FeatureScreen::moneyText(120000 + value), FeatureTest::textIn(box(), "BottomBorder/Text"));
    // The collected row stays in the list and loses only its button, so row indexes remain valid.
    EXPECT_FALSE(inRow(0, "Button")->isVisible());
    EXPECT_TRUE(inRow(1, "Button")->isVisible());
    EXPECT_EQ(120000 + value, coins()) << "the second reward was not collected";
}

TEST_F(RewardBoxTest, SecondTapWhileACollectIsPendingSendsNothing) {
    openBox();
    const int start = coins();
    const long first = box()->rewards().at(0)->value;
    // The second tap lands before the first reply (straight on the handler: the loading
    // blocker would take a real touch).
    ASSERT_TRUE(tapCollect(0));
    box()->ButtonItemHandle(inRow(1, "Button"));
    ASSERT_TRUE(settle());
    letCoinsFly();
    // Only the first reward's value may be added, even though the second row's button was pressed
    // while the request was pending.
    EXPECT_EQ(start + first, coins()) << "the reply credits the reward it was sent for";
    EXPECT_FALSE(inRow(0, "Button")->isVisible());
    EXPECT_TRUE(inRow(1, "Button")->isVisible());
}

TEST_F(RewardBoxTest, RefusedCollectShowsTheMessageAndTheButtonWorksAgain) {
    openBox();
    // The balance comes from the simulator's account, so it is read here and compared afterwards
    // instead of being a fixed number.
    const int start = coins();
    answer("GetReward", R"({"status":0,"msg":"Phần thưởng đã hết hạn"})");
    ASSERT_TRUE(tapCollect(0));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Phần thưởng đã hết hạn", boxMessage());
    EXPECT_EQ(start, coins());
    // A refusal has to end the collecting state as well, or later taps would go on being ignored.
    EXPECT_FALSE(box()->collecting());
    EXPECT_TRUE(inRow(0, "Button")->isVisible());
}

TEST_F(RewardBoxTest, UnansweredCollectLeavesTheBoxAsItWasAndTheNextTapCollects) {
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable body" : "failed exchange");
        openBox();
        // Read again in each round, because the first round ends with a credited reward.
        const int start = coins();
        const long value = box()->rewards().at(0)->value;
        // Covers a single request: the first tap uses it up, and the second gets the simulator's
        // normal reply.
        answerNothing("GetReward", unreadable);
        ASSERT_TRUE(tapCollect(0));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(box()->collecting());
        EXPECT_EQ(start, coins());
        EXPECT_TRUE(inRow(0, "Button")->isVisible());
        // A second tap, this time answered, collects as the first would have.
        ASSERT_TRUE(tapCollect(0));
        ASSERT_TRUE(settle());
        letCoinsFly();
        EXPECT_EQ(start + value, coins());
        EXPECT_FALSE(inRow(0, "Button")->isVisible());
        engine::testing::pressBack();
        letAnimationsRun();
        ASSERT_EQ(nullptr, box());
    }
}

// The box hides the lobby's top bar while it is open and has to show it again on closing.
TEST_F(RewardBoxTest, CloseBringsTheTopBarBack) {
    openBox();
    EXPECT_FALSE(LobbyTopControlLayer::existingInstance()->isVisible());
    ASSERT_TRUE(tapIn(box(), "TitleBorder/ButtonClose"));
    letAnimationsRun();
    EXPECT_EQ(nullptr, box());
    EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
}

}  // namespace
}  // namespace lobby_test
