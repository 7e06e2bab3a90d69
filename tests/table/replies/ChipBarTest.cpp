// The chip bar's two figures (the balance and the amount being bet) against what the game server
// keeps: the floating result's end, the server's payout, balance changes during a round and
// figures far outside the real range.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BetFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Text.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "sfs/SFSObject.h"
#include "sfs/UserVariable.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "util/GUtils.h"

namespace bets_test {
namespace {

namespace P = TableProtocol;
using engine::testing::stepTime;

std::string coins(long long amount) { return GUtils::ConvertMoneyToFormatString(amount); }

class ChipBarTest : public BetTableTest {
protected:
    std::string balanceShown() const { return scene()->balanceText->getString(); }
    std::string bettingShown() const { return scene()->bettingText->getString(); }

    void serverBalance(double balance) {
        server_->Server().SetUserVariables(table_test::kMe,
                                           {boost::make_shared<sfs::UserVariable>("balance", balance)});
        sync();
    }
    void gain(std::int32_t amount) {
        auto data = sfs::SFSObject::NewInstance();
        data->PutInt(myName(), amount);
        reply(P::MONEY_GAIN, 0, data);
    }
    // From the closed betting to the settlement, with a roll that no bet of these tests needs.
    void toSettlement(std::int32_t myGain) {
        for (int state : {6, 7, 8}) publishState(state);
        publishState(9, 0, {boost::make_shared<sfs::RoomVariable>("rollDice", table_test::intArray({1, 1, 1}))});
        gain(myGain);
        publishState(P::State::SETTLEMENT);
    }
};

// The server pays at the result panel; when that comes before the floating result has reached
// the chip bar, the float's end must not add the paid gain a second time.
TEST_F(ChipBarTest, APlayersResultPaidBeforeItsFloatEndsIsCountedOnce) {
    enterBetting(0, 100, 50000, 50000);
    scene()->MakeBet(1000, 2, 0);
    stepTime(0.2);
    ASSERT_EQ(bettingShown(), coins(1000));
    ASSERT_EQ(balanceShown(), coins(49000));

    toSettlement(2000);
    stepTime(2.0);  // the float is on its way to the amount being bet
    serverBalance(52000);
    publishState(P::State::RESULT_SHOWN);
    EXPECT_EQ(balanceShown(), coins(52000));
    EXPECT_EQ(bettingShown(), coins(0));
    stepTime(3.0);
    EXPECT_EQ(balanceShown(), coins(52000));
    EXPECT_EQ(bettingShown(), coins(0));

    // The next round's bet is what the bar shows, whatever the last float had in hand.
    for (int state : {12, 2, 3, 4}) publishState(state);
    publishState(P::State::BETTING);
    scene()->MakeBet(1000, 3, 0);
    stepTime(4.0);
    EXPECT_EQ(bettingShown(), coins(1000));
    EXPECT_EQ(balanceShown(), coins(51000));
}

TEST_F(ChipBarTest, TheHousesResultPaidBeforeItsFloatEndsIsCountedOnce) {
    enterTable(0, P::State::BETTING_OPENS, nowMs(), 5000000,
               {boost::make_shared<sfs::RoomVariable>("dealerId", myName())});
    publishState(P::State::NEW_ROUND);
    ASSERT_TRUE(scene()->userIsHouse());
    publishState(P::State::BETTING);
    toSettlement(-1000);
    stepTime(2.0);
    serverBalance(4999000);
    publishState(P::State::RESULT_SHOWN);
    stepTime(3.0);
    EXPECT_EQ(balanceShown(), coins(4999000));
    EXPECT_EQ(bettingShown(), coins(0));
}

// Without an early payout the float's end shows the result as the Part has it, and a door
// holder's loss larger than the stakes never counts the amount being bet below zero.
TEST_F(ChipBarTest, TheFloatsEndShowsTheResultAndTheCountStaysWholeAndAboveZero) {
    enterBetting(0, 100, 50000, 50000);
    scene()->MakeBet(1000, 2, 0);
    stepTime(0.2);
    toSettlement(-5000);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        stepTime(1.0 / 60);
        seen.push_back(bettingShown());
    }
    for (const std::string& text : seen) EXPECT_NE(text.substr(0, 1), "-") << text;
    EXPECT_EQ(balanceShown(), coins(45000));
    EXPECT_EQ(bettingShown(), coins(0));

    serverBalance(45000);
    publishState(P::State::RESULT_SHOWN);
    EXPECT_EQ(balanceShown(), coins(45000));
}

TEST_F(ChipBarTest, ABalanceChangeDuringBettingShowsAtOnceWithTheStakesStillOut) {
    enterBetting(0, 100, 50000, 50000);
    scene()->MakeBet(1000, 2, 0);
    stepTime(0.2);
    serverBalance(80000);  // a top-up at the table
    EXPECT_EQ(balanceShown(), coins(79000));
    EXPECT_EQ(bettingShown(), coins(1000));
}

TEST_F(ChipBarTest, FiguresBeyondTheRangeSaturateAndNoNumberIsNeverTaken) {
    enterBetting(0, 100, 50000, 50000);
    UserInfo* info = UserModel::Instance()->getUserInfo();
    ASSERT_NE(info, nullptr);
    info->userId = table_test::kMe;

    serverBalance(3e9);
    EXPECT_EQ(balanceShown(), coins(3000000000LL)) << "above 2^31 the balance stays positive";
    EXPECT_EQ(info->coin, std::numeric_limits<std::int32_t>::max());

    serverBalance(1e19);
    EXPECT_EQ(balanceShown(), coins(std::numeric_limits<std::int64_t>::max()));

    serverBalance(60000);
    for (double garbage : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        serverBalance(garbage);
        EXPECT_EQ(scene()->balance(), 60000) << garbage;
        EXPECT_EQ(balanceShown(), coins(60000)) << garbage;
        EXPECT_EQ(info->coin, 60000) << garbage;
    }
    info->userId = 0;
}

}  // namespace
}  // namespace bets_test
