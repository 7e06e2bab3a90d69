/*
 * Shows the outcome of a round on the table. One path scores each bet that has a chip and turns it
 * into flights, which PayoutQueue then launches; the other floats the user's own gain to the
 * balance or the betting text and finally writes the settled figures. The floating result is a
 * chain of timed actions on the text and the scene, so cancelOwnResult() has to stop both.
 */
#include "table/round/Settlement.h"

#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Color3B.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/SoundConfig.h"
#include "sfs/Room.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "table/round/Bet.h"
#include "table/round/MoneyFlights.h"
#include "table/widgets/TienBay.h"
#include "util/GUtils.h"

namespace {

constexpr float kResultGrowSeconds = 1.0f;
constexpr float kResultMoveSeconds = 1.5f;
// The size the result both starts from and shrinks back to.
constexpr float kResultSmallScale = 0.3f;
constexpr float kSwellSeconds = 0.25f;
constexpr float kSwellScale = 1.2f;

// The scene's action that writes the floating result's end.
constexpr int kFinalAmountsTag = 0x7E51;

// The end of the floating result: the balance with the round's result, nothing being bet. The
// server pays at the result panel, which cancels this when it comes first.
void showFinalAmounts(TableScene& scene) {
    // This runs after a delay, so the phase may have moved on by then; in that case the figures
    // are left alone.
    if (scene.round().phase() != TableProtocol::State::SETTLEMENT) return;
    if (scene.balanceText) {
        scene.balanceText->setString(MoneyFlights::coinsText(std::floor(scene.balance() + scene.roundGain())));
    }
    MoneyFlights(scene).showBetting(0);
}

}  // namespace

std::vector<std::string> Settlement::GetListDealerSlot() const {
    const int doors = scene_.mode().doorCount;
    // Indexed by door number, hence the extra slot 0. Doors that are not for sale keep an empty
    // id, which PayoutPeople maps to the house, and with no room every door does. The sale doors
    // must lie within 0 to doorCount.
    std::vector<std::string> owners(static_cast<std::size_t>(doors + 1));
    auto room = scene_.lastJoinedRoom();
    if (!room) return owners;
    for (int door = scene_.mode().firstSaleDoor; door <= scene_.mode().lastSaleDoor; ++door) {
        owners[static_cast<std::size_t>(door)] =
            TableVariables::roomString(*room, "dealerIdSlot" + std::to_string(door));
    }
    return owners;
}

void Settlement::PlayMoneyResultSFX(float delay) {
    scene_.runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([] { SoundConfig::getInstance()->PlayMoneyResultSFX(); }), nullptr));
}

void Settlement::playX2X3Sound() {
    auto room = scene_.lastJoinedRoom();
    std::vector<std::int32_t> faces;
    if (room) faces = TableVariables::roomIntArray(*room, TableProtocol::RoomVar::ROLL_DICE.name);
    // Without a room, or with fewer than three faces, the rest become 0, which the range checks
    // below refuse.
    faces.resize(3, 0);
    const int a = faces[0], b = faces[1], c = faces[2];
    // Triples are handled first and return, so three equal faces never sound as a pair as well.
    if (a == b && b == c) {
        if (a >= 1 && a <= 6) SoundConfig::getInstance()->PlayX3();
        return;
    }
    // Faces 4, 2, 4 match on a == c and give 4; 2, 5, 5 give 5; three different faces give 0,
    // which plays nothing.
    const int pairFace = a == b ? a : (a == c ? a : (b == c ? b : 0));
    if (pairFace >= 1 && pairFace <= 6) SoundConfig::getInstance()->PlayX2();
}

