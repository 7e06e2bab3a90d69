// The house at a table scene on the game-server simulator, with other clients at the table:
// registering and playing a round as the house, quitting it now or after the round, the kicks,
// a hand-over to another player, the door sale seen by the house and by a buyer, and the door
// totals.
#include <boost/make_shared.hpp>

#include "SimTableScene.h"
#include "engine/base/Color3B.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "framework/GlobalSetting.h"
#include "framework/popups/ConfirmPopup.h"
#include "sfs/RoomVariable.h"
#include "table/house/BangHuyCua.h"
#include "table/house/BangNutBanCai.h"
#include "table/house/HuyCua.h"
#include "table/house/IngameCanTien_Layer.h"
#include "table/widgets/RoomAnnoun.h"

namespace {

namespace P = TableProtocol;
namespace S = TableProtocol::State;

std::string idOf(const Account& account) { return std::to_string(account.id); }

class HouseFlowTest : public SimTableScene {
protected:
    bool oneDie() const { return GetParam() == sim::GameplaySettings::kOneDie; }
    // A door of the sale, and another door the house keeps.
    std::int32_t soldDoor() const { return oneDie() ? 7 : 3; }
    std::int32_t keptDoor() const { return oneDie() ? 8 : 5; }
    // The board index of a door of the sale.
    std::size_t indexOf(std::int32_t door) const { return static_cast<std::size_t>(oneDie() ? door - 7 : door); }

    // The user is the rich player, the house from the first round on; the guest and the
    // player sit beside it.
    void asTheHouse() {
        me = &enterAs(kRich);
        guest = &login(kGuest);
        player = &login(kPlayer);
        ASSERT_TRUE(join(*guest, table));
        ASSERT_TRUE(join(*player, table));
        scene()->RegisterDealer();
        pump();
        ASSERT_EQ(scene()->GetDealerID(), idOf(kRich));
    }

    void sendDoor(Player& who, const char* command, std::int32_t door) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt(P::KEY_SLOT, door);
        sendToTable(who, command, params);
        pump();
    }

    // Bets of the guest on the sold door and of the player on the kept one, then the sale.
    void betAndOpenTheSale() {
        playToState(*me, S::BETTING);
        bet(*guest, 1, 10000, soldDoor());
        bet(*player, 1, 20000, keptDoor());
        pump();
        playToState(*me, S::DOOR_SALE);
    }

    std::string banner() const { return scene()->roomBanner()->text->getString(); }
    // The shared message box's text, "<closed>" when it is not up.
    static std::string boxText() {
        ConfirmPopup* box = ConfirmPopup::existingInstance();
        if (!box || !box->getIsInit()) return "<closed>";
        auto* text = dynamic_cast<engine::ui::Text*>(engine::testing::findByName(box, "MessageText"));
        return text ? text->getString() : "<no text>";
    }

    Player* me = nullptr;
    Player* guest = nullptr;
    Player* player = nullptr;
};

TEST_P(HouseFlowTest, TheHousePlaysARoundAndIsPaidWhatItsDoorsLost) {
    asTheHouse();
    EXPECT_TRUE(scene()->IsDealer());
    // Neither door 3 nor door 5 wins with these dice.
    ASSERT_TRUE(zone->setNextRoll(table, oneDie() ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{1, 2, 4}));
    playToState(*me, S::NEW_ROUND);
    EXPECT_EQ(scene()->seat(), TableScene::kSeatHouse);
    EXPECT_EQ(scene()->houseSeat->playerId, idOf(kRich));
    EXPECT_TRUE(scene()->houseSeat->quitHouseButton->isVisible());
    EXPECT_FALSE(scene()->chipBarPanel->isVisible());
    EXPECT_TRUE(scene()->statusBetsButton->isVisible());

    playToState(*me, S::BETTING);
    bet(*guest, 1, 10000, 3);
    bet(*player, 1, 20000, 5);
    pump();
    playToState(*me, S::SETTLEMENT);
    EXPECT_EQ(scene()->roundGain(), 30000);
    playToState(*me, S::RESULT_SHOWN);
    EXPECT_EQ(scene()->balance(), 250000000.0 + 30000);
}

