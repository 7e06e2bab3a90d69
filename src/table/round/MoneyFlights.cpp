/*
 * Keeps door totals, the pending sum, chips and the bet book in step as bets come and go. Adding a
 * bet credits its doors, makes a chip, links the two and books the bet; removing one debits the
 * doors at once but leaves the booking until the chip has flown back. Flying and synced chips both
 * come from newChip and differ in how they reach their place. The scene's chipStacks hold the
 * single-door chips that later ones may land on.
 */
#include "table/round/MoneyFlights.h"

#include <algorithm>
#include <cmath>

#include "engine/base/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "table/round/Bet.h"
#include "table/round/BetSplit.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/TienBay.h"
#include "util/GUtils.h"

namespace {

// Tags of stacked chips; land uses them to tell which ones it may drop.
constexpr int kLanded = 1;
constexpr int kFlying = 0;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

bool MoneyFlights::isDoor(int door) const { return scene_.round().door(door) != nullptr; }

// Asks only that both doors exist, which for a valid first door is the same test by which
// changeDoors splits the amount.
bool MoneyFlights::isPair(int firstDoor, int secondDoor) const {
    return isDoor(firstDoor) && isDoor(secondDoor);
}

// Adding and removing use the same split, so they cancel out: a pair of 1001 puts 500 and 501 on
// its doors and later takes off 500 and 501. A bet whose first door is unknown changes nothing.
void MoneyFlights::changeDoors(const Bet& bet, bool mine, int sign) {
    LinhVat* first = scene_.round().door(bet.pos1);
    if (!first) return;
    auto change = [mine, sign](LinhVat& door, std::int64_t amount) {
        if (sign > 0) {
            door.AddBet(static_cast<double>(amount), mine);
        } else {
            door.RemoveBetWhenError(static_cast<double>(amount), mine);
        }
    };
    if (LinhVat* second = scene_.round().door(bet.pos2)) {
        const auto shares = BetSplit::pairShares(bet.amount);
        change(*first, shares.first);
        change(*second, shares.second);
    } else {
        change(*first, bet.amount);
    }
}

void MoneyFlights::UpdateUIWhenAddBet(const std::string& playerId, Bet* bet, bool isSync) {
    if (!bet) return;
    const bool mine = playerId == scene_.myName();
    changeDoors(*bet, mine, 1);
    if (mine) {
        scene_.round().addPending(bet->amount);
        ShowInfoBetOfPlayer(scene_.round().pendingSum(), 0);
    }
    // Only the chip shows the minimum: the bet keeps what the doors were credited with, so that
    // taking it off again takes off exactly that.
    const int shown = std::max(bet->amount, scene_.GetMinBet());
    // A synced bet appears in place, while a new one flies in from its player.
    TienBay* chip = isSync ? SyncMoney(shown, bet->pos1, bet->pos2)
                           : MoveMoneyByPlayerID(playerId, shown, bet->pos1, bet->pos2);
    // Without a chip area there is no chip, yet the bet is still booked. The link back to the bet
    // is what the removal callback reads when the chip arrives.
    if (chip) {
        chip->bet = bet;
        chip->playerId = playerId;
    }
    bet->chip = chip;
    scene_.round().bets().add(playerId, bet);
    scene_.UpdateUIWhenStart();
}

// Counts the bet as the user's own whatever playerId says. Makes no chip and leaves the money
// texts as they are.
void MoneyFlights::rebook(const std::string& playerId, Bet* bet) {
    if (!bet) return;
    changeDoors(*bet, true, 1);
    scene_.round().addPending(bet->amount);
    scene_.round().bets().add(playerId, bet);
}

void MoneyFlights::UpdateUIWhenRemoveBet(const std::string& playerId, Bet* bet) {
    if (!bet) return;
    // Holds the bet for the whole call, since taking it out of the book may drop another reference
    // to it.
    engine::RefPtr<Bet> keep(bet);
    const bool mine = playerId == scene_.myName();
    changeDoors(*bet, mine, -1);
    if (mine) {
        scene_.round().takePending(bet->amount);
        ShowInfoBetOfPlayer(scene_.round().pendingSum(), 0);
    }
    TienBay* chip = bet->chip;
    // With no chip to wait for, the book forgets the bet right away.
    if (!chip) {
        scene_.round().bets().remove(playerId, bet);
        return;
    }
    // Done before the chip leaves, so that new chips no longer pick its old place to land on.
    unstack(chip);
    bet->chip = nullptr;
    chip->MoveMoneyToPlayer(playerId, bet, scene_.round().bets().node(),
                            engine::whileAlive(&scene_, [playerId](TableScene* live, TienBay* arrived) {
                                Bet* refused = arrived ? arrived->bet.get() : nullptr;
                                // Only this very bet: a later bet may carry the same id.
                                for (const auto& booked : live->round().bets().list(playerId)) {
                                    if (booked.get() == refused) {
                                        live->round().bets().remove(playerId, refused);
                                        return;
                                    }
                                }
                            }));
}

TienBay* MoneyFlights::MoveMoneyByPlayerID(const std::string& playerId, int amount, int firstDoor,
                                           int secondDoor) {
    const engine::Vec2 start = scene_.GetPositionWhenMoveMoneyByPlayerID(playerId, amount);
    // Pair chips lie between two doors and belong to no stack, so they get no landing callback
    // either.
    const bool stacked = isDoor(firstDoor) && !isPair(firstDoor, secondDoor) &&
                         firstDoor < static_cast<int>(scene_.chipStacks.size());
    Landing landing;
    if (stacked) {
        landing = engine::whileAlive(&scene_, [firstDoor](TableScene* live, TienBay* chip) {
            // MoneyFlights holds only the scene reference, so a temporary one does for the
            // callback.
            MoneyFlights(*live).land(firstDoor, chip);
        });
    }
    TienBay* chip = MoveMoney(amount, start, firstDoor, secondDoor, 0, std::move(landing));
    if (chip && stacked) {
        chip->setTag(kFlying);
        // Stacked only after MoveMoney has chosen the landing point, so a chip cannot pick itself
        // as the one to land on.
        scene_.chipStacks[static_cast<std::size_t>(firstDoor)].push_back(chip);
    }
    return chip;
}

// Leaves at most one landed chip in the stack, the latest, beside those still flying. With A
// landed and B and C in the air, the landing of B drops A and keeps B and C. Only the stack lets
// go of A; nothing here takes it out of the chip area.
void MoneyFlights::land(int door, TienBay* chip) {
    if (door < 0 || door >= static_cast<int>(scene_.chipStacks.size()) || !chip) return;
    auto& stack = scene_.chipStacks[static_cast<std::size_t>(door)];
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [chip](const engine::RefPtr<TienBay>& other) {
                                   return other.get() != chip && other->getTag() == kLanded;
                               }),
                stack.end());
    chip->setTag(kLanded);
}

