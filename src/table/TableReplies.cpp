/*
 * Applies the server's replies about bets to the table scene. handle() matches the command, reads
 * the shared error, message and data fields once, and passes them to one handler. The handlers
 * keep three things in step: the scene's book of bets per player, the totals on the doors, and the
 * chips and sums on show. They change the scene directly through scene_, so the order of steps
 * inside a handler matters.
 */
#include "table/TableReplies.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "framework/SoundConfig.h"
#include "sfs/SFSObject.h"
#include "table/Bet.h"
#include "table/BetSplit.h"
#include "table/LinhVat.h"
#include "table/MoneyFlights.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TienBay.h"
#include "table/TienGiay.h"

namespace {

namespace P = TableProtocol;

// A missing key reads as an empty string, so callers test for empty rather than null.
std::string stringOf(const sfs::SFSObject& object, const char* key) {
    auto value = object.GetUtfString(key);
    return value ? *value : std::string();
}

std::int32_t intOf(const sfs::SFSObject& object, const char* key, std::int32_t fallback = 0) {
    auto value = object.GetInt(key);
    return value ? *value : fallback;
}

}  // namespace

// Returns false for a missing reply or a foreign command, which lets the caller offer the same
// reply to another handler.
bool TableReplies::handle(const std::string& command, const boost::shared_ptr<sfs::SFSObject>& params) {
    if (!params) return false;
    auto data = params->GetSFSObject(P::KEY_DATA);
    // A reply without a data object gets an empty one, so the handlers can take a reference and
    // find their keys absent.
    if (!data) data = sfs::SFSObject::NewInstance();
    const std::int32_t error = intOf(*params, P::KEY_ERROR);
    const std::string message = stringOf(*params, P::KEY_MESSAGE);
    if (command == P::MONEY_GAIN) {
        onMoneyGain(*data);
    } else if (command == P::BET_RESPONSE) {
        onBetResponse(error, message, *data);
    } else if (command == P::CANCEL_BET_RESPONSE) {
        onCancelBetResponse(error, message, *data);
    } else if (command == P::SYNC_BETS_RESPONSE) {
        onSyncBets(*data);
    } else {
        return false;
    }
    return true;
}

// An empty text from errorText() shows no banner.
void TableReplies::announce(const std::string& command, std::int32_t code, const std::string& message) {
    const std::string text = P::errorText(command, code, message);
    if (!text.empty()) scene_.ShowRoomAnnoument(text);
}

// The gain is keyed by the player's own name; without an entry for this user the former value
// stays.
void TableReplies::onMoneyGain(const sfs::SFSObject& data) {
    auto gain = data.GetInt(scene_.myName());
    if (gain) scene_.roundMoneyGain = static_cast<double>(*gain);
}

void TableReplies::onBetResponse(std::int32_t error, const std::string& message, const sfs::SFSObject& data) {
    const std::string playerId = stringOf(data, P::KEY_PLAYER_ID);
    // The empty check matters because myName() is itself empty while no user is logged in, and two
    // empty names would match.
    const bool mine = !playerId.empty() && playerId == scene_.myName();
    if (error != P::ERROR_NONE) {
        // Another player's refusal is that player's business: nothing of it shows here.
        if (!mine) return;
        // A missing id becomes -1, not 0, so it is not taken for a bet numbered 0.
        const std::int32_t id = intOf(data, P::KEY_REFUSED_BET_ID, -1);
        for (const auto& bet : scene_.bookList(playerId)) {
            if (bet->id != id) continue;
            scene_.UpdateUIWhenRemoveBet(playerId, bet.get());
            break;
        }
        announce(P::BET_RESPONSE, error, message);
        return;
    }
    // The user's own accepted bet draws nothing here; only other players' bets are added from this
    // reply.
    if (!mine) {
        auto accepted = data.GetSFSObject(P::KEY_BET);
        Bet* bet = accepted ? scene_.newBet(accepted) : nullptr;
        if (bet && !playerId.empty()) {
            scene_.UpdateUIWhenAddBet(playerId, bet, false);
            SoundConfig::getInstance()->PlayMoneyBettingSFX();
        }
    }
}

