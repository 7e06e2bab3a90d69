/*
 * Turns a wanted bet into queued server requests and sends them one at a time. MakeBet checks
 * door, phase, role and balance, then queues the bet whole or hands it to placeCut, which splits
 * what fits into chips and feeds each chip back through MakeBet. Queued stakes are entered on the
 * doors at once, ahead of sending. sendDue later takes requests off the front and lets ExecuteBet
 * show and send them.
 */
#include "table/round/BetPlacement.h"

#include <boost/make_shared.hpp>
#include <algorithm>

#include "engine/ui/Button.h"
#include "framework/SoundConfig.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "table/round/Bet.h"
#include "table/round/BetSplit.h"
#include "table/widgets/LinhVat.h"
#include "util/GUtils.h"

namespace {

namespace P = TableProtocol;

constexpr const char* kNotEnoughMoney = "Bạn không đủ tiền để đặt cược.";
constexpr const char* kDoorFull = "Bạn đã đặt mức cược tối đa.";

// A missing key reads as 0, so ExecuteBet drops a request that carries no amount.
std::int32_t intOf(const sfs::SFSObject& object, const char* key) {
    auto value = object.GetInt(key);
    return value ? *value : 0;
}

}  // namespace

bool BetPlacement::isDoor(int door) const {
    return scene_.round().door(door) != nullptr;
}

bool BetPlacement::isPair(int pos1, int pos2) const {
    return scene_.mode().hasPairBets && isDoor(pos2) && pos2 != pos1;
}

bool BetPlacement::CheckEnoughMoneyForBet(std::int64_t amount) const {
    auto me = TableVariables::me();
    // With no user known the balance is 0, so a positive amount is refused.
    const double balance = me ? TableVariables::userDouble(*me, P::UserVar::BALANCE.name) : 0;
    return balance - static_cast<double>(GetCashTempOfUser()) - static_cast<double>(amount) >= 0;
}

std::int64_t BetPlacement::GetCashTempOfUser() const {
    return scene_.round().myStake();
}

// With a limit of 10000 and 9000 on the door, 500 more returns 0 and 5000 more returns 1000; at
// 10000 the door returns -1.
std::int64_t BetPlacement::CheckBetInvalid(std::int64_t amount, int door) const {
    const LinhVat* linh = scene_.round().door(door);
    if (!linh) return -1;
    const std::int64_t mine = static_cast<std::int64_t>(linh->playerCash() + linh->cashTemp());
    const std::int64_t max = scene_.GetMaxBet();
    if (mine >= max) return -1;
    if (mine + amount <= max) return 0;
    return max - mine;
}

// Despite the name, true means the bet fits. A pair fits only when both of its shares do.
bool BetPlacement::CheckBetInvalid(int amount, int pos1, int pos2) const {
    if (isPair(pos1, pos2)) {
        const auto shares = BetSplit::pairShares(amount);
        return CheckBetInvalid(shares.first, pos1) == 0 && CheckBetInvalid(shares.second, pos2) == 0;
    }
    return CheckBetInvalid(static_cast<std::int64_t>(amount), pos1) == 0;
}

std::map<int, int> BetPlacement::ExchangeMoney(int amount) const {
    return BetSplit::exchange(amount, scene_.GetMinBet());
}

void BetPlacement::MakeBet(int amount, int pos1, int pos2) {
    // Nothing of no worth, or on no door, ever reaches the server.
    if (amount <= 0 || !isDoor(pos1)) return;
    if (!scene_.CheckMatchStateIsBet() || scene_.IsDealer()) return;
    if (!CheckEnoughMoneyForBet(amount)) {
        scene_.ShowRoomAnnoument(kNotEnoughMoney);
        return;
    }
    const bool pair = isPair(pos1, pos2);
    if (CheckBetInvalid(amount, pos1, pair ? pos2 : P::NO_DOOR)) {
        queue(amount, pos1, pair ? pos2 : P::NO_DOOR);
        return;
    }
    if (!pair) {
        placeCut(amount, pos1);
        return;
    }
    // A pair that does not fit goes on as single bets, each cut to what fits on its door.
    const auto shares = BetSplit::pairShares(amount);
    placeCut(shares.first, pos1);
    placeCut(shares.second, pos2);
}