void Settlement::ShowResultMatch() {
    const std::vector<int> faces = scene_.rolledFaces();
    PayoutPeople people;
    // The owner of each door as a person of the payout; the house outside the doors.
    std::vector<int> owners;
    // The list stays parallel to the door numbers. Doors with the same owner get the same person
    // number, so owners can be compared as ints further down.
    for (const std::string& owner : GetListDealerSlot()) owners.push_back(people.of(owner));
    auto ownerOf = [&owners](int door) {
        return door >= 0 && door < static_cast<int>(owners.size()) ? owners[static_cast<std::size_t>(door)]
                                                                     : PayoutFlight::kNobody;
    };
    const RoundBets::BetsByPlayer all = scene_.round().bets().all();
    if (!all.empty()) PlayMoneyResultSFX(kToOwnerDelay);
    const int doorCount = scene_.mode().doorCount;
    auto isDoor = [doorCount](int door) { return door >= 1 && door <= doorCount; };

    std::vector<PayoutFlight> flights;
    std::size_t betCount = 0;
    for (const auto& entry : all) betCount += entry.second.size();
    // A stake and its winnings, or a split stake's two halves: one allocation for most rounds.
    flights.reserve(3 * betCount);
    auto fly = [&flights](engine::RefPtr<TienBay> chip, int newAmount, int kind, int first, int second,
                          int door) {
        // The values are matched to PayoutFlight's members by position, so this order must follow
        // the struct's declaration.
        flights.push_back({std::move(chip), newAmount, kind, first, second, door});
    };
    const int nobody = PayoutFlight::kNobody;
    for (const auto& entry : all) {
        const int player = people.of(entry.first);
        for (const auto& bet : entry.second) {
            // This reference keeps the chip alive when split() below clears the one in the bet.
            engine::RefPtr<TienBay> chip(bet->chip);
            // A bet with no chip on the board is neither scored nor given any flights.
            if (!chip) continue;
            scene_.round().bets().score(bet.get(), faces);
            // A second position that is no door of this table makes it a bet on a single door.
            const bool pair = isDoor(bet->pos2);
            // Rounds down; split() gives the remainder to the second chip, so a stake of 25 flies
            // as 12 and 13.
            const int half = bet->amount / 2;
            const int hits1 = static_cast<int>(bet->hits1);
            const int hits2 = static_cast<int>(bet->hits2);
            // A pair stake whose halves go different ways flies as two half chips, the first of
            // which takes the whole chip off the board.
            auto split = [&](bool firstWins, bool secondWins) {
                // The queue takes the whole chip off the board when it launches the first half, so
                // the bet must stop pointing at it.
                bet->chip = nullptr;
                fly(chip, half, firstWins ? kBackToPlayer : kToOwner, firstWins ? player : ownerOf(bet->pos1), nobody,
                    bet->pos1);
                fly(nullptr, bet->amount - half, secondWins ? kBackToPlayer : kToOwner,
                    secondWins ? player : ownerOf(bet->pos2), nobody, bet->pos2);
            };
            auto winnings = [&](int count, int amount, int door) {
                // One new chip for each hit. It appears at the door owner's place, flies to the
                // door and from there on to the player.
                for (int i = 0; i < count; ++i) fly(nullptr, amount, kWinnings, player, ownerOf(door), door);
            };
            if (bet->factor > 0 && pair) {
                // With 100 on doors 2 and 5, hits1 = 2 and hits2 = 0, the half on door 2 returns
                // to the player, the half on door 5 goes to that door's owner, and two new chips
                // of 50 come from the owner of door 2.
                if (hits1 == 0 || hits2 == 0) {
                    split(hits1 > 0, hits2 > 0);
                } else {
                    // An amount of 0 means no new chip: the one already on the board flies back
                    // whole.
                    fly(chip, 0, kBackToPlayer, player, nobody, bet->pos1);
                }
                winnings(hits1, half, bet->pos1);
                winnings(hits2, half, bet->pos2);
            } else if (bet->factor > 0) {
                fly(chip, 0, kBackToPlayer, player, nobody, bet->pos1);
                winnings(hits1, bet->amount, bet->pos1);
            } else if (pair && ownerOf(bet->pos1) != ownerOf(bet->pos2)) {
                // Each of the two owners takes the half on their own door. When one owner has both
                // doors, the stake goes over in a single flight below.
                split(false, false);
            } else {
                fly(chip, 0, kToOwner, ownerOf(bet->pos1), nobody, bet->pos1);
            }
        }
    }
    // One sound for each kind of flight, when the first of its chips sets off.
    const float delays[] = {0, kToOwnerDelay, kWinningsDelay, kBackDelay};
    bool sounded[] = {false, false, false, false};
    for (const PayoutFlight& flight : flights) {
        // The kind indexes both arrays, so anything outside 1 to 3 is skipped; slot 0 is unused.
        if (flight.kind < 1 || flight.kind > 3 || sounded[flight.kind]) continue;
        sounded[flight.kind] = true;
        PlayMoneyResultSFX(delays[flight.kind]);
    }
    // Called even without flights, because start() still finishes a payout that is under way.
    PayoutQueue::start(scene_, std::move(people), std::move(flights));
}

