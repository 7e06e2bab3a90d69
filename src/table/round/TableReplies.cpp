/*
 * Splits a reply into error code, message and data, picks one handler by command, and lets it
 * change the scene's round: the bet lists, the doors' totals, the pending stakes and the chips on
 * the board. Refusals are put into words through one shared helper. In the cancel and sync
 * handlers the order of steps matters: chips are dealt with through the old bet records while
 * these are still at hand, and the scene is refreshed last, from the finished state.
 */
#include "table/round/TableReplies.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "framework/SoundConfig.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/Bet.h"
#include "table/round/BetSplit.h"
#include "table/round/MoneyFlights.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/TienBay.h"
#include "table/widgets/TienGiay.h"

namespace {

namespace P = TableProtocol;

std::string stringOf(const sfs::SFSObject& object, const char* key) {
    auto value = object.GetUtfString(key);
    return value ? *value : std::string();
}

// An absent value gives the fallback, while a zero that was sent is returned as zero. Callers that
// must tell "absent" from zero pass their own fallback, as the refused bet id does with -1.
std::int32_t intOf(const sfs::SFSObject& object, const char* key, std::int32_t fallback = 0) {
    auto value = object.GetInt(key);
    return value ? *value : fallback;
}

}  // namespace

// False means the reply is not dealt with here: it has no params or its command is another's. A
// handled refusal still gives true. A reply without a data object gets an empty one, so the
// handlers can read their keys without a null check and see them as absent.
bool TableReplies::handle(const std::string& command, const boost::shared_ptr<sfs::SFSObject>& params) {
    if (!params) return false;
    auto data = params->GetSFSObject(P::KEY_DATA);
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

// A code for which errorText gives no text passes silently.
void TableReplies::announce(const std::string& command, std::int32_t code, const std::string& message) {
    const std::string text = P::errorText(command, code, message);
    if (!text.empty()) scene_.ShowRoomAnnoument(text);
}

// The reply is keyed by user name, so the user's own entry is picked out of it. The test is for
// presence, not for value: a gain of 0 is still handed to the scene, while a missing entry leaves
// the scene as it was.
void TableReplies::onMoneyGain(const sfs::SFSObject& data) {
    auto gain = data.GetInt(scene_.myName());
    if (gain) scene_.takeRoundGain(static_cast<double>(*gain));
}

// There are four cases. The user's refused bet is taken back and announced; another player's
// refusal is ignored; another player's accepted bet is added with a sound; the user's own accepted
// bet adds nothing here, and just the counters are refreshed. A reply without a player id never
// counts as the user's.
void TableReplies::onBetResponse(std::int32_t error, const std::string& message, const sfs::SFSObject& data) {
    const std::string playerId = stringOf(data, P::KEY_PLAYER_ID);
    const bool mine = !playerId.empty() && playerId == scene_.myName();
    if (error != P::ERROR_NONE) {
        // Another player's refusal is that player's business: nothing of it shows here.
        if (!mine) return;
        const std::int32_t id = intOf(data, P::KEY_REFUSED_BET_ID, -1);
        // The refused bet is looked up by id among the user's bets. The walk ends at the first
        // match, so the list is not read on after the scene was told to remove one of its bets.
        // With no match the refusal is still announced.
        for (const auto& bet : scene_.round().bets().list(playerId)) {
            if (bet->id != id) continue;
            scene_.UpdateUIWhenRemoveBet(playerId, bet.get());
            break;
        }
        announce(P::BET_RESPONSE, error, message);
        return;
    }
    if (!mine) {
        auto accepted = data.GetSFSObject(P::KEY_BET);
        // Without a bet object there is nothing to build, and the null is caught by the test
        // below, which also drops a bet that names no player.
        Bet* bet = accepted ? scene_.round().bets().newBet(accepted) : nullptr;
        if (bet && !playerId.empty()) {
            scene_.UpdateUIWhenAddBet(playerId, bet, false);
            SoundConfig::getInstance()->PlayMoneyBettingSFX();
        }
    }
    scene_.UpdateAnonymousBoard();
}

// Undoes the listed bets one by one: the pending stake, the chip, then the doors' totals. The
// records leave the list after the loop, since each step reads the amount, doors or chip from
// them. An error changes nothing on the board and is just announced.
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
    engine::Vec2 target = scene_.GetPlayerPossitionByID(playerId);
    for (const auto& bet : scene_.round().bets().list(playerId)) {
        // Bets of this player that the server did not list keep their chip and their share of the
        // doors.
        if (std::find(ids.begin(), ids.end(), static_cast<long>(bet->id)) == ids.end()) continue;
        if (mine) {
            // Only what was cancelled: a bet sent after the cancel still stands.
            scene_.round().takePending(bet->amount);
            // The sum is read again after the stake was taken out, so the figure shows what is
            // still pending.
            flights.ShowInfoBetOfPlayer(scene_.round().pendingSum(), 0);
        }
        // The chip leaves its stack and the bet lets go of it before it flies to the player, so
        // nothing can reach a chip in flight through the bet.
        if (TienBay* chip = bet->chip) {
            flights.unstack(chip);
            bet->chip = nullptr;
            chip->Move(target, 0, true, 0, nullptr);
        }
        // A bet on two doors was booked as two shares, so each door gives back its own share and
        // not the whole amount. When pos2 names no door, the first door gives back everything.
        if (LinhVat* first = scene_.round().door(bet->pos1)) {
            if (LinhVat* second = scene_.round().door(bet->pos2)) {
                const auto shares = BetSplit::pairShares(bet->amount);
                first->RemoveBet(static_cast<double>(shares.first), mine);
                second->RemoveBet(static_cast<double>(shares.second), mine);
            } else {
                first->RemoveBet(bet->amount, mine);
            }
        }
    }
    scene_.round().bets().removeIds(playerId, ids);
    scene_.UpdateUIWhenStart();
    scene_.UpdateAnonymousBoard();
}

