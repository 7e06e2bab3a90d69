/*
 * Checks the list of past card top-ups that opens from the shop. Top-ups are made directly through
 * ServerModel, without the card entry screen, and must be finished before the history is opened.
 * The tests then read the rows by cell name and follow the way back: history to shop, shop to
 * lobby. The fixture adds this to ShopTest, which opens the shop itself.
 */
#include <memory>
#include <string>

#include "ShopFixture.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/ModuleIdDefine.h"
#include "net/ServerModel.h"
#include "net/records/BuyCardInfo.h"
#include "shop/BuyCardHistoryLayer.h"

namespace lobby_test {
namespace {

BuyCardHistoryLayer* history() {
    return BuyCardHistoryLayer::existingInstance();
}

engine::ui::ListView* historyRows() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(history(), "SubPanel/ListView"));
}

// The two markers tell a row that does not exist from a row without the named label.
std::string cell(int index, const char* name) {
    engine::ui::ListView* list = historyRows();
    if (!list || index >= static_cast<int>(list->getItems().size())) return "<no row>";
    auto* label =
        dynamic_cast<engine::ui::Text*>(engine::testing::findNode(list->getItem(index), name));
    return label ? label->getString() : "<missing>";
}

class TopUpHistoryTest : public ShopTest {
protected:
    void topUp(const char* type, const char* price, const char* serial, const char* code) {
        // The flag is shared with the callback, so an answer that comes after the wait has given
        // up still writes to live memory.
        auto done = std::make_shared<bool>(false);
        ServerModel::getInstance()->BuyCoinByCard(
            [done](bool ok, std::string, BuyCardInfo*) { *done = ok; }, type, price, serial, code);
        ASSERT_TRUE(waitUntil([done] { return *done; }));
    }
    void openHistory() {
        openShop();
        ASSERT_TRUE(tapIn(shop(), "ButtonBuyHistory"));
        // The shop is hidden at once but still exists, which lets closing the history bring it
        // back.
        EXPECT_FALSE(shop()->isVisible());
        letAnimationsRun();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(isOpen(history()));
    }
};

TEST_F(TopUpHistoryTest, PastTopUpsNewestFirstWithTheirNumbersDatesAndCoins) {
    // The order matters: the VTT card is the account's first top-up and gets the bonus, the VMS
    // card does not. The list turns them around, so VMS is row 0 and VTT row 1.
    topUp("VTT", "50000", "10000000001", "500000000001");
    topUp("VMS", "20000", "20000000001", "200000000001");
    openHistory();
    ASSERT_EQ(2u, historyRows()->getItems().size());
    EXPECT_EQ("1", cell(0, "STTText"));
    EXPECT_EQ("2", cell(1, "STTText"));
    EXPECT_EQ("VMS", cell(0, "TypeText"));
    EXPECT_EQ("200000000001", cell(0, "SerialText"));
    // The second top-up has no first top-up bonus: 20.000 as is.
    EXPECT_EQ("20.000", cell(0, "CoinText"));
    EXPECT_EQ("110.000", cell(1, "CoinText"));
    const std::string when = cell(0, "DateTimeText");
    EXPECT_NE(std::string::npos, when.find('\n')) << when;
    EXPECT_EQ(std::string::npos, when.find(' ')) << "date over time";
    auto* first = dynamic_cast<engine::ui::Layout*>(historyRows()->getItem(0));
    auto* second = dynamic_cast<engine::ui::Layout*>(historyRows()->getItem(1));
    // Neighbouring rows differ in the opacity of their background, so the second must not have the
    // first one's value.
    EXPECT_EQ(89, first->getBackGroundColorOpacity());
    EXPECT_NE(89, second->getBackGroundColorOpacity());
}

TEST_F(TopUpHistoryTest, NoTopUpLeavesTheListEmpty) {
    openHistory();
    EXPECT_TRUE(historyRows()->getItems().empty());
}

TEST_F(TopUpHistoryTest, OnlyTheFirstBlankBreaksTheLine) {
    EXPECT_EQ("2016-03-05\n10:20:30", BuyCardHistoryLayer::twoLines("2016-03-05 10:20:30"));
    // Here a second blank follows the time. It has to stay, so "10:20 SA" remains on one line.
    EXPECT_EQ("05/03\n10:20 SA", BuyCardHistoryLayer::twoLines("05/03 10:20 SA"));
    EXPECT_EQ("2016-03-05", BuyCardHistoryLayer::twoLines("2016-03-05"));
}

TEST_F(TopUpHistoryTest, CloseAndBackKeyReturnToTheShop) {
    for (bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        openHistory();
        closeBy(backKey, history());
        EXPECT_FALSE(shownInLobby(ModuleIdDefine::BUY_CARD_HISTORY_LAYER));
        EXPECT_TRUE(shop()->isVisible());
        // The shop has to be closed as well, because the next round opens it again from the lobby.
        engine::testing::pressBack();
        letAnimationsRun();
        EXPECT_FALSE(shownInLobby(ModuleIdDefine::BUY_CARD_LAYER));
    }
}

}  // namespace
}  // namespace lobby_test