std::string Settlement::resultText(double gain) {
    // The fraction is dropped and the sign comes from the gain itself: -1500.7 is shown as a minus
    // and the short form of 1500. A gain of 0 would get a minus, but the caller returns before
    // that.
    const long amount = static_cast<long>(std::fabs(gain));
    return (gain > 0 ? "+" : "-") + GUtils::ConvertMoneyToShortString(amount);
}

void Settlement::ShowMySelfBetResult() {
    const double gain = scene_.roundGain();
    engine::ui::Text* text = scene_.resultText;
    // A round without gain or loss floats nothing, and so schedules no final amounts either.
    if (gain == 0 || !text) return;
    if (scene_.resultImage) scene_.resultImage->setVisible(true);
    text->setVisible(true);
    // An earlier result may still be shrinking or fading; it has to stop before scale, opacity and
    // position are set back, or it would go on changing them.
    text->stopAllActions();
    text->setScale(kResultSmallScale);
    text->setOpacity(255);
    text->setPositionPercent(engine::Vec2(0.5f, 0.5f));
    text->setString(resultText(gain));
    text->setColor(gain >= 0 ? engine::Color3B(255, 255, 0) : engine::Color3B(255, 0, 0));

    const bool house = scene_.IsDealer();
    engine::ui::Text* goal = house ? scene_.balanceText : scene_.bettingText;
    // Without a goal the text shrinks and fades where it stands.
    engine::Vec2 target = text->getPosition();
    if (goal && goal->getParent() && text->getParent()) {
        // The two texts may have different parents, so the goal's position goes through world
        // space into the coordinates the move uses.
        target = text->getParent()->convertToNodeSpace(goal->getParent()->convertToWorldSpace(goal->getPosition()));
    }
    // Runs 2.5 seconds later, after growing (1.0) and moving (1.5), when this method has long
    // returned; hence the copies of house and gain.
    auto arrived = engine::whileAlive(&scene_, [house, gain](TableScene* live) {
        if (live->resultImage) live->resultImage->setVisible(false);
        if (live->resultText) live->resultText->setVisible(false);
        // The last step runs on the scene itself, so it cannot outlive it.
        auto finish = [live](float after) {
            auto last = engine::Sequence::create(
                engine::DelayTime::create(after),
                engine::CallFunc::create([live] { showFinalAmounts(*live); }), nullptr);
            // The tag is how cancelOwnResult() finds this action among the scene's others.
            last->setTag(kFinalAmountsTag);
            live->runAction(last);
        };
        // The house has its gain in the balance, so only that text swells and no bet figure is
        // counted.
        if (house) {
            GUtils::ElasticEffect(live->balanceText, kSwellSeconds, kSwellScale, nullptr, nullptr);
            finish(kSwellSeconds);
            return;
        }
        engine::ui::Text* betting = live->bettingText;
        if (!betting) return finish(0);
        // The count starts from the user's bets on the board: 500 pending and a gain of 200 run
        // from 500 to 700.
        const float from = static_cast<float>(live->round().pendingSum());
        // Each step runs as an action of the text, so the text is there to take it.
        GUtils::ElasticEffectIncr(
            betting, kSwellSeconds, kSwellScale, from, from + static_cast<float>(gain),
            [live](float value) { MoneyFlights(*live).showBetting(value); }, nullptr, nullptr);
        // A wait of 1 second, after which the counted figure gives way to a bet of 0 and the
        // balance takes in the gain.
        finish(4 * kSwellSeconds);
    });
    text->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kResultGrowSeconds, 1.0f),
        engine::Spawn::create(engine::ScaleTo::create(kResultMoveSeconds, kResultSmallScale),
                              engine::FadeOut::create(kResultMoveSeconds),
                              engine::MoveTo::create(kResultMoveSeconds, target), nullptr),
        engine::CallFunc::create(arrived), nullptr));
}

void Settlement::cancelOwnResult() {
    // The final step runs on the scene, so stopping the texts' actions would not reach it.
    scene_.stopAllActionsByTag(kFinalAmountsTag);
    if (engine::ui::Text* text = scene_.resultText) {
        // The arrival callback is the last step of this text's sequence, so it is dropped too and
        // cannot schedule new final amounts.
        text->stopAllActions();
        text->setVisible(false);
    }
    if (scene_.resultImage) scene_.resultImage->setVisible(false);
    for (engine::ui::Text* figure : {scene_.balanceText, scene_.bettingText}) {
        if (!figure) continue;
        figure->stopAllActions();
        // A swell stopped halfway would otherwise leave the figure enlarged.
        figure->setScale(1.0f);
    }
}
