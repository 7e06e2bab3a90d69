/*
 * Checks the coin shop from opening to closing: the service's list of tabs fills the buttons, the
 * selected tab's cards fill the rows, and leaving gives the lobby its top bar back. The tests
 * mostly run against the seed data; where a special reply matters, answer() sets it before the tap
 * that asks for it. Replies to the tab list are tried from a table, from too many tabs to text
 * that is not JSON. A disabled tab button marks the current selection.
 */
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/LobbyTopControlLayer.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "util/GUtils.h"

namespace lobby_test {
namespace {

class CoinShopTest : public ShopTest {};

// Gives null both when the name is not found and when the node is not a widget.
engine::ui::Widget* slot(const char* name) {
    return dynamic_cast<engine::ui::Widget*>(FeatureTest::in(ShopTest::shop(), name));
}

// A shaded row is told by its background opacity of 89. A row that is not a Layout counts as not
// shaded.
bool shaded(engine::ui::Widget* row) {
    auto* panel = dynamic_cast<engine::ui::Layout*>(row);
    return panel && panel->getBackGroundColorOpacity() == 89;
}

TEST_F(CoinShopTest, TabsTakeTheSlotsByPositionAndTheFirstTabLoads) {
    openShop();
    EXPECT_FALSE(LobbyTopControlLayer::existingInstance()->isVisible());
    // The seed lists Viettel, Mobifone, Vinaphone and the store, in that order.
    struct Slot {
        const char* button;
        const char* label;
        bool visible;
        bool enabled;
    };
    // The button names do not tell what they show: tabs are dealt out in the order of the reply,
    // so ButtonBIT gets Viettel and ButtonViettel gets the store. The first is disabled because it
    // is selected, and the fifth is hidden as there are just four tabs.
    const Slot slots[] = {{"ButtonBIT", "Viettel", true, false},
                          {"ButtonMobifone", "Mobifone", true, true},
                          {"ButtonVinaphone", "Vinaphone", true, true},
                          {"ButtonViettel", "Google Play", true, true},
                          {"ButtonIAP", "", false, true}};
    for (const Slot& expected : slots) {
        SCOPED_TRACE(expected.button);
        engine::ui::Widget* button = slot(expected.button);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(expected.visible, button->isVisible());
        // Label and enabled state of a hidden button are not compared, so those two values in its
        // table row have no effect.
        if (!expected.visible) continue;
        EXPECT_EQ(expected.label, textIn(shop(), std::string(expected.button) + "/Text"));
        EXPECT_EQ(expected.enabled, button->isEnabled());
    }
    EXPECT_EQ((std::vector<std::string>{"VTT", "VMS", "VNP", "IAP"}), shop()->tabCodes());

    // Viettel's four cards: 10.000, 20.000, 50.000 (+10 %), 100.000 (+20 %).
    ASSERT_EQ(4u, rows()->getItems().size());
    EXPECT_EQ("", rowText(0, "CoinText")) << "no bonus keeps the layout's text";
    // The text shows the bonus coins alone: 10 % of 50.000 is 5.000, and for the next row 20 % of
    // 100.000 is 20.000.
    EXPECT_EQ("5.000 Xu", rowText(2, "CoinText"));
    EXPECT_EQ("20.000 Xu", rowText(3, "CoinText"));
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(50000), rowText(2, "TypeCardPanel/Value"));
    EXPECT_EQ("Viettel", rowText(2, "TypeCardPanel/CardName"));
    EXPECT_TRUE(engine::testing::findNode(row(2), "MoneyImage")->isVisible());
    // Shading alternates, starting with the first row: rows 0 and 2 have it, row 1 does not.
    EXPECT_TRUE(shaded(row(0)));
    EXPECT_FALSE(shaded(row(1)));
    EXPECT_TRUE(shaded(row(2)));
}

TEST_F(CoinShopTest, ATabTapLoadsItsCardsAndMovesTheSelection) {
    openShop();
    ASSERT_TRUE(tapIn(shop(), "ButtonMobifone"));
    ASSERT_TRUE(settle());
    // The index counts from 0, so the second tab is 1. The old button must be enabled again, or
    // there would be no way back to its cards.
    EXPECT_EQ(1, shop()->currentTabIndex());
    EXPECT_FALSE(slot("ButtonMobifone")->isEnabled());
    EXPECT_TRUE(slot("ButtonBIT")->isEnabled());
    ASSERT_EQ(2u, rows()->getItems().size());
    EXPECT_EQ("Mobifone", rowText(0, "TypeCardPanel/CardName"));
    EXPECT_EQ("15.000 Xu", rowText(1, "CoinText"));
}

// One reply to the tab list and what must follow: whether the shop stays open, how many tabs it
// keeps and which error box appears.
struct TabReplyCase {
    const char* name;
    const char* body;
    bool staysOpen;
    size_t tabs;
    const char* box;  // the error box's message, or nullptr for none
};

class TabReplyTest : public CoinShopTest, public ::testing::WithParamInterface<TabReplyCase> {};

TEST_P(TabReplyTest, TabListReplies) {
    const TabReplyCase& c = GetParam();
    // Set before the shop opens, because opening it is what asks for the tabs.
    answer("GetListCardPayment", c.body);
    ASSERT_TRUE(tap(kCoinButton));
    // Does the steps one by one, since a refused reply closes the shop again and no open shop can
    // be taken for granted. The second wait for animations, after settle(), lets that closing
    // finish.
    letAnimationsRun();
    ASSERT_TRUE(settle());
    letAnimationsRun();
    EXPECT_EQ(c.staysOpen, isOpen(shop()));
    EXPECT_EQ(c.box != nullptr, boxUp());
    if (c.box) {
        EXPECT_EQ("Lỗi", boxTitle());
        EXPECT_EQ(c.box, boxMessage());
    }
    if (!c.staysOpen) {
        // When the shop closes by itself the top bar must return, just as when the user closes it.
        EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
        return;
    }
    EXPECT_EQ(c.tabs, shop()->tabCodes().size());
    // No tab means no rows, and no tab is selected.
    if (c.tabs == 0) {
        EXPECT_TRUE(rows()->getItems().empty());
        // With nothing selected the index is -1, so it cannot be mistaken for the first tab at 0.
        EXPECT_EQ(-1, shop()->currentTabIndex());
    }
}

// Well-formed, and deeper than any stack a recursive reader has.
const std::string kDeeplyNestedTabs =
    R"({"status":1,"tabs":)" + std::string(100000, '[') + std::string(100000, ']') + "}";

// Defined after the nested text because it keeps a pointer into that string. Seven tabs are cut to
// the five buttons there are. Unreadable or incomplete replies leave an open, empty shop without a
// box; a refusal closes it just when it brings a message to show.
const TabReplyCase kTabReplies[] = {
    {"SevenTabsFillFiveSlots",
     R"({"status":1,"tabs":[{"code":"VTT","value":"A"},{"code":"VMS","value":"B"},)"
     R"({"code":"VNP","value":"C"},{"code":"BIT","value":"D"},{"code":"MBP","value":"E"},)"
     R"({"code":"X6","value":"F"},{"code":"X7","value":"G"}]})",
     true, 5, nullptr},
    {"EmptyTabs", R"({"status":1,"tabs":[]})", true, 0, nullptr},
    {"NoTabsMember", R"({"status":1})", true, 0, nullptr},
    {"NotJson", "<html>busy</html>", true, 0, nullptr},
    {"DeeplyNested", kDeeplyNestedTabs.c_str(), true, 0, nullptr},
    {"StatusNotInteger", R"({"status":"1","tabs":[]})", true, 0, nullptr},
    {"RefusedWithMessage", R"({"status":0,"message":"Hệ thống bảo trì"})", false, 0,
     "Hệ thống bảo trì"},
    {"RefusedWithoutMessage", R"({"status":0})", true, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Replies, TabReplyTest, ::testing::ValuesIn(kTabReplies),
                         [](const ::testing::TestParamInfo<TabReplyCase>& info) {
                             // The name becomes part of the test's name, where gtest takes
                             // letters, digits and underscores and wants no duplicates.
                             return std::string(info.param.name);
                         });

TEST_F(CoinShopTest, ACardListReplyReplacesEveryRow) {
    openShop();
    ASSERT_EQ(4u, rows()->getItems().size());
    // A value without a coin picture is written out instead.
    answer("GetListCardInfoByType",
           R"({"status":1,"cards":[{"price":60000,"value":60000,"bonus":0}]})");
    ASSERT_TRUE(tapIn(shop(), "ButtonMobifone"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(1u, rows()->getItems().size());
    EXPECT_FALSE(engine::testing::findNode(row(0), "MoneyImage")->isVisible());
    // The full amount stands in for the picture, which is hidden for this value of 60000.
    EXPECT_EQ("60.000 Xu", rowText(0, "CoinRecieve"));

    // An empty list leaves no row of the previous tab to tap.
    answer("GetListCardInfoByType", R"({"status":1,"cards":[]})");
    // The first tab's button can be tapped here because the selection has moved to the second tab.
    ASSERT_TRUE(tapIn(shop(), "ButtonBIT"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(rows()->getItems().empty());
    EXPECT_TRUE(shop()->cards().empty());
}

TEST_F(CoinShopTest, OnlyTopUpHidesTheSideButtons) {
    // Set before opening, so the shop finds the flag when it is built up.
    GameModel::Instance()->getGameInfo()->onlyTopup = 1;
    openShop();
    EXPECT_FALSE(in(shop(), "ButtonBuyHistory")->isVisible());
    EXPECT_FALSE(in(shop(), "ButtonReportCard")->isVisible());
}

TEST_F(CoinShopTest, BackKeyAndCloseButtonGiveTheLobbyBack) {
    for (bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        // The second round opens the shop anew, which also shows that the first way of closing
        // left it usable.
        openShop();
        closeBy(backKey, shop());
        EXPECT_FALSE(shownInLobby(ModuleIdDefine::BUY_CARD_LAYER));
        EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
        EXPECT_FALSE(boxUp());
    }
}

TEST_F(CoinShopTest, TheBottomBarOpensItToo) {
    // Either of two buttons may be the one on show, and the second is tried just when the first
    // cannot be tapped.
    ASSERT_TRUE(tap("ButtonBuyXu") || tap("ButtonBuyXuBig"));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(isOpen(shop()));
    // The four rows of the first tab show that this entrance loads the shop like the coin button
    // does.
    EXPECT_EQ(4u, rows()->getItems().size());
    engine::testing::pressBack();
    letAnimationsRun();
    EXPECT_FALSE(shownInLobby(ModuleIdDefine::BUY_CARD_LAYER));
    EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
}

}  // namespace
}  // namespace lobby_test