// Looks through all stacks; a chip that was never stacked, such as one of a pair, is simply not
// found.
void MoneyFlights::unstack(TienBay* chip) {
    for (auto& stack : scene_.chipStacks) {
        stack.erase(std::remove_if(stack.begin(), stack.end(),
                                   [chip](const engine::RefPtr<TienBay>& c) { return c.get() == chip; }),
                    stack.end());
    }
}

engine::Vec2 MoneyFlights::doorPosition(int door) const {
    engine::Node* area = scene_.chipArea();
    LinhVat* linh = scene_.round().door(door);
    if (!linh || !area) return engine::Vec2::ZERO;
    engine::ui::Button* button = linh->button;
    if (!button || !button->getParent()) return engine::Vec2::ZERO;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 anchor = button->getAnchorPoint();
    // The offset from the anchor to the middle of the button: at a width of 100, an anchor x of 0
    // gives 50 and one of 0.5 gives 0. It is relative to the anchor because convertToWorldSpaceAR
    // expects that.
    const engine::Vec2 centre(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y));
    return area->convertToNodeSpace(button->convertToWorldSpaceAR(centre));
}

// A missing door gives 0, which shrinks the random spread to nothing.
float MoneyFlights::doorHeight(int door) const {
    LinhVat* linh = scene_.round().door(door);
    if (!linh || !linh->button) return 0;
    return linh->button->getContentSize().height;
}

engine::Vec2 MoneyFlights::randomPointOf(int door, float& angle) const {
    return randomPointAround(doorPosition(door), doorHeight(door), angle);
}

engine::Vec2 MoneyFlights::randomPointAround(const engine::Vec2& centre, float height, float& angle) {
    // A door 100 high scatters its chips up to 20 either way, sideways as well, since the width
    // plays no part.
    const float spread = height / 5.f;
    const float dx = GUtils::RandomRange(-spread, spread);
    const float dy = GUtils::RandomRange(-spread, spread);
    angle = static_cast<float>(GUtils::RandomRange(0, 359));
    return centre + engine::Vec2(dx, dy);
}