TEST_P(HouseFlowTest, TheHouseReleasesADoorThatAnotherPlayerTakes) {
    asTheHouse();
    ASSERT_TRUE(zone->setNextRoll(table, oneDie() ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{3, 3, 1}));
    betAndOpenTheSale();

    // Every door with bets is offered for release, stacked downwards, the option below them.
    BangHuyCua* board = scene()->doorSale.get();
    ASSERT_TRUE(board->boardPanel->isVisible());
    HuyCua* sold = board->doorPanels.at(indexOf(soldDoor())).get();
    HuyCua* kept = board->doorPanels.at(indexOf(keptDoor())).get();
    EXPECT_TRUE(sold->doorPanel->isVisible());
    EXPECT_TRUE(sold->housePanel->isVisible());
    EXPECT_TRUE(kept->housePanel->isVisible());
    EXPECT_GT(sold->doorPanel->getPositionY(), kept->doorPanel->getPositionY());
    EXPECT_TRUE(board->optionBox->isVisible());
    EXPECT_FLOAT_EQ(board->optionBox->getPositionY(), kept->doorPanel->getPositionY() - BangHuyCua::kRowSpacing);
    engine::ui::Button* release = scene()->houseButtons->buttons.at(indexOf(soldDoor())).get();
    ASSERT_TRUE(release->isTouchEnabled());
    if (!oneDie()) {
        EXPECT_FALSE(scene()->houseButtons->buttons.at(1)->isTouchEnabled()) << "a door without bets";
        EXPECT_FALSE(board->doorPanels.at(1)->doorPanel->isVisible());
    }

    ASSERT_TRUE(engine::testing::tapWidget(release));
    pump();
    EXPECT_EQ(scene()->GetDealerIDBySlot(soldDoor()), "");
    EXPECT_TRUE(sold->onSalePanel->isVisible());
    EXPECT_FALSE(sold->takeButton->isTouchEnabled()) << "the house cannot take its own door";
    EXPECT_FALSE(release->isTouchEnabled());
    if (oneDie()) {
        EXPECT_FALSE(kept->doorPanel->isVisible()) << "the house sells one row at most";
        EXPECT_FALSE(scene()->houseButtons->buttons.at(indexOf(keptDoor()))->isTouchEnabled());
    }
    sold->MuaCaiInSlot(soldDoor());
    pump();
    EXPECT_EQ(banner(), "Nhà cái không được nhận cửa đã hủy.");

    sendDoor(*player, P::GET_DEALER_SLOT, soldDoor());
    EXPECT_TRUE(sold->takenPanel->isVisible());
    // "Người Chơi" is cut to its first eight bytes, "Người".
    EXPECT_EQ(sold->takenNotice->getString(), "Người.. đã nhận");
    EXPECT_EQ(sold->takenAmount->getString(), "10N");

    // The sold door's bet wins; the buyer, not the house, pays it.
    playToState(*me, S::SETTLEMENT);
    EXPECT_EQ(scene()->roundGain(), 20000);
    playToState(*me, S::RESULT_SHOWN);
    EXPECT_FALSE(board->boardPanel->isVisible());
}

// The sale's countdown follows the server clock from the sale's start and never goes below 0.
TEST_P(HouseFlowTest, TheSalesCountdownRunsOnTheServerClock) {
    asTheHouse();
    betAndOpenTheSale();
    engine::ui::Text* seconds = scene()->doorSaleTimer->secondsText;
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->getString(), "10");
    advance(3000);
    engine::testing::runFrames(1, 0.f);
    EXPECT_EQ(seconds->getString(), "7");
    // The ring runs on the frames' time from what its first frame found elapsed (none here:
    // the zone's three seconds passed without frames).
    engine::testing::runFrames(30, 0.1f);
    EXPECT_NEAR(scene()->doorSaleTimer->ring->getPercentage(), 70.f, 0.5f);
    // Past the window (the zone's sale has not moved on here) the label stays at 0.
    scene()->round().enterPhase(scene()->round().phase(), scene()->round().phaseStartedAt() - 20000);
    engine::testing::runFrames(1, 0.f);
    EXPECT_EQ(seconds->getString(), "0");
}

// A table entered during the sale shows the doors as they stand and the seconds still left.
TEST_P(HouseFlowTest, ALateComerSeesTheSaleAsItStands) {
    Player& house = login(kRich);
    guest = &login(kGuest);
    ASSERT_TRUE(join(house, table));
    ASSERT_TRUE(join(*guest, table));
    sendToTable(house, P::REGISTER_DEALER);
    advanceToState(house, S::BETTING);
    bet(*guest, 1, 10000, soldDoor());
    advanceToState(house, S::DOOR_SALE);
    sendDoor(house, P::RELEASE_DEALER_SLOT, soldDoor());
    advance(4000);

    me = &enterAs(kPlayer);
    ASSERT_EQ(scene()->round().phase(), S::DOOR_SALE);
    HuyCua* sold = scene()->doorSale->doorPanels.at(indexOf(soldDoor())).get();
    EXPECT_TRUE(scene()->doorSale->boardPanel->isVisible());
    EXPECT_TRUE(sold->onSalePanel->isVisible());
    EXPECT_EQ(scene()->doorSaleTimer->secondsText->getString(), "6");
}

