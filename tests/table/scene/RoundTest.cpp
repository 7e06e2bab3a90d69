/*
 * Plays rounds against a test server and checks what the table shows in each phase. A test enters
 * the table in a given state, publishes further states, sometimes with dice or statistics, and
 * moves the clock with stepTime so that animations, queued bets and cooldowns advance. Checks made
 * right after publishState cover what must change at once; those after a step cover what takes
 * time. Requests are counted on the server only after WaitIdle, when it has worked off what was
 * sent.
 */
#include <boost/make_shared.hpp>

#include "TableFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/GameplayConfig.h"
#include "sfs/LoginRequest.h"
#include "sfs/SmartFox.h"
#include "sfs/UserVariable.h"
#include "table/TableScene.h"
#include "table/widgets/DiaLac.h"
#include "table/widgets/Last100RoundHistory.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/RoomAnnoun.h"

namespace table_test {
namespace {

using engine::testing::stepTime;

// The dice travel as a room variable, one face from 1 to 6 per die, so the length of the list
// follows the mode: three faces or one.
boost::shared_ptr<sfs::RoomVariable> roll(const std::vector<std::int32_t>& faces) {
    return boost::make_shared<sfs::RoomVariable>("rollDice", intArray(faces));
}

// One count per face, with face 1 first; the strip on the table shows them in another order.
boost::shared_ptr<sfs::RoomVariable> last100(const std::vector<std::int32_t>& counts) {
    return boost::make_shared<sfs::RoomVariable>("last100RoundResults", intArray(counts));
}

// Gives an empty text when the announcement or its label is not there, so a comparison fails with
// a readable message instead of a crash.
std::string matchText(TableScene* table) {
    return table->matchAnnoun && table->matchAnnoun->text ? table->matchAnnoun->text->getString() : "";
}

// The phases run in order in one test because each builds on the last: the bet placed in state 5
// is what state 9 lights up and state 12 clears.
TEST_F(TableTest, AWholeRoundAsTheClientSeesIt) {
    enterTable(0, 12, kEpochMs, 100000, {last100({1, 2, 3, 4, 5, 6})});
    TableScene* table = scene();
    DiaLac* bowl = table->bowl;

    publishState(2);
    EXPECT_EQ(matchText(table), "Không ai làm nhà cái");

    publishState(3);
    EXPECT_EQ(matchText(table), "Lắc xúc xắc");
    stepTime(0.3 + 0.5 + 0.75 + 0.1);  // lid fades in, slides on, the bowl grows
    EXPECT_EQ(bowl->state, BOWL_SHAKING);
    EXPECT_FLOAT_EQ(bowl->bowl->getScale(), 2.f);

    // The bowl starts to shrink at once but counts as closed only when the animation is over,
    // hence one check before the step and one after it.
    publishState(4);
    EXPECT_EQ(matchText(table), "Xin mời đặt cược");
    EXPECT_EQ(bowl->state, BOWL_SCALING_DOWN);
    stepTime(0.8);
    EXPECT_EQ(bowl->state, BOWL_CLOSED);

    publishState(5);
    stepTime(1.0);
    EXPECT_EQ(textAt("LayerTimer/Text"), "24");
    // The bet is queued first, so the door's cash is read only after a short step that lets it go
    // out and come back.
    table->MakeBet(1000, 2, 0);
    stepTime(0.2);
    EXPECT_DOUBLE_EQ(table->round().doors()[2]->playerCash(), 1000);

    // None of the phases between betting and the reveal may open the bowl.
    for (int state : {6, 7, 8}) publishState(state);
    EXPECT_EQ(bowl->state, BOWL_CLOSED);

    // Faces 2, 2, 5: door 2 lights with "x2", door 5 lights without a multiplier as it came once,
    // door 1 stays dark. Only the fifth count differs from those sent on entry, 6 instead of 5, so
    // slot 2 shows whether the strip was refreshed.
    publishState(9, 0, {roll({2, 2, 5}), last100({1, 2, 3, 4, 6, 6})});
    EXPECT_EQ(matchText(table), "Mở bát");
    EXPECT_TRUE(table->round().doors()[2]->effect);
    EXPECT_EQ(table->round().doors()[2]->multiplierText->getString(), "x2");
    EXPECT_TRUE(table->round().doors()[2]->multiplierText->isVisible());
    EXPECT_TRUE(table->round().doors()[5]->effect);
    EXPECT_FALSE(table->round().doors()[5]->multiplierText->isVisible());
    EXPECT_FALSE(table->round().doors()[1]->effect);
    EXPECT_FALSE(table->round().doors()[1]->button->isTouchEnabled());
    // Slots in the strip's counter order: slot 0 shows the sixth count, slot 2 the fifth.
    EXPECT_EQ(table->lastRounds->slots[0].counter->getString(), "6");
    EXPECT_EQ(table->lastRounds->slots[2].counter->getString(), "6");
    EXPECT_EQ(table->lastRounds->slots[1].counter->getString(), "1");
    // Face minus one, and a face rolled twice is listed once: 2, 2, 5 gives 1 and 4.
    EXPECT_EQ(table->lastRounds->highlighted, (std::vector<int>{1, 4}));
    stepTime(0.5 + 0.5 + 1.25 + 0.5 + 0.1);
    EXPECT_EQ(bowl->state, BOWL_OPEN);
    EXPECT_FALSE(bowl->lid->isVisible());
    EXPECT_TRUE(bowl->dice->isVisible());

    publishState(10);
    EXPECT_EQ(matchText(table), "Tính tiền");
    publishState(11);
    // The new wait clears the lights, the stakes and the highlights, but the bowl stays open with
    // the last result.
    publishState(12);
    EXPECT_EQ(matchText(table), "Vui lòng đợi ván mới");
    EXPECT_FALSE(table->round().doors()[2]->effect);
    EXPECT_DOUBLE_EQ(table->round().doors()[2]->playerCash(), 0);
    EXPECT_TRUE(table->lastRounds->highlighted.empty());
    EXPECT_EQ(bowl->state, BOWL_OPEN);
}

TEST_F(TableTest, TheOneDieBoardLightsItsRowWithTheFace) {
    enterTable(1, 8);
    TableScene* table = scene();
    // The multiplier is a global setting shared by all tests. It is put back right after the
    // publish, before the first ASSERT, since a failed one would return early and leave 5 behind
    // for later tests.
    const float oneBetWin = GameplayConfig::ONE_BET_WIN;
    GameplayConfig::ONE_BET_WIN = 5.f;
    publishState(9, 0, {roll({5})});
    GameplayConfig::ONE_BET_WIN = oneBetWin;
    EXPECT_TRUE(table->round().doors()[5]->effect);
    ASSERT_NE(table->round().doors()[5]->multiplierText, nullptr);
    EXPECT_TRUE(table->round().doors()[5]->multiplierText->isVisible());
    EXPECT_EQ(table->round().doors()[5]->multiplierText->getString(), "x5") << "the face's door shows its multiplier";
    EXPECT_TRUE(table->round().doors()[8]->effect) << "the bottom row wins on 4 to 6";
    EXPECT_TRUE(!table->round().doors()[8]->multiplierText || !table->round().doors()[8]->multiplierText->isVisible());
    EXPECT_FALSE(table->round().doors()[7]->effect);
    EXPECT_EQ(table->round().doors()[7]->multiplierText, nullptr);
    EXPECT_EQ(table->lastRounds->highlighted, (std::vector<int>{4}));
}

// The steps of 0.1 and 0.2 seconds cut each animation short. The final 5 seconds are long enough
// for any leftover callback to fire, so the bowl's state, scale and running actions show whether
// one survived.
TEST_F(TableTest, PhasesFasterThanTheAnimationsLeaveNoStaleChain) {
    enterTable(0, 2);
    TableScene* table = scene();
    DiaLac* bowl = table->bowl;
    // Each phase arrives before the animation of the one before it ends.
    publishState(3);
    stepTime(0.1);
    publishState(4);
    stepTime(0.1);
    publishState(9, 0, {roll({1, 3, 6})});
    stepTime(0.1);
    publishState(12);
    stepTime(0.1);
    publishState(3);
    stepTime(0.2);
    publishState(4);
    stepTime(5.0);
    EXPECT_EQ(bowl->state, BOWL_CLOSED) << "an old chain's end overrode the latest phase";
    EXPECT_EQ(bowl->bowl->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(bowl->lid->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(bowl->bowl->getScale(), 1.f);
}

// At the check the first text would be 2.4 seconds old and the second is 0.5. Full opacity shows
// that no fade was carried over, and the last step shows that the new text still ends by itself.
TEST_F(TableTest, ANewRoundTextIsNotHiddenByTheFadeOfTheOneBefore) {
    enterTable(0, 2);
    TableScene* table = scene();
    publishState(3);
    stepTime(1.9);  // the first text is about to fade
    publishState(4);
    stepTime(0.5);  // past the first text's end
    EXPECT_TRUE(table->matchAnnoun->isActive());
    EXPECT_EQ(matchText(table), "Xin mời đặt cược");
    EXPECT_EQ(table->matchAnnoun->background->getOpacity(), 255);
    stepTime(2.0);
    EXPECT_FALSE(table->matchAnnoun->isActive());
}

TEST_F(TableTest, ANewRoundDropsTheQueuedBets) {
    enterTable(0, 4);
    publishState(5);
    TableScene* table = scene();
    for (int i = 0; i < 5; ++i) table->MakeBet(1000, 1 + i, 0);
    // MakeBet only queues; without a step in between, all five are still waiting when the new
    // round starts.
    EXPECT_EQ(table->betPlacement().queued().size(), 5u);
    publishState(3);
    EXPECT_TRUE(table->betPlacement().queued().empty());
    // A full second would be enough to send all five, so an empty server list means they were
    // dropped and not merely late.
    stepTime(1.0);
    ASSERT_TRUE(server_->WaitIdle());
    EXPECT_TRUE(server_->ExtensionRequests("bet").empty());
}

TEST_F(TableTest, QueuedBetsLeaveOneEveryTenthOfASecond) {
    enterTable(0, 4);
    publishState(5);
    TableScene* table = scene();
    // The doors run 1 to 6 and then 1 to 4 again.
    for (int i = 0; i < 10; ++i) table->MakeBet(1000, 1 + i % 6, 0);
    stepTime(0.5);
    ASSERT_TRUE(server_->WaitIdle());
    const auto early = server_->ExtensionRequests("bet").size();
    // Half a second holds five sends, or four when the last falls just beyond the final frame.
    // After 1.2 seconds in total all ten must be out.
    EXPECT_GE(early, 4u);
    EXPECT_LE(early, 5u);
    stepTime(0.7);
    ASSERT_TRUE(server_->WaitIdle());
    EXPECT_EQ(server_->ExtensionRequests("bet").size(), 10u);
}

TEST_F(TableTest, TheDoubleBetCooldownHoldsThroughABet) {
    enterTable(0, 4);
    publishState(5);
    TableScene* table = scene();
    table->MakeBet(1000, 1, 0);
    stepTime(0.2);  // the bet went out: there is something to double
    ASSERT_TRUE(table->btnCuocGapDoi->isTouchEnabled());
    ASSERT_TRUE(tap("Btn_CuocGapDoi"));
    EXPECT_FALSE(table->btnCuocGapDoi->isTouchEnabled());
    // A bet going out refreshes the buttons, which must not end the cooldown early. It is still on
    // 0.5 seconds after the tap and over by 1.1.
    stepTime(0.5);  // the doubled bet went out and refreshed the buttons
    EXPECT_FALSE(table->btnCuocGapDoi->isTouchEnabled());
    stepTime(0.6);
    EXPECT_TRUE(table->btnCuocGapDoi->isTouchEnabled());
}

TEST_F(TableTest, ABettingPhaseAfterARoundWithoutItsWaitStartsTheRingFull) {
    enterTable(0, 4);
    TableScene* table = scene();
    publishState(5);
    stepTime(10.0);
    EXPECT_GT(table->round().ringElapsed(), 9.f);
    // The server skips the wait phase and starts the next round.
    publishState(2);
    // The ring had run for more than 9 seconds, so a value below 0.5 is possible only if this
    // phase restarted it.
    publishState(5);
    stepTime(0.1);
    EXPECT_LT(table->round().ringElapsed(), 0.5f);
}

TEST_F(TableTest, StatisticsAllZeroAfterTheWaitAnnounceANewShaker) {
    enterTable(0, 11, kEpochMs, 100000, {last100({0, 0, 0, 0, 0, 0})});
    publishState(12);
    // Entering the wait also sets a text of its own, so the announcement is read after a short
    // step.
    stepTime(0.6);
    EXPECT_EQ(matchText(scene()), "Đổi người lắc xúc xắc");
}

TEST_F(TableTest, ABalanceBelowTheMinimumBetIsWarnedAtTheWait) {
    enterTable(0, 11, kEpochMs, 500);
    publishState(12);
    EXPECT_TRUE(onScreen("Bạn sẽ bị mời khỏi ván này do không đủ tiền vào bàn."));
}

TEST_F(TableTest, DoorTapsAreRefusedOutsideBettingAndWithoutAChip) {
    enterTable(0, 4);
    ASSERT_TRUE(tap("XiNgau_Nai"));
    EXPECT_TRUE(onScreen("Chưa tới lượt đặt cược."));
    publishState(5);
    // Cleared by hand so that the next tap is refused for want of a chip, whatever was selected on
    // entry.
    scene()->chipSelection().clear();
    ASSERT_TRUE(tap("XiNgau_Nai"));
    EXPECT_TRUE(onScreen("Vui lòng chọn mệnh giá tiền."));
    ASSERT_TRUE(tap("Chip1"));
    ASSERT_TRUE(tap("Dat_Bau_Ga"));
    // A tap on a pair queues one bet, yet the full 1000 shows on both doors, 2 and 3; it is not
    // split between them.
    ASSERT_EQ(scene()->betPlacement().queued().size(), 1u);
    EXPECT_DOUBLE_EQ(scene()->round().doors()[2]->cashTemp(), 1000);
    EXPECT_DOUBLE_EQ(scene()->round().doors()[3]->cashTemp(), 1000);
}

}  // namespace
}  // namespace table_test

namespace table_test {
namespace {

// The house's name is cut to 10 bytes, never inside a character: "Đặng Văn" would be cut in the
// middle of "ă".
TEST_F(TableTest, TheHouseNameIsCutWithoutSplittingACharacter) {
    // In UTF-8 "Đặng " takes 8 bytes and "V" the 9th, while "ă" needs bytes 10 and 11. It does not
    // fit in 10, so the name ends after 9 bytes as "Đặng V".
    enterTable(0, 12);
    auto house = boost::make_shared<sfs::SmartFox>(false);
    house->Connect(kHost, kPort);
    // The second client is not driven by the scene, so its events have to be pumped here, both for
    // the connection and for the login.
    ASSERT_TRUE(waitUntil([&] {
        house->ProcessEvents();
        return house->IsConnected();
    }));
    house->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kOther), "token", "Tolvane"));
    ASSERT_TRUE(waitUntil([&] {
        house->ProcessEvents();
        return house->MySelf() != nullptr;
    }));
    // The name is set before the player joins, and sync comes before the publish, so that the
    // table already knows the player and the name when dealerId refers to them.
    server_->Server().SetUserVariables(kOther, {boost::make_shared<sfs::UserVariable>("displayname", "Đặng Văn Hùng")});
    server_->Server().JoinRoom(kOther, roomId_);
    sync();
    publishState(2, 0, {boost::make_shared<sfs::RoomVariable>("dealerId", std::to_string(kOther))});
    ASSERT_TRUE(scene()->matchAnnoun && scene()->matchAnnoun->text);
    EXPECT_EQ("Nhà cái là Đặng V", scene()->matchAnnoun->text->getString());
    house->Disconnect();
}

}  // namespace
}  // namespace table_test
