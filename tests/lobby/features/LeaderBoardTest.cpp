/*
 * Opens the leaderboard from the lobby's bottom bar, switches tabs and checks the rows, columns
 * and tab state that result. The helpers find the live screen again on every call and turn what it
 * shows into strings, so a failed comparison prints the visible state. A tab switch sends a
 * request, so the tests tap, wait with settle() and only then read the list. Replies and model
 * flags that a test changes are set before the step that uses them.
 */
#include <string>
#include <vector>

#include "FeatureFixture.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "lobby/features/LobbyLeaderBoardLayer.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"

namespace lobby_test {
namespace {

LobbyLeaderBoardLayer* board() {
    return LobbyLeaderBoardLayer::existingInstance();
}

engine::ui::ListView* rows() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(board(), "SubPanel/ListView"));
}

// Gives the text of one label in a row. A missing list, row or label yields a marker such as
// "<missing CoinText>", so a failed lookup can't pass for an empty label and the failure names the
// cell.
std::string cell(int row, const char* name) {
    engine::ui::Widget* item = rows() ? rows()->getItem(row) : nullptr;
    auto* label = item ? dynamic_cast<engine::ui::Text*>(item->getChildByName(name)) : nullptr;
    return label ? label->getString() : std::string("<missing ") + name + ">";
}

// An absent row gives an empty name, which matches none of the expected row names.
std::string rowName(int row) {
    engine::ui::Widget* item = rows() ? rows()->getItem(row) : nullptr;
    return item ? item->getName() : "";
}

// The columns shown, as five flags: name, gold, date and time, reason, level.
std::string columns() {
    // Needs the open screen, because each column node is used without a null check. "01110" means
    // gold, date and reason are shown while name and level are hidden.
    std::string shown;
    for (const char* name : {"NickText", "GoldText", "DateTimeText", "ReasonText", "LevelText"}) {
        shown += FeatureTest::in(board(), std::string("SubPanel/") + name)->isVisible() ? "1" : "0";
    }
    return shown;
}

// The selected tab: the one dim, untappable button.
std::string selectedTab() {
    std::string selected;
    // Names are joined, so two disabled tabs give a string that equals no single name and no
    // disabled tab gives an empty one. Comparing with one name thus proves that exactly that tab
    // is selected. A tab that was removed from the list is skipped.
    for (const char* name :
         {"ButtonChangeReward", "ButtonBigWin", "ButtonLucky", "ButtonFriends", "ButtonLevel"}) {
        auto* button = dynamic_cast<engine::ui::Button*>(
            FeatureTest::in(board(), std::string("ListView_Tab/") + name));
        if (button && !button->isEnabled()) selected += name;
    }
    return selected;
}

class LeaderBoardTest : public FeatureTest {};

TEST_F(LeaderBoardTest, EachTabLoadsItsKindWithItsRowsAndColumns) {
    openFromBottomBar("ButtonTop");
    ASSERT_NE(nullptr, board());
    // No tab was tapped yet: opening the screen selects and loads this one by itself.
    EXPECT_EQ("ButtonChangeReward", selectedTab());
    EXPECT_EQ("11000", columns());
    ASSERT_EQ(3u, rows()->getItems().size());
    EXPECT_EQ("ItemBorder", rowName(0));
    EXPECT_EQ("1", cell(0, "STTText"));
    EXPECT_EQ("Đại Gia", cell(0, "Name"));
    EXPECT_EQ("25.000.000 Xu", cell(0, "CoinText"));
    EXPECT_EQ("3", cell(2, "STTText"));

    // What one tab must show. firstCell names the label of row 0 that is compared with firstValue,
    // picked per tab because the row kinds have different labels.
    struct Tab {
        const char *button, *columns, *row;
        size_t count;
        const char *firstCell, *firstValue;
    };
    for (const Tab& tab :
         {Tab{"ButtonBigWin", "11000", "ItemBorder", 2, "CoinText", "182.000.000 Xu"},
          Tab{"ButtonLucky", "11000", "ItemBorder", 2, "Name", "Bạn Facebook"},
          Tab{"ButtonFriends", "01110", "YouItemBorder", 2, "DateTimeText", "26/12/2026\n20:15:04"},
          Tab{"ButtonLevel", "10001", "LevelItemBorder", 3, "LevelText", "27"}}) {
        SCOPED_TRACE(tab.button);
        ASSERT_TRUE(tapIn(board(), std::string("ListView_Tab/") + tab.button));
        ASSERT_TRUE(settle());
        EXPECT_EQ(tab.button, selectedTab());
        EXPECT_EQ(tab.columns, columns());
        // Stops the test on a wrong count, before the checks below read row 0.
        ASSERT_EQ(tab.count, rows()->getItems().size());
        EXPECT_EQ(tab.row, rowName(0));
        EXPECT_EQ("1", cell(0, "STTText"));
        EXPECT_EQ(tab.firstValue, cell(0, tab.firstCell));
    }
}

TEST_F(LeaderBoardTest, OwnHistoryShowsTheAmountWithoutUnitAndTheReason) {
    openFromBottomBar("ButtonTop");
    ASSERT_TRUE(tapIn(board(), "ListView_Tab/ButtonFriends"));
    ASSERT_TRUE(settle());
    EXPECT_EQ("500.000", cell(0, "CoinText"));
    EXPECT_EQ("Thắng lớn bàn 3 xí ngầu", cell(0, "ReasonText"));
}

TEST_F(LeaderBoardTest, QuickTabSwitchesEndWithTheLastReply) {
    openFromBottomBar("ButtonTop");
    // The second tap lands before the first reply is in.
    ASSERT_TRUE(tapIn(board(), "ListView_Tab/ButtonBigWin"));
    // Calls the handler directly, without a settle() after the tap, so both requests are under way
    // together.
    board()->ButtonTabChangeHandle(in(board(), "ListView_Tab/ButtonLevel"));
    ASSERT_TRUE(settle());
    EXPECT_EQ("ButtonLevel", selectedTab());
    EXPECT_EQ("10001", columns());
    // Rows left by the first tab would show here: big wins give 2 rows named ItemBorder, levels
    // give 3 named LevelItemBorder.
    ASSERT_EQ(3u, rows()->getItems().size());
    EXPECT_EQ("LevelItemBorder", rowName(0));
    EXPECT_EQ("27", cell(0, "LevelText"));
}

TEST_F(LeaderBoardTest, RefusedReplyShowsTheNewTabOverAnEmptyList) {
    openFromBottomBar("ButtonTop");
    // Set after the opening, so the first tab loads its rows normally and the refusal meets the
    // request of the tapped tab. Those rows must then be gone.
    answer("GetLeaderBoard", R"({"status":0})");
    ASSERT_TRUE(tapIn(board(), "ListView_Tab/ButtonLucky"));
    ASSERT_TRUE(settle());
    EXPECT_EQ("ButtonLucky", selectedTab());
    EXPECT_EQ(0u, rows()->getItems().size());
    EXPECT_FALSE(boxUp());
}

TEST_F(LeaderBoardTest, TopUpOnlyModeDropsTheExchangeTabAndStartsOnWins) {
    // Set before the screen opens, because the opening itself has to drop the tab and choose the
    // one to load.
    GameModel::Instance()->getGameInfo()->onlyTopup = 1;
    openFromBottomBar("ButtonTop");
    EXPECT_EQ(nullptr, in(board(), "ListView_Tab/ButtonChangeReward"));
    EXPECT_EQ("ButtonBigWin", selectedTab());
    EXPECT_EQ("182.000.000 Xu", cell(0, "CoinText"));
}

}  // namespace
}  // namespace lobby_test