TEST_P(HouseFlowTest, APlayerTakesADoorFromTheBoard) {
    me = &enterAs(kPlayer);
    Player& house = login(kRich);
    guest = &login(kGuest);
    ASSERT_TRUE(join(house, table));
    ASSERT_TRUE(join(*guest, table));
    sendToTable(house, P::REGISTER_DEALER);
    pump();
    ASSERT_TRUE(zone->setNextRoll(table, oneDie() ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{3, 3, 1}));
    playToState(*me, S::BETTING);
    bet(*guest, 1, 10000, soldDoor());
    pump();
    playToState(*me, S::DOOR_SALE);

    // Every door is still the house's: nothing to show a player, no option.
    BangHuyCua* board = scene()->doorSale.get();
    for (std::size_t n = oneDie() ? 0 : 1; n < board->doorPanels.size(); ++n)
        EXPECT_FALSE(board->doorPanels[n]->doorPanel->isVisible()) << n;
    EXPECT_FALSE(board->optionBox->isVisible());
    EXPECT_FALSE(scene()->houseButtons->rowPanel->isVisible());

    sendDoor(house, P::RELEASE_DEALER_SLOT, soldDoor());
    HuyCua* sold = board->doorPanels.at(indexOf(soldDoor())).get();
    ASSERT_TRUE(sold->onSalePanel->isVisible());
    ASSERT_TRUE(sold->takeButton->isTouchEnabled());
    ASSERT_TRUE(engine::testing::tapWidget(sold->takeButton));
    pump();
    EXPECT_EQ(scene()->GetDealerIDBySlot(soldDoor()), idOf(kPlayer));
    EXPECT_TRUE(sold->takenPanel->isVisible());

    // The guest's bet wins (two dice of door 3, or the top row) and the buyer pays it.
    playToState(*me, S::SETTLEMENT);
    EXPECT_EQ(scene()->roundGain(), oneDie() ? -10000 : -20000);
    playToState(*me, S::RESULT_SHOWN);
    EXPECT_EQ(scene()->balance(), 1500000.0 + (oneDie() ? -10000 : -20000));
}