// Rebuilds the board in a fixed order: copy the old bets, load the server's, empty doors and
// pending stakes, remove old chips, draw the server's bets, then book the user's unanswered ones
// again. Booking these before the reset would lose them from the totals.
void TableReplies::onSyncBets(const sfs::SFSObject& data) {
    const std::string me = scene_.myName();
    // The server's bets replace what the board shows, except the user's bets sent after the
    // sync was asked for (or still queued): the server answers those on their own.
    const RoundBets::BetsByPlayer before = scene_.round().bets().all();
    // The old bets were copied just before this call, because their chips still have to be found
    // and removed further down.
    const RoundBets::BetsByPlayer synced = scene_.round().bets().sync(data.GetSFSObject(P::KEY_BETS));
    // Doors are numbered from 1, and the first number without a door ends the loop.
    for (int door = 1; LinhVat* linh = scene_.round().door(door); ++door) linh->resetBet();
    MoneyFlights flights(scene_);
    flights.LinhVatBetClear();
    scene_.round().clearPending();
    std::vector<long> syncedIds;
    // The user's new bets never take the id of a bet the server already holds for the user.
    auto found = synced.find(me);
    if (found != synced.end()) {
        for (const auto& bet : found->second) {
            scene_.betPlacement().keepIdsAbove(bet->id);
            syncedIds.push_back(bet->id);
        }
    }
    const int state = scene_.round().phase();
    // Both ends of the range count. Outside it no old bet is kept and no synced bet is drawn, so
    // the board ends up without chips from either list.
    const bool shown = state >= P::State::BETTING && state <= P::State::AWAIT_REVEAL;
    RoundBets::BetRefs kept;
    for (const auto& entry : before) {
        for (const auto& bet : entry.second) {
            // A bet stays when it is the user's and the server does not list it. If the user had
            // bets 4, 5 and 6 and the server lists 4 and 5, bet 6 is kept with its chip; the old
            // chips of 4 and 5 go, and both are drawn anew from the server's records. Keeping a
            // listed bet too would count it twice.
            const bool stays = shown && entry.first == me &&
                               std::find(syncedIds.begin(), syncedIds.end(), bet->id) == syncedIds.end();
            if (stays) {
                kept.push_back(bet);
            } else if (TienBay* chip = bet->chip) {
                // The pointer is cleared first, as the removal may free the chip.
                bet->chip = nullptr;
                chip->removeFromParentAndCleanup(true);
            }
        }
    }
    if (shown) {
        for (const auto& entry : synced) {
            for (const auto& bet : entry.second) scene_.UpdateUIWhenAddBet(entry.first, bet.get(), true);
        }
    }
    for (const auto& bet : kept) flights.rebook(me, bet.get());
    // Shown after the kept bets are booked again, so the figure includes them.
    flights.ShowInfoBetOfPlayer(scene_.round().pendingSum(), 0);
    scene_.UpdateUIWhenStart();
}
