/*
 * Opens a table through the fixture and checks what the scene asks the server for, what it builds,
 * how its chips are selected and how it is left. The control path is the same in nearly every
 * test: enterTable builds the room and the scene, taps, calls or server events act on it, and the
 * result is read from scene() or from the requests the local server recorded. The parameterised
 * tests run once in each mode, the plain ones in a single mode. Time moves only when a test steps
 * it, so a check straight after an action sees the state before any animation has advanced.
 */
#include <boost/make_shared.hpp>

#include "TableFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Button.h"
#include "model/SmartFoxConnection.h"
#include "sfs/SmartFox.h"
#include "table/InGameScene.h"
#include "table/InGameScene_1_XiNgau.h"
#include "table/TableScene.h"
#include "table/widgets/DiaLac.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/TienGiay.h"

namespace table_test {
namespace {

// The parameter is the mode handed to enterTable: 0 opens the three-dice scene, 1 the one-die
// scene.
class SetUpTest : public TableTest, public ::testing::WithParamInterface<int> {};

TEST_P(SetUpTest, EnteringAskForTheServerTimeThenTheRoomsBets) {
    enterTable(GetParam());
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(roomCommands(), (std::vector<std::string>{"sync_timestamp", "sync_bets"}));
    // The set-up's anchoring stands until the server answers or the phase changes.
    EXPECT_FALSE(scene()->round().serverTimeKnown());
}

TEST_P(SetUpTest, BuildsTheBoardAndBowlOfItsMode) {
    enterTable(GetParam());
    TableScene* table = scene();
    ASSERT_NE(table, nullptr);
    // Doors are addressed by their own number, from 1 to doorCount, so the vector is one longer
    // than the count and the loop below starts at 1.
    EXPECT_EQ(static_cast<int>(table->round().doors().size()), mode().doorCount + 1);
    for (int door = 1; door <= mode().doorCount; ++door) {
        EXPECT_EQ(table->round().doors()[door]->door1, door) << "door order of the layout";
    }
    ASSERT_NE(table->bowl, nullptr);
    EXPECT_EQ(static_cast<int>(table->bowl->diceImages.size()), mode().diceCount);
    EXPECT_EQ(static_cast<int>(table->chipStacks.size()), mode().chipStackCount);
    EXPECT_EQ(table->seat(), TableScene::kSeatNone);
    EXPECT_EQ(table->balance(), 100000);
    // The other mode's scene is not built.
    EXPECT_EQ(TableScene::current(GetParam() ? TableMode::ThreeDice() : TableMode::OneDie()), nullptr);
}

TEST_P(SetUpTest, SelectsTheFirstChipOfTheRoomsDenominations) {
    enterTable(GetParam());
    TableScene* table = scene();
    std::vector<int> values;
    for (const auto& chip : table->chips) values.push_back(chip->value);
    // The fixture's room has a minBet of 1000. That is the first chip, and the next four
    // denominations follow it in order.
    EXPECT_EQ(values, (std::vector<int>{1000, 2000, 5000, 10000, 20000}));
    EXPECT_TRUE(table->chipSelection().any());
    EXPECT_EQ(table->chipSelection().value(), 1000);
    // The scale is read after 0.6 s of engine time, when the growth of the selected chip has
    // finished at 1.3.
    engine::testing::stepTime(0.6);
    EXPECT_FLOAT_EQ(table->chips[0]->button->getScale(), 1.3f);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SetUpTest, ::testing::Values(0, 1));

TEST_F(TableTest, AMinimumBetThatIsNoDenominationLeavesNoChipToSelect) {
    // The extra variable is appended after the fixture's own minBet of 1000, so the room gets that
    // name twice and the test relies on the later value, 300, being the one in force.
    enterTable(0, 12, kEpochMs, 100000,
               {boost::make_shared<sfs::RoomVariable>("minBet", std::int32_t{300})});
    TableScene* table = scene();
    for (const auto& chip : table->chips) EXPECT_EQ(chip->value, -1);
    EXPECT_FALSE(table->chipSelection().any());
    // The tap must land for the next check to mean something: the chip was pressed and still
    // refused the selection because its value is -1.
    ASSERT_TRUE(tap("Chip0"));
    EXPECT_FALSE(table->chipSelection().any());

    // Even asked directly, a bet of no denomination is never queued.
    table->round().enterPhase(5, table->round().phaseStartedAt());
    // State 5 is the one in which the leaving test below places a real bet, so the refusal here
    // comes from the value -1 and not from the phase.
    table->MakeBet(-1, 1, 0);
    EXPECT_TRUE(table->betPlacement().queued().empty());
}

TEST_F(TableTest, TappingTheSelectedChipAgainDeselectsIt) {
    enterTable(0);
    TableScene* table = scene();
    // Entry has already selected the 1000 chip. The first tap moves the selection to the third
    // chip, 5000, and the second tap on that same chip clears it.
    ASSERT_TRUE(tap("Chip2"));
    EXPECT_EQ(table->chipSelection().value(), 5000);
    ASSERT_TRUE(tap("Chip2"));
    EXPECT_FALSE(table->chipSelection().any());
    engine::testing::stepTime(0.6);
    for (const auto& chip : table->chips) EXPECT_FLOAT_EQ(chip->button->getScale(), 1.f);
}

TEST_F(TableTest, YesOnTheExitQuestionClosesItAndLeavesOnce) {
    enterTable(0);
    engine::testing::pressBack();
    ASSERT_TRUE(boxUp());
    EXPECT_EQ(boxMessage(),
              "Bạn sẽ mất tiền cược nếu thoát khỏi bàn chơi. Bạn có muốn thoát ra không?");
    ASSERT_TRUE(tapBoxYes());
    // Half a second lets the box finish closing. The second press on Yes then finds no box and
    // returns false.
    engine::testing::stepTime(0.5);
    EXPECT_FALSE(boxUp());
    EXPECT_FALSE(tapBoxYes());
    // The server has to be idle before the count, or a leave request still on its way would be
    // missed.
    EXPECT_TRUE(server_->WaitIdle());
    EXPECT_EQ(server_->Requests(sfs::ClientMessage::Kind::LEAVE_ROOM).size(), 1u);
}

TEST_F(TableTest, LeavingWithABetWaitsForTheRoundsEnd) {
    // The table is entered in state 4 and moved to 5 by a server event, so betting opens the way
    // it does during play.
    enterTable(0, 4);
    publishState(5);
    TableScene* table = scene();
    table->MakeBet(1000, 3, 0);
    engine::testing::stepTime(0.2);  // the queued bet goes out
    ASSERT_TRUE(server_->WaitIdle());
    ASSERT_EQ(server_->ExtensionRequests("bet").size(), 1u);

    table->LeaveRoom();
    EXPECT_TRUE(onScreen("Bạn sẽ được thoát khỏi phòng sau ván này"));
    EXPECT_TRUE(table->leavePending());
    EXPECT_TRUE(server_->Requests(sfs::ClientMessage::Kind::LEAVE_ROOM).empty());

    // publishState returns only after the server is idle, so a leave sent in state 9 would already
    // be on record at the next check. The pending leave goes out at 12, once.
    publishState(9, 0, {boost::make_shared<sfs::RoomVariable>("rollDice", intArray({1, 2, 3}))});
    EXPECT_TRUE(server_->Requests(sfs::ClientMessage::Kind::LEAVE_ROOM).empty());
    publishState(12);
    EXPECT_TRUE(server_->WaitIdle());
    EXPECT_EQ(server_->Requests(sfs::ClientMessage::Kind::LEAVE_ROOM).size(), 1u);
    EXPECT_FALSE(table->leavePending());
}

TEST_F(TableTest, TheScenesOwnExitGoesToTheLobbyWithoutItsListeners) {
    enterTable(0);
    // The removal count runs on across tests, so it is compared with its value just before the
    // exit.
    const auto removals = SmartFoxConnection::listenerRemovals();
    server_->Server().LeaveRoom(kMe, roomId_);
    sync();
    EXPECT_GT(SmartFoxConnection::listenerRemovals(), removals);
    // Two frames of no duration let the scene change complete without moving the clock.
    engine::testing::runFrames(2, 0.f);
    EXPECT_EQ(InGameScene::GetScene(), nullptr);
}

TEST_F(TableTest, AReplacedSceneTakesItsListenersWithIt) {
    enterTable(1);
    const auto removals = SmartFoxConnection::listenerRemovals();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine::testing::runFrames(2, 0.f);
    EXPECT_EQ(InGameScene_1_XiNgau::GetScene(), nullptr);
    // Its own listeners only: nobody's listeners are removed wholesale.
    EXPECT_EQ(SmartFoxConnection::listenerRemovals(), removals);
    // Events that still come reach nobody.
    publishState(3);
    engine::testing::runFrames(2);
}

TEST_F(TableTest, WithoutAConnectionTheLoginSceneComesAfterTheSetUp) {
    // The connection is dropped before the scene opens. The table still goes through its set-up
    // and is gone within the three frames that follow.
    SmartFoxConnection::Disconnect();
    enterTable(0);
    engine::testing::runFrames(3, 0.f);
    EXPECT_EQ(InGameScene::GetScene(), nullptr);
    EXPECT_NE(runningSceneId(), 4);
}

}  // namespace
}  // namespace table_test