TEST_P(HouseFlowTest, QuittingDuringTheRoundWaitsForItsEnd) {
    asTheHouse();
    playToState(*me, S::BETTING);

    // "No" only closes the question.
    scene()->BoCai();
    pump();
    EXPECT_EQ(boxText(), "Bạn sẽ đứng lên khỏi vị trí nhà cái từ ván sau");
    scene()->OnButtonNoBoCai(nullptr);
    pump();
    EXPECT_FALSE(scene()->quitHousePending());
    EXPECT_EQ(boxText(), "<closed>");

    scene()->BoCai();
    pump();
    scene()->OnButtonYesBoCai(nullptr);
    pump();
    EXPECT_TRUE(scene()->quitHousePending());
    EXPECT_EQ(banner(), "Bạn sẽ bỏ cái sau ván này.");
    engine::ui::Button* quit = scene()->houseSeat->quitHouseButton;
    EXPECT_FALSE(quit->isTouchEnabled());
    EXPECT_EQ(quit->getColor(), engine::Color3B::GRAY);
    EXPECT_FALSE(scene()->standUpButtonEnabled()) << "the left menu's stand-up button is greyed";

    playToState(*me, S::RESULT_SHOWN);
    EXPECT_EQ(scene()->GetDealerID(), idOf(kRich)) << "nothing is sent before the round's end";
    playToState(*me, S::WAIT_NEXT_ROUND);
    pump();
    EXPECT_EQ(scene()->GetDealerID(), "");
    EXPECT_FALSE(scene()->quitHousePending());
    EXPECT_FALSE(scene()->IsDealer());
    EXPECT_FALSE(scene()->houseSeat->occupied);
    EXPECT_TRUE(quit->isTouchEnabled());
    EXPECT_EQ(quit->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(scene()->standUpButtonEnabled());
    EXPECT_FALSE(scene()->statusBetsButton->isVisible());
}

TEST_P(HouseFlowTest, QuittingBeforeTheFirstRoundIsAtOnce) {
    asTheHouse();
    scene()->BoCai();
    pump();
    EXPECT_EQ(boxText(), "<closed>");
    EXPECT_EQ(scene()->GetDealerID(), "");
    EXPECT_FALSE(scene()->IsDealer());
}

TEST_P(HouseFlowTest, AHouseHandedToAnotherPlayerLeavesTheSeatAndTheControls) {
    asTheHouse();
    playToState(*me, S::BETTING);
    ASSERT_TRUE(scene()->userIsHouse());
    ASSERT_TRUE(zone->setRoomVariables(
        table, {boost::make_shared<sfs::RoomVariable>(P::RoomVar::DEALER_ID.name, idOf(kGuest))}));
    pump();
    EXPECT_FALSE(scene()->IsDealer());
    EXPECT_FALSE(scene()->userIsHouse());
    EXPECT_EQ(scene()->seat(), TableScene::kSeatNone);
    EXPECT_FALSE(scene()->houseSeat->occupied);
    EXPECT_FALSE(scene()->houseSeat->quitHouseButton->isVisible());
    EXPECT_TRUE(scene()->chipBarPanel->isVisible());
}

TEST_P(HouseFlowTest, AHouseLetGoAfterItsRoundsIsTold) {
    timings.maxHouseRounds = 1;
    restartTables();
    table = tableOf(1000, GetParam());
    asTheHouse();
    playToState(*me, S::WAIT_NEXT_ROUND);
    pump();
    EXPECT_EQ(banner(), "Bạn bị kích khỏi nhà cái vì quá lượt.");
    EXPECT_FALSE(scene()->userIsHouse());
    EXPECT_FALSE(scene()->houseSeat->occupied);
}

TEST_P(HouseFlowTest, ATooPoorRegistrationIsAnnouncedAndExplained) {
    enterAs(kPoor);
    scene()->RegisterDealer();
    pump();
    EXPECT_EQ(banner(), "Bạn không đủ tiền để làm cái.");
    EXPECT_EQ(boxText(), "Bạn cần ít nhất 1.000.000 Xu để làm cái.");
    EXPECT_FALSE(scene()->IsDealer()) << "no house at the table";
}

TEST_P(HouseFlowTest, TheHousesDoorTotalsOpenInTheirPanel) {
    asTheHouse();
    betAndOpenTheSale();
    sendDoor(*me, P::RELEASE_DEALER_SLOT, soldDoor());
    sendDoor(*player, P::GET_DEALER_SLOT, soldDoor());

    ASSERT_TRUE(engine::testing::tapWidget(scene()->statusBetsButton));
    pump();
    IngameCanTien_Layer* panel = IngameCanTien_Layer::existingInstance();
    ASSERT_TRUE(panel && panel->getIsInit());
    const auto& rows = panel->listView->getItems();
    ASSERT_EQ(rows.size(), oneDie() ? 8u : 6u);
    auto amounts = [&](std::int32_t door) {
        engine::ui::Widget* row = rows.at(static_cast<std::size_t>(door - 1));
        return dynamic_cast<engine::ui::Text*>(row->getChildByName("XuNhaCai"))->getString() + " / " +
               dynamic_cast<engine::ui::Text*>(row->getChildByName("XuBanker"))->getString();
    };
    EXPECT_EQ(amounts(soldDoor()), "0 Xu / 10000 Xu");
    EXPECT_EQ(amounts(keptDoor()), "20000 Xu / 0 Xu");
}

TEST_P(HouseFlowTest, TheHousesOptionIsSentOnlyByTheHouse) {
    GlobalSetting::getInstance()->setIsBoHuyCuocEnable(false);
    me = &enterAs(kPlayer);
    BangHuyCua* board = scene()->doorSale.get();
    me->events.Clear();
    board->onCheckBoxSelect(board->optionBox, static_cast<int>(engine::ui::CheckBox::EventType::SELECTED));
    pump();
    EXPECT_TRUE(GlobalSetting::getInstance()->isBoHuyCuocEnable());
    EXPECT_TRUE(me->events.Replies(P::SET_OPTION_RESPONSE).empty()) << "nothing was sent";

    scene()->RegisterDealer();
    pump();
    board->onCheckBoxSelect(board->optionBox, static_cast<int>(engine::ui::CheckBox::EventType::SELECTED));
    pump();
    EXPECT_EQ(me->events.Replies(P::SET_OPTION_RESPONSE).size(), 1u);
    EXPECT_EQ(banner(), "Người chơi không thể hủy cược ở bàn của bạn.");
    GlobalSetting::getInstance()->setIsBoHuyCuocEnable(false);
}

INSTANTIATE_TEST_SUITE_P(BothModes, HouseFlowTest,
                         ::testing::Values(sim::GameplaySettings::kThreeDice, sim::GameplaySettings::kOneDie));

}  // namespace
