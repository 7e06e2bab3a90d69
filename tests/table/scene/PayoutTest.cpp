#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/testing/FrameDriver.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/MoneyFlights.h"
#include "table/round/PayoutQueue.h"
#include "table/round/Settlement.h"
#include "table/widgets/TienBay.h"

namespace table_test {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 4 * 60;

// What a chip of the payout did, frame by frame.
struct Track {
    engine::RefPtr<TienBay> chip;
    engine::Vec2 from;
    int firstSeen = -1;
    int setOff = -1;                 // the first frame it was somewhere else than where it appeared
    int removed = -1;                // the first frame it was off the board
    std::vector<engine::Vec2> ends;  // each flight's end, in order
    engine::Vec2 last;               // where it was in the last frame it was on the board
};

float waitOf(int kind) {
    switch (kind) {
        case Settlement::kToOwner:
            return Settlement::kToOwnerDelay;
        case Settlement::kWinnings:
            return Settlement::kWinningsDelay;
        default:
            return Settlement::kBackDelay;
    }
}

// A full table paid: the players, the user, two doors bought by players and the rest the
// house's, single and pair stakes on every door. Every chip must set off when its kind's wait is
// over, however many frames its batch was started late; fly to whom its money goes (a lost stake
// to its door's buyer or the house, winnings paid by the same); winnings land on their door
// first; every flight ends where its receiver sits, and the chip leaves the board in that very
// frame; and every chip is gone when the payout is.
TEST_F(TableTest, EveryChipOfAPaidTableSetsOffOnTimeAndEndsWithWhomItsMoneyGoes) {
    const std::map<int, std::string> buyers = {{2, "p1"}, {5, "p3"}};
    std::vector<boost::shared_ptr<sfs::RoomVariable>> extra;
    extra.push_back(boost::make_shared<sfs::RoomVariable>("rollDice", intArray({1, 1, 2})));
    for (const auto& buyer : buyers) {
        extra.push_back(boost::make_shared<sfs::RoomVariable>(
            TableProtocol::doorOwnerVariable(buyer.first), buyer.second));
    }
    enterTable(0, TableProtocol::State::AWAIT_REVEAL, kEpochMs, 1e9, extra);
    TableScene* table = scene();
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> players = {"p0", "p1", "p2", "p3", "p4", table->myName()};
    for (const std::string& player : players) {
        for (int door = 1; door <= 6; ++door) {
            for (int i = 0; i < 3; ++i) {
                auto request = sfs::SFSObject::NewInstance();
                request->PutInt("id", door * 10 + i);
                request->PutInt("amount", 1000 * (1 + i));
                request->PutInt("pos1", door);
                request->PutInt("pos2", i == 2 ? door % 6 + 1 : 0);
                table->UpdateUIWhenAddBet(player, table->round().bets().newBet(request), true);
            }
        }
    }
    auto ownerOf = [&buyers](int door) {
        auto buyer = buyers.find(door);
        return buyer == buyers.end() ? std::string() : buyer->second;
    };

    table->ShowResultMatch();
    std::map<TienBay*, Track> tracks;
    for (int frame = 0; frame <= kFrames; ++frame) {
        for (engine::Node* child : table->chipArea()->getChildren()) {
            auto* chip = dynamic_cast<TienBay*>(child);
            if (!chip || chip->second < Settlement::kToOwner) continue;
            Track& track = tracks[chip];
            if (!track.chip) {
                track.chip = chip;
                track.from = chip->getPosition();
                track.firstSeen = frame;
            }
        }
        for (auto& entry : tracks) {
            Track& track = entry.second;
            TienBay* chip = track.chip.get();
            if (track.removed >= 0) continue;
            if (!chip->getParent()) {
                track.removed = frame;
                continue;
            }
            track.last = chip->getPosition();
            if (track.setOff < 0 && !(chip->getPosition() == track.from)) track.setOff = frame;
            if (track.ends.empty() || !(track.ends.back() == chip->targetPosition)) {
                track.ends.push_back(chip->targetPosition);
            }
        }
        engine::Director::getInstance()->step(kFrame);
    }

    std::map<int, int> kinds;
    MoneyFlights money(*table);
    for (const auto& entry : tracks) {
        const Track& track = entry.second;
        const TienBay& chip = *track.chip;
        // The chip keeps its flight as the table names it: whom it flies to first, then who pays.
        const int kind = chip.second;
        const int door = chip.first;
        const std::string& receiver = chip.sourceId;
        const std::string& payer = chip.targetId;
        SCOPED_TRACE("kind " + std::to_string(kind) + " door " + std::to_string(door) + " to '" +
                     receiver + "'");
        ++kinds[kind];
        EXPECT_LT(static_cast<float>(track.firstSeen) * kFrame, waitOf(kind))
            << "started after its wait";
        // A flight's first move is in the frame after its wait is over.
        const float setOffAt = static_cast<float>(track.setOff) * kFrame;
        EXPECT_NEAR(setOffAt, waitOf(kind) + kFrame, 1.5f * kFrame);
        ASSERT_GE(track.removed, 0) << "a chip stayed on the board";
        EXPECT_EQ(chip.getReferenceCount(), 1u) << "something still holds a chip the payout is done with";
        ASSERT_FALSE(track.ends.empty());
        const engine::Vec2 home = table->GetPlayerPossitionByID(receiver);
        EXPECT_NEAR(track.ends.back().x, home.x, 1e-3);
        EXPECT_NEAR(track.ends.back().y, home.y, 1e-3);
        // It leaves the board in the frame it comes home: no frame shows it lying there.
        EXPECT_GT(std::hypot(track.last.x - home.x, track.last.y - home.y), 1e-3f) << "stayed a frame at home";
        if (kind == Settlement::kToOwner) {
            EXPECT_EQ(receiver, ownerOf(door));
            EXPECT_EQ(track.ends.size(), 1u);
        } else {
            EXPECT_NE(std::find(players.begin(), players.end(), receiver), players.end());
        }
        if (kind == Settlement::kWinnings) {
            EXPECT_EQ(payer, ownerOf(door));
            const engine::Vec2 paid = table->GetPlayerPossitionByID(payer);
            EXPECT_NEAR(track.from.x, paid.x, 1e-3);
            EXPECT_NEAR(track.from.y, paid.y, 1e-3);
            ASSERT_EQ(track.ends.size(), 2u) << "winnings land on their door, then go on";
            const engine::Vec2 centre = money.doorPosition(door);
            const float spread = money.doorHeight(door) / 5.f;
            EXPECT_LE(std::fabs(track.ends[0].x - centre.x), spread + 1e-3f);
            EXPECT_LE(std::fabs(track.ends[0].y - centre.y), spread + 1e-3f);
        }
    }
    for (engine::Node* child : table->chipArea()->getChildren()) {
        EXPECT_EQ(dynamic_cast<PayoutQueue*>(child), nullptr) << "the payout outlived its chips";
    }
    // With 1, 1, 2 a stake on Nai wins twice, on Bau once; the rest lose.
    EXPECT_GT(kinds[Settlement::kToOwner], static_cast<int>(PayoutQueue::kPerFrame));
    EXPECT_GT(kinds[Settlement::kWinnings], static_cast<int>(PayoutQueue::kPerFrame));
    EXPECT_GT(kinds[Settlement::kBackToPlayer], 0);
}

int chipsOn(TableScene& table) {
    int count = 0;
    for (engine::Node* child : table.chipArea()->getChildren()) count += dynamic_cast<TienBay*>(child) ? 1 : 0;
    return count;
}

// A round paid while the chips of the one before are still in the air: those come home and
// leave the board all the same, and so do the new ones.
TEST_F(TableTest, ChipsOfAnEarlierPayoutStillInTheAirLeaveWhenANewOneStarts) {
    std::vector<boost::shared_ptr<sfs::RoomVariable>> extra;
    extra.push_back(boost::make_shared<sfs::RoomVariable>("rollDice", intArray({1, 1, 2})));
    enterTable(0, TableProtocol::State::AWAIT_REVEAL, kEpochMs, 1e9, extra);
    TableScene* table = scene();
    ASSERT_NE(table, nullptr);
    auto placeBets = [table] {
        for (const std::string player : {"p0", "p1", "p2"}) {
            for (int door = 1; door <= 6; ++door) {
                auto request = sfs::SFSObject::NewInstance();
                request->PutInt("id", door);
                request->PutInt("amount", 1000);
                request->PutInt("pos1", door);
                table->UpdateUIWhenAddBet(player, table->round().bets().newBet(request), true);
            }
        }
    };
    placeBets();
    table->ShowResultMatch();
    // Past its launches, before any chip is home.
    engine::testing::runFrames(20, kFrame);
    const int first = chipsOn(*table);
    ASSERT_GT(first, 0);
    placeBets();
    ASSERT_GT(chipsOn(*table), first);
    table->ShowResultMatch();
    engine::testing::runFrames(kFrames, kFrame);
    EXPECT_EQ(chipsOn(*table), 0);
    for (engine::Node* child : table->chipArea()->getChildren()) {
        EXPECT_EQ(dynamic_cast<PayoutQueue*>(child), nullptr);
    }
}

}  // namespace
}  // namespace table_test