// Picks one of three places: between the doors of a pair, on a chip of a full enough stack, or at
// random on the door.
engine::Vec2 MoneyFlights::landingPoint(int firstDoor, int secondDoor, bool stacked, float& angle) const {
    angle = 0;
    if (!isDoor(firstDoor)) return engine::Vec2::ZERO;
    if (isPair(firstDoor, secondDoor)) {
        const engine::Vec2 a = doorPosition(firstDoor);
        const engine::Vec2 b = doorPosition(secondDoor);
        const float spread = doorHeight(firstDoor) / 5.f;
        const float rx = GUtils::RandomRange(-spread, spread);
        const float ry = GUtils::RandomRange(-spread, spread);
        // The chip turns along the line between the doors, up to 15 degrees off, and shifts across
        // that line. For doors side by side the sine is 0 and the cosine 1, so only y varies: at a
        // height of 100, by up to 10.
        const float line = std::atan2(b.y - a.y, b.x - a.x);
        angle = line * kDegreesPerRadian + static_cast<float>(GUtils::RandomRange(-15, 14));
        return engine::Vec2((a.x + b.x) / 2 + std::sin(line) * rx * 0.5f,
                            (a.y + b.y) / 2 + std::cos(line) * ry * 0.5f);
    }
    const auto& stacks = scene_.chipStacks;
    if (stacked && firstDoor < static_cast<int>(stacks.size()) &&
        stacks[static_cast<std::size_t>(firstDoor)].size() >= kStackedChips) {
        const auto& stack = stacks[static_cast<std::size_t>(firstDoor)];
        const TienBay* under = stack[static_cast<std::size_t>(
                                         GUtils::RandomRange(0, static_cast<int>(stack.size()) - 1))]
                                   .get();
        angle = under->targetAngle;
        // The target is used rather than the current position because the chip below may still be
        // flying.
        return under->targetPosition;
    }
    return randomPointOf(firstDoor, angle);
}

TienBay* MoneyFlights::MoveMoney(int amount, const engine::Vec2& from, int firstDoor, int secondDoor,
                                 float delay, Landing onArrival) {
    float angle = 0;
    // Passing true lets the chip land on earlier ones; SyncMoney passes false and takes a random
    // point on a single door.
    const engine::Vec2 point = landingPoint(firstDoor, secondDoor, true, angle);
    return MoveMoneyGameObj(amount, from, point, angle, false, delay, std::move(onArrival));
}

TienBay* MoneyFlights::newChip(int amount) {
    engine::Node* area = scene_.chipArea();
    if (!area) return nullptr;
    TienBay* chip = scene_.mode().oneDie ? TienBay_1_XiNgau::create() : TienBay::create();
    if (!chip) return nullptr;
    chip->table = &scene_;
    chip->getSprite(amount);
    area->addChild(chip);
    return chip;
}

TienBay* MoneyFlights::MoveMoneyGameObj(int amount, const engine::Vec2& from, const engine::Vec2& to,
                                        float angle, bool removeOnArrival, float delay, Landing onArrival) {
    TienBay* chip = newChip(amount);
    // Without a chip the arrival callback is dropped and never runs.
    if (!chip) return nullptr;
    chip->setPosition(from);
    chip->setScale(1.0f);
    chip->Move(to, angle, removeOnArrival, scene_.chipStacks, delay, std::move(onArrival));
    return chip;
}

TienBay* MoneyFlights::SyncMoney(int amount, int firstDoor, int secondDoor) {
    float angle = 0;
    const engine::Vec2 point = landingPoint(firstDoor, secondDoor, false, angle);
    return SyncMoneyGameObj(amount, point, angle);
}

TienBay* MoneyFlights::SyncMoneyGameObj(int amount, const engine::Vec2& at, float angle) {
    TienBay* chip = newChip(amount);
    if (!chip) return nullptr;
    chip->setScale(1.0f);
    chip->SetPosition(at, angle);
    // No flight runs here, so the targets are set by hand to match where the chip lies.
    chip->targetPosition = at;
    chip->targetAngle = angle;
    return chip;
}

std::string MoneyFlights::coinsText(double amount) {
    return GUtils::ConvertMoneyToFormatString(TableVariables::wholeCoins(amount));
}

// Rounds first and then stops at zero: 3999.99 reads as 4000 and -3 as 0.
void MoneyFlights::showBetting(double amount) {
    // A count toward a figure lands on float residue (3999.99); nothing is ever bet below 0.
    if (scene_.bettingText) scene_.bettingText->setString(coinsText(std::max(0.0, std::round(amount))));
}

void MoneyFlights::ShowInfoBetOfPlayer(double pending, double extra) {
    showBetting(pending);
    if (scene_.balanceText) {
        // The one-die table leaves the extra out: a balance of 10000 with 3000 pending and 500
        // extra shows 7000 there and 7500 otherwise.
        const double extraTerm = scene_.mode().oneDie ? 0 : extra;
        scene_.balanceText->setString(coinsText(std::floor(scene_.balance() - std::max(0.0, pending) + extraTerm)));
    }
}

// Empties the stacks but leaves the chips in the chip area; the next chips land at random points
// again.
void MoneyFlights::LinhVatBetClear() {
    for (auto& stack : scene_.chipStacks) stack.clear();
}