void BetPlacement::placeCut(std::int64_t wanted, int door) {
    const std::int64_t allowance = CheckBetInvalid(wanted, door);
    if (allowance == 0) {
        MakeBetWithExchangeMoney(static_cast<int>(wanted), door);
    } else if (allowance < kSmallestCut) {
        scene_.ShowRoomAnnoument(kDoorFull);
    } else {
        MakeBetWithExchangeMoney(static_cast<int>(allowance), door);
    }
}

// Each chip becomes its own bet through MakeBet, which runs its checks again. From placeCut the
// chips add up to no more than what fits, so the calls do not circle back here.
void BetPlacement::MakeBetWithExchangeMoney(int amount, int door) {
    const int minBet = scene_.GetMinBet();
    for (const auto& chip : ExchangeMoney(amount)) {
        for (int i = 0; i < chip.second; ++i) {
            if (chip.first >= minBet) MakeBet(chip.first, door, P::NO_DOOR);
        }
    }
}

// Uses the door at pos1 unchecked, so callers must have tested it, as MakeBet does. The id is
// raised before use: the first after restartIds is 1.
void BetPlacement::queue(int amount, int pos1, int pos2) {
    auto request = sfs::SFSObject::NewInstance();
    request->PutInt(P::KEY_BET_ID, ++betIdCounter);
    request->PutInt(P::KEY_AMOUNT, amount);
    request->PutInt(P::KEY_POS1, pos1);
    request->PutInt(P::KEY_POS2, pos2);
    if (isPair(pos1, pos2)) {
        const auto shares = BetSplit::pairShares(amount);
        scene_.round().door(pos1)->AddBetTemp(static_cast<double>(shares.first), true);
        scene_.round().door(pos2)->AddBetTemp(static_cast<double>(shares.second), true);
    } else {
        scene_.round().door(pos1)->AddBetTemp(amount, true);
    }
    ReadyToBet(request);
}

void BetPlacement::ReadyToBet(const boost::shared_ptr<sfs::SFSObject>& request) {
    betQueue.push_back(request);
}

void BetPlacement::ExecuteBet(const boost::shared_ptr<sfs::SFSObject>& request) {
    if (!request || intOf(*request, P::KEY_AMOUNT) <= 0) return;
    Bet* bet = scene_.round().bets().newBet(request);
    if (!bet) return;
    // The table shows the bet before the request goes out, without waiting for an answer.
    scene_.UpdateUIWhenAddBet(scene_.myName(), bet, false);
    SoundConfig::getInstance()->PlayMoneyBettingSFX();
    if (scene_.client) {
        scene_.client->Send(
            boost::make_shared<sfs::ExtensionRequest>(P::BET, request, scene_.lastJoinedRoom()));
    }
}

// Old bets take the full path of MakeBet, so present limits and balance may cut or refuse them.
void BetPlacement::DatLai() {
    for (const auto& bet : scene_.round().bets().old()) MakeBet(bet->amount, bet->pos1, bet->pos2);
}

// Places the user's booked bets once more: 1000 on door 3 gets a second 1000 there.
void BetPlacement::CuocGapDoi() {
    const auto mine = scene_.round().bets().list(scene_.myName());
    if (mine.empty()) return;
    for (const auto& bet : mine) MakeBet(bet->amount, bet->pos1, bet->pos2);
    if (!scene_.IsDealer()) {
        GUtils::DisableButton(scene_.btnCuocGapDoi);
        scene_.startDoubleBetCooldown();
    }
}

void BetPlacement::HuyDat() {
    // The server cancels what it holds; what is still queued would otherwise go out after the
    // cancel and stand alone on the board.
    betQueue.clear();
    // Doors are numbered from 1, and the first missing one ends the walk.
    for (int door = 1; LinhVat* linh = scene_.round().door(door); ++door) linh->clearQueued();
    if (!scene_.client) return;
    scene_.client->Send(boost::make_shared<sfs::ExtensionRequest>(
        P::CANCEL_BET, sfs::SFSObject::NewInstance(), scene_.lastJoinedRoom()));
}

// Sends at most one request a call. The time is stamped even when ExecuteBet drops the request.
void BetPlacement::sendDue(float sceneClock) {
    if (betQueue.empty() || sceneClock - lastBetSentAt <= TableScene::kBetPacing) return;
    auto request = betQueue.front();
    betQueue.pop_front();
    ExecuteBet(request);
    lastBetSentAt = sceneClock;
}

// Never lowers the counter: at 4, an id of 7 makes the next request 8, while an id of 2 still
// gives 5.
void BetPlacement::keepIdsAbove(int id) { betIdCounter = std::max(betIdCounter, id); }
