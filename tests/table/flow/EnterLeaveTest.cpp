/*
 * Checks how a player gets into a table and out of it, in both modes, by comparing what the zone
 * received with what the scene shows. Every test enters through the fixture and then moves virtual
 * time to the phase it needs. The zone's request log, turned into short lines, proves both that a
 * request was sent and that it was not sent too early or twice.
 */
#include <cmath>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/SceneIdDefine.h"
#include "model/SmartFoxConnection.h"
#include "sfs/Room.h"
#include "sfs/SmartFox.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/RoomAnnoun.h"

namespace table_flow {
namespace {

namespace S = TableProtocol::State;

// "zone join", "room sync_bets", "leave": what the zone received, as a line each.
std::vector<std::string> describe(const std::vector<sfs::RequestRecord>& records) {
    // Kinds other than extension and leave requests are dropped, so a test can compare the whole
    // list exactly. A negative room id means the request was addressed to the zone, so the join
    // reads "zone join" while a bet sync reads "room sync_bets".
    std::vector<std::string> lines;
    for (const auto& record : records) {
        const sfs::ClientMessage& m = record.message;
        switch (m.kind) {
            case sfs::ClientMessage::Kind::EXTENSION:
                lines.push_back((m.roomId < 0 ? "zone " : "room ") + m.command);
                break;
            case sfs::ClientMessage::Kind::LEAVE_ROOM:
                lines.push_back("leave");
                break;
            default:
                break;
        }
    }
    return lines;
}

int leaveRequests(const std::vector<sfs::RequestRecord>& records) {
    int count = 0;
    // The comparison yields 0 or 1, so the sum is the number of leave lines.
    for (const auto& line : describe(records)) count += line == "leave";
    return count;
}

std::string roomBannerText(TableScene* table) {
    RoomAnnoun* banner = table->roomBanner();
    // A missing banner or label gives an empty text, so the test fails on the comparison instead
    // of on a null pointer.
    return banner && banner->text ? banner->text->getString() : "";
}

// The parameter is the table mode handed to enterTable: 0 for three dice, 1 for one die.
class EnterTest : public TableFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(EnterTest, TheTableAsksForTheServerTimeThenTheBetsAndFollowsTheAnswer) {
    enterTable(GetParam());
    TableScene* table = scene();
    ASSERT_NE(table, nullptr);
    // A standing user takes any free seat once the bets are synced.
    EXPECT_EQ(describe(userRequests()),
              (std::vector<std::string>{"zone join", "room sync_timestamp", "room sync_bets",
                                        "room sit_down"}));
    // The zone's answer to the time request re-anchors the clock on the zone's time.
    EXPECT_TRUE(table->round().serverTimeKnown());
    EXPECT_EQ(table->round().timeZoneOffset(), 420);
    // Client and zone share one virtual clock, so after the answer they may differ by no more than
    // a millisecond.
    EXPECT_NEAR(table->getServerTimeStamp(), nowMs(), 1.0);
    // A fresh table idles with no statistics.
    EXPECT_EQ(table->round().phase(), S::IDLE);
    EXPECT_EQ(roomInts("last100RoundResults"), (std::vector<std::int32_t>(6, 0)));
    // Doors are addressed by their number, starting at 1, so the list is one longer than the door
    // count.
    EXPECT_EQ(static_cast<int>(table->round().doors().size()), table->mode().doorCount + 1);
    EXPECT_DOUBLE_EQ(table->balance(), static_cast<double>(kCoins));
}

TEST_P(EnterTest, LeavingWithoutBetsGoesAtOnceAndOnlyOnce) {
    enterTable(GetParam());
    advanceToState(S::BETTING);
    engine::testing::pressBack();
    ASSERT_TRUE(boxUp());
    ASSERT_TRUE(tapBoxYes());
    EXPECT_FALSE(boxUp()) << "a second Yes could send a second leave";
    // The box has closed, so there is no Yes left to tap, and the count below must stay at one.
    EXPECT_FALSE(tapBoxYes());
    advance(0.1);
    EXPECT_EQ(leaveRequests(userRequests()), 1);
    // The zone takes the user out; the table hands back to the lobby scene.
    advance(0.1);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(runningSceneId(), SceneIdDefine::HOME_SCENE->id);
    // The client may have no room left or already be in another one; it just mustn't still be at
    // this table.
    auto room = SmartFoxConnection::Instance()->client->LastJoinedRoom();
    EXPECT_TRUE(!room || room->Name() != tableName());
}

TEST_P(EnterTest, LeavingWithABetWaitsForTheEndOfTheRoundWhichSettlesIt) {
    enterTable(GetParam());
    // A roll that shows door 2 once: the bet on it wins at the factor of one die showing it.
    zone_->setNextRoll(tableName(), GetParam() ? std::vector<std::int32_t>{2}
                                               : std::vector<std::int32_t>{2, 4, 6});
    advanceToState(S::BETTING);
    TableScene* table = scene();
    // Read from the table instead of fixed here, so the expected gain follows whichever chip is
    // selected on entry.
    const int stake = table->chipSelection().value();
    ASSERT_GT(stake, 0);
    ASSERT_TRUE(engine::testing::tapWidget(table->round().doors()[2]->button));
    advance(0.5);
    EXPECT_DOUBLE_EQ(table->round().doors()[2]->playerCash(), stake) << "the zone took the bet";

    engine::testing::pressBack();
    ASSERT_TRUE(tapBoxYes());
    advance(0.1);
    EXPECT_EQ(roomBannerText(table), "Bạn sẽ được thoát khỏi phòng sau ván này");
    EXPECT_EQ(leaveRequests(userRequests()), 0);

    // The result is already paid here and the leave is still held back; it goes out with the next
    // phase.
    advanceToState(S::RESULT_SHOWN);
    EXPECT_EQ(leaveRequests(userRequests()), 0);
    const auto& settings = zone_->settings();
    // Three-dice winnings are picked by the number of hits, and door 2 is hit once by 2, 4, 6,
    // hence index 1. With a factor of 4, a stake of 1000 would gain 4000.
    const double factor = GetParam() ? settings.oneDieWinnings[0] : settings.threeDiceWinnings[1];
    const auto gain = static_cast<std::int64_t>(std::floor(stake * factor));
    EXPECT_EQ(zone_->coinsOf(kUserId), kCoins + gain);
    EXPECT_DOUBLE_EQ(table->balance(), static_cast<double>(kCoins + gain));

    advanceToState(S::WAIT_NEXT_ROUND);
    advance(0.1);
    EXPECT_EQ(leaveRequests(userRequests()), 1);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(runningSceneId(), SceneIdDefine::HOME_SCENE->id);
}

INSTANTIATE_TEST_SUITE_P(BothModes, EnterTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace table_flow