void TableReplies::onCancelBetResponse(std::int32_t error, const std::string& message,
                                       const sfs::SFSObject& data) {
    if (error != P::ERROR_NONE) {
        announce(P::CANCEL_BET_RESPONSE, error, message);
        return;
    }
    const std::string playerId = stringOf(data, P::KEY_PLAYER_ID);
    if (playerId.empty()) return;
    std::vector<long> ids;
    if (auto listed = data.GetIntArray(P::KEY_CANCELLED_BET_IDS)) {
        for (std::int32_t id : *listed) ids.push_back(id);
    }
    const bool mine = playerId == scene_.myName();
    MoneyFlights flights(scene_);
    // One target serves all cancelled chips: they fly back to the seat of the player who
    // cancelled.
    engine::Vec2 target = scene_.GetPlayerPossitionByID(playerId);
    for (const auto& bet : scene_.bookList(playerId)) {
        if (std::find(ids.begin(), ids.end(), static_cast<long>(bet->id)) == ids.end()) continue;
        if (mine) {
            // Only what was cancelled: a bet sent after the cancel still stands.
            scene_.pendingSum = std::max(0.0, scene_.pendingSum - bet->amount);
            flights.ShowInfoBetOfPlayer(scene_.pendingSum, 0);
        }
        if (TienBay* chip = bet->chip) {
            flights.unstack(chip);
            // The bet lets go of its chip before the flight starts, so no later step reaches the
            // chip through the bet.
            bet->chip = nullptr;
            chip->Move(target, 0, true, 0, nullptr);
        }
        // Doors count from 1, and the index must fit both the mode's door count and the doors
        // really present.
        if (bet->pos1 >= 1 && bet->pos1 <= scene_.mode().doorCount &&
            bet->pos1 < static_cast<int>(scene_.doors.size())) {
            const bool pair = bet->pos2 >= 1 && bet->pos2 <= scene_.mode().doorCount &&
                              bet->pos2 < static_cast<int>(scene_.doors.size());
            if (pair) {
                // A bet on two doors was one amount, so each door gives back its own share, not
                // the whole.
                const auto shares = BetSplit::pairShares(bet->amount);
                scene_.doors[bet->pos1]->RemoveBet(static_cast<double>(shares.first), mine);
                scene_.doors[bet->pos2]->RemoveBet(static_cast<double>(shares.second), mine);
            } else {
                scene_.doors[bet->pos1]->RemoveBet(bet->amount, mine);
            }
        }
    }
    // The book is changed only after the loop, which still walks this player's list and needs the
    // bets' amounts and doors.
    scene_.bookRemoveIds(playerId, ids);
    scene_.UpdateUIWhenStart();
}

void TableReplies::onSyncBets(const sfs::SFSObject& data) {
    auto bets = data.GetSFSObject(P::KEY_BETS);
    const TableScene::BetsByPlayer synced = scene_.bookSync(bets);
    // Door totals start again from nothing before the synced bets are added, or bets already drawn
    // would count twice.
    for (int door = 1; door <= scene_.mode().doorCount && door < static_cast<int>(scene_.doors.size());
         ++door) {
        scene_.doors[door]->resetBet();
    }
    const std::string me = scene_.myName();
    // The user's new bets never take the id of a bet the server already holds for the user.
    auto found = synced.find(me);
    if (found != synced.end()) {
        // With the counter at 3 and held ids 5 and 7, the counter becomes 7.
        for (const auto& bet : found->second) scene_.betIdCounter = std::max(scene_.betIdCounter, bet->id);
    }
    const int state = scene_.matchState;
    // Outside these phases the book is still synced, but no chips are laid on the table.
    if (state < P::State::BETTING || state > P::State::AWAIT_REVEAL) return;
    for (const auto& entry : synced) {
        for (const auto& bet : entry.second) scene_.UpdateUIWhenAddBet(entry.first, bet.get(), true);
    }
}
