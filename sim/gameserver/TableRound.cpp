/*
 * Runs one table's rounds. Clock calls move the table from phase to phase, and entering a phase
 * does its work: clearing the old bets, running the door sale through TableHouse, drawing the
 * roll, announcing the gains and paying them. Player requests fill bets_ between clock calls, and
 * an accepted bet has its stake held in the accounts at once. The reveal turns bets_ and the roll
 * into results_ and coverGains_, which the settlement and payout phases then read, so those phases
 * must follow it in that order.
 */
#include "gameserver/TableRound.h"

#include "gameserver/TableReplies.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <limits>

#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/UserVariable.h"
#include "table/TableProtocol.h"

namespace sim {

namespace {

namespace P = TableProtocol;
namespace S = TableProtocol::State;
using sfs::RoomVariable;

// Clamps instead of wrapping: a gain of 3,000,000,000 goes out as 2,147,483,647, where a plain
// cast would show the winner a loss of 1,294,967,296.
std::int32_t toInt32(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

boost::shared_ptr<RoomVariable> phaseVariable(std::int32_t state) {
    return boost::make_shared<RoomVariable>(P::RoomVar::MATCH_STATE.name, state);
}

// Carries the moment the phase began, not the moment it ends.
boost::shared_ptr<RoomVariable> phaseTimeVariable(double atMs) {
    return boost::make_shared<RoomVariable>(P::RoomVar::LAST_TIME_UPDATE_STATE.name, atMs);
}

// Bounds the phase changes of one advance, so a table whose phases all last 0 ms
// cannot spin.
constexpr int kMostPhaseChangesPerAdvance = 2 * (S::LAST + 1);

}  // namespace

// The seed fixes the sequence of random rolls, so two tables built with the same seed and mode
// draw alike as long as no roll is scripted.
TableRound::TableRound(const GameRooms::Entry& entry, const RoomLimits& limits,
                       std::uint32_t seed)
    : entry_(entry), limits_(limits), random_(seed), house_(entry, limits) {}

// Static, so it can describe a table before its TableRound exists. Seats and doors are published
// as empty strings, which gives clients a variable for each of them from the start.
std::vector<boost::shared_ptr<RoomVariable>> TableRound::startingVariables(double nowMs) {
    std::vector<boost::shared_ptr<RoomVariable>> vars{
        phaseVariable(S::IDLE),
        phaseTimeVariable(nowMs),
        boost::make_shared<RoomVariable>(P::RoomVar::DEALER_ID.name, ""),
        boost::make_shared<RoomVariable>(P::RoomVar::DEALER_ID_NEXT_MATCH.name, "")};
    auto zeros = sfs::SFSArray::NewInstance();
    for (std::int32_t i = 0; i < P::FACE_COUNT; ++i) zeros->AddInt(0);
    vars.push_back(
        boost::make_shared<RoomVariable>(P::RoomVar::LAST_100_ROUND_RESULTS.name, zeros));
    for (std::int32_t seat = 0; seat < P::SEAT_COUNT; ++seat)
        vars.push_back(boost::make_shared<RoomVariable>(P::seatVariable(seat), ""));
    for (std::int32_t door = P::FIRST_FACE; door <= P::DOOR_BOTTOM_ROW; ++door)
        vars.push_back(boost::make_shared<RoomVariable>(P::doorOwnerVariable(door), ""));
    return vars;
}

// ---- the clock ----

void TableRound::advance(TableServices& services, double nowMs, bool occupied) {
    // The idle wait counts from the first call that finds the table occupied, and starts over if
    // the table empties before it ends. Once the round starts, control falls through to the loop
    // below, which may run further phases in the same call.
    if (state_ == S::IDLE) {
        if (!occupied) {
            occupiedSince_.reset();
            return;
        }
        if (!occupiedSince_) occupiedSince_ = nowMs;
        const double start = *occupiedSince_ + services.timings.firstRoundDelayMs;
        if (nowMs < start) return;
        occupiedSince_.reset();
        // Entered at the planned start, not at the time of the call. With the table first seen
        // occupied at 10,000 and a delay of 3,000, a call at 13,400 still starts the round at
        // 13,000.
        enter(services, S::NEW_ROUND, start);
    }
    const double roundMs = services.timings.roundMs();
    // Idle has no end of its own, so the loop stops there even though dueMs_ has passed.
    for (int changes = 0; state_ != S::IDLE && nowMs >= dueMs_; ++changes) {
        if (changes == kMostPhaseChangesPerAdvance) {
            // Drops the backlog: the next call carries on from this moment instead of working
            // through the old due time.
            dueMs_ = nowMs;
            break;
        }
        // A clock that jumped by more than a round goes on from now, not through
        // every round it missed.
        const double at = nowMs - dueMs_ > roundMs ? nowMs : dueMs_;
        // Normally a phase starts when the one before it was due to end, so late calls do not add
        // up to drift. With a round of 30,000 and a due time of 50,000, a call at 50,200 enters at
        // 50,000, while one at 90,000 is 40,000 late and enters at 90,000.
        enter(services, followingState(services.timings, occupied), at);
    }
}

std::int32_t TableRound::followingState(const RoundTimings& timings, bool occupied) const {
    // Occupancy counts only here, so a table that empties in mid-round still plays on to its
    // payout.
    if (state_ == S::WAIT_NEXT_ROUND) return occupied ? S::NEW_ROUND : S::IDLE;
    // Relies on the phase constants being numbered in the order they are played.
    std::int32_t next = state_ + 1;
    // Phases before the reveal may be left out; from the reveal on each one carries a
    // step of the settlement.
    // The door sale is the house's: a table without one goes past it.
    while (next < S::REVEAL && (timings.phaseMs[next] <= 0 || (next == S::DOOR_SALE && !house_.sells()))) ++next;
    return next;
}

// The phase and whatever its work changes are gathered in one list and sent as one update, so
// clients do not see a new phase with the old round's data.
void TableRound::enter(TableServices& services, std::int32_t state, double atMs) {
    state_ = state;
    dueMs_ = atMs + (state == S::IDLE ? 0.0 : services.timings.phaseMs[state]);
    std::vector<boost::shared_ptr<RoomVariable>> vars{phaseVariable(state),
                                                      phaseTimeVariable(atMs)};
    switch (state) {
        case S::NEW_ROUND:
            // The bets stay until the next round begins rather than going at the payout, so
            // syncBets can still show the settled round. holdsNothing therefore has to look at the
            // phase as well.
            bets_.clear();
            results_.clear();
            house_.roundStarts(services, vars);
            break;
        case S::DOOR_SALE:
            house_.saleOpens(vars);
            break;
        case S::AWAIT_REVEAL:
            house_.saleCloses(vars);
            break;
        case S::REVEAL:
            revealedAtMs_ = atMs;
            reveal(services, vars);
            break;
        case S::SETTLEMENT:
            // Before the phase, so the tables know their result when they show it.
            pushMoneyGain(services);
            break;
        case S::RESULT_SHOWN:
            payOut(services);
            break;
        default:
            break;
    }
    // Gives the list away, so anything a phase wants to publish with it must be added above.
    services.server.SetRoomVariables(entry_.id, std::move(vars));
    // After the phase, so a let-go house hears of it in the wait for the next round.
    if (state == S::WAIT_NEXT_ROUND) house_.roundEnds(services);
}

// ---- the roll and the settlement ----

bool TableRound::scriptRoll(const std::vector<std::int32_t>& dice) {
    if (dice.size() != static_cast<std::size_t>(P::diceCount(entry_.mode))) return false;
    // Faces later index the count array in last100Counts, so one outside the range would write
    // past it. The whole roll is checked before it is queued, and a refused one leaves the queue
    // as it was.
    for (std::int32_t face : dice) {
        if (face < P::FIRST_FACE || face > P::LAST_FACE) return false;
    }
    scripted_.push_back(dice);
    return true;
}

// Scripted rolls go first, in the order they were queued, and take nothing from random_, so the
// random sequence resumes where it stood.
std::vector<std::int32_t> TableRound::drawRoll() {
    if (!scripted_.empty()) {
        std::vector<std::int32_t> dice = scripted_.front();
        scripted_.pop_front();
        return dice;
    }
    std::uniform_int_distribution<std::int32_t> face(P::FIRST_FACE, P::LAST_FACE);
    std::vector<std::int32_t> dice;
    for (std::int32_t i = 0; i < P::diceCount(entry_.mode); ++i) dice.push_back(face(random_));
    return dice;
}

void TableRound::reveal(TableServices& services,
                        std::vector<boost::shared_ptr<RoomVariable>>& vars) {
    roll_ = drawRoll();
    // Added before the counts are built below, so the published counts include this roll.
    history_.push_back(roll_);
    while (history_.size() > 100) history_.pop_front();

    auto dice = sfs::SFSArray::NewInstance();
    for (std::int32_t face : roll_) dice->AddInt(face);
    vars.push_back(boost::make_shared<RoomVariable>(P::RoomVar::ROLL_DICE.name, dice));
    vars.push_back(
        boost::make_shared<RoomVariable>(P::RoomVar::LAST_100_ROUND_RESULTS.name, last100Counts()));

    results_.clear();
    // A player's bets add up to one result: stakes of 100 and 50 make a held amount of 150, to be
    // given back at the payout whatever the gain.
    for (const auto& [userId, player] : bets_) {
        Result& result = results_[userId];
        result.name = player.name;
        for (const PlacedBet& bet : player.bets) {
            result.gain += BetRules::gain(bet, roll_, entry_.mode, services.settings);
            result.held += bet.amount;
        }
    }
    coverGains_.clear();
    // Runs after the bettors' pass and adds to its results. A holder without bets gets an entry
    // here, and a player who both bet and covered doors ends up with one combined result, hence
    // one payout.
    for (const auto& [userId, share] : house_.shares(roundBets(), roll_, services.settings)) {
        coverGains_[userId] = share.gain;
        Result& result = results_[userId];
        result.name = share.player.name;
        result.gain += share.gain;
        result.held += share.held;
    }
}

// Builds a fresh copy on every call, so it must be called after a change to bets_ for the house to
// see that change.
TableHouse::RoundBets TableRound::roundBets() const {
    TableHouse::RoundBets all;
    for (const auto& [userId, player] : bets_) all[userId] = player.bets;
    return all;
}

boost::shared_ptr<sfs::SFSArray> TableRound::last100Counts() const {
    // Indexed directly by face, which leaves element 0 unused. Dice are counted, not rounds: a
    // roll of 4, 4, 2 adds two to face 4 and one to face 2.
    std::int32_t byFace[P::LAST_FACE + 1] = {};
    for (const auto& dice : history_) {
        for (std::int32_t face : dice) ++byFace[face];
    }
    auto counts = sfs::SFSArray::NewInstance();
    for (std::int32_t face : P::LAST_100_FACE_OF_ELEMENT) counts->AddInt(byFace[face]);
    return counts;
}

void TableRound::pushMoneyGain(TableServices& services) const {
    auto data = sfs::SFSObject::NewInstance();
    // Keyed by player id, for the whole room to read. The narrowing affects this message alone;
    // the payout uses the full 64-bit gain.
    for (const auto& [userId, result] : results_) data->PutInt(result.name, toInt32(result.gain));
    services.server.SendExtensionResponseToRoom(entry_.id, P::MONEY_GAIN,
                                                replyParams(P::ERROR_NONE, "", data));
}

void TableRound::payOut(TableServices& services) {
    for (const auto& [userId, result] : results_) {
        const std::int64_t coins = services.accounts.settle(userId, result.held, result.gain);
        // The balance travels as a double, which holds whole coins exactly up to 2^53.
        services.server.SetUserVariables(
            userId, {boost::make_shared<sfs::UserVariable>(P::UserVar::BALANCE.name,
                                                           static_cast<double>(coins))});
    }
    // Must follow the loop, which has just given the covers back. Left in place, the house's
    // records would still count those coins as held when the next round's bets are covered.
    house_.settled();
    // Works after settled() because that clears the held amounts but keeps the door buyers and the
    // round's house, which holderOf needs.
    recordHistory(services);
}

void TableRound::recordHistory(TableServices& services) const {
    std::map<std::int32_t, PlayHistory::Round> rounds;
    // Makes a player's record on first use, as bettor or as holder. References into a std::map
    // survive insertions, so the bettor's record below stays valid while a holder's is added.
    auto roundOf = [&](std::int32_t userId) -> PlayHistory::Round& {
        auto [entry, fresh] = rounds.try_emplace(userId);
        if (fresh) {
            entry->second.dateMs = revealedAtMs_;
            entry->second.dice = roll_;
        }
        return entry->second;
    };
    for (const auto& [userId, player] : bets_) {
        PlayHistory::Round& round = roundOf(userId);
        for (const PlacedBet& bet : player.bets) {
            for (const DoorStake& stake : BetRules::stakes(bet)) {
                // The door number is used as an index just below, so anything outside the range is
                // left out.
                if (stake.door < 1 || stake.door > P::DOOR_BOTTOM_ROW) continue;
                round.bets[static_cast<std::size_t>(stake.door)] += stake.amount;
                // What the door's holder covered.
                if (auto holder = house_.holderOf(stake.door))
                    roundOf(holder->id).covered[static_cast<std::size_t>(stake.door)] += stake.amount;
            }
        }
    }
    for (auto& [userId, round] : rounds) {
        auto result = results_.find(userId);
        auto covering = coverGains_.find(userId);
        round.houseResult = covering != coverGains_.end() ? covering->second : 0;
        // Splits the combined result again. A player who won 200 on bets and lost 50 on covered
        // doors has a gain of 150 and a houseResult of -50, so playResult is 150 - (-50) = 200.
        round.playResult = (result != results_.end() ? result->second.gain : 0) - round.houseResult;
        services.history.add(userId, std::move(round));
    }
}

// ---- bets ----

void TableRound::refuse(TableServices& services, const sfs::ExtensionCall& call,
                        const char* reply, std::int32_t code,
                        boost::shared_ptr<sfs::SFSObject> data) const {
    // Goes to the sender alone, unlike accepted bets and cancellations, which the whole room
    // hears.
    services.server.SendExtensionResponse(
        call.userId, reply, replyParams(code, P::errorText(reply, code), data), entry_.id);
}

// Checks run from the free to the costly: fields, rules, repeated id, then the player's coins,
// then the house's cover. A later failure undoes what the earlier steps took, so a refused bet
// leaves both the bets and the coins unchanged.
void TableRound::bet(TableServices& services, const sfs::ExtensionCall& call) {
    const auto id = call.params->GetInt(P::KEY_BET_ID);
    const auto amount = call.params->GetInt(P::KEY_AMOUNT);
    const auto pos1 = call.params->GetInt(P::KEY_POS1);
    const auto pos2 = call.params->GetInt(P::KEY_POS2);

    auto refusal = sfs::SFSObject::NewInstance();
    refusal->PutUtfString(P::KEY_PLAYER_ID, call.userName);
    // A request without an id is answered with -1.
    refusal->PutInt(P::KEY_REFUSED_BET_ID, id ? *id : -1);

    // Creates the entry for a first-time bettor before the bet is known to be good, so each
    // refusal below has to call dropIfEmpty. A leftover empty entry would make holdsNothing report
    // a round without bets as holding some.
    Player& player = bets_[call.userId];
    player.name = call.userName;
    auto dropIfEmpty = [&] {
        if (player.bets.empty()) bets_.erase(call.userId);
    };
    if (!id || !amount || !pos1 || !pos2) {
        refuse(services, call, P::BET_RESPONSE, P::Error::BET_INVALID, refusal);
        dropIfEmpty();
        return;
    }
    const PlacedBet bet{*id, *amount, *pos1, *pos2};
    // Refusals and cancellations name bets by id, so an id is used once a round.
    const bool idTaken = std::any_of(player.bets.begin(), player.bets.end(),
                                     [&](const PlacedBet& b) { return b.id == bet.id; });

    BetRules::Context context;
    context.roomMode = entry_.mode;
    context.matchState = state_;
    context.bettorIsHouse = house_.isHouse(call.userName);
    context.limits = limits_;
    // One element more than the highest door, so a door number is its own index. It sums what the
    // player already has on each door; the new bet is not in it.
    context.bettorOnDoor.assign(P::DOOR_BOTTOM_ROW + 1, 0);
    for (const PlacedBet& placed : player.bets) {
        for (const DoorStake& stake : BetRules::stakes(placed))
            context.bettorOnDoor[static_cast<std::size_t>(stake.door)] += stake.amount;
    }
    std::int32_t code = BetRules::check(bet, context);
    if (code == P::ERROR_NONE && idTaken) code = P::Error::BET_INVALID;
    // Comes last among these checks because it takes coins: a bet already refused skips the call
    // and has nothing to give back.
    if (code == P::ERROR_NONE && !services.accounts.stake(call.userId, bet.amount))
        code = P::Error::BET_NOT_ENOUGH_MONEY;
    if (code == P::ERROR_NONE) {
        // Added before the cover is worked out, since roundBets() reads bets_. If the house cannot
        // cover it, cover() has changed nothing, and removing this last bet and returning its
        // stake restores the earlier state.
        player.bets.push_back(bet);
        // The house takes a bet only while it can pay the worst roll of all it took.
        if (!house_.cover(services, roundBets())) {
            player.bets.pop_back();
            services.accounts.unstake(call.userId, bet.amount);
            code = P::Error::BET_MAXIMUM_REACHED;
        }
    }
    if (code != P::ERROR_NONE) {
        refuse(services, call, P::BET_RESPONSE, code, refusal);
        dropIfEmpty();
        return;
    }

    auto accepted = sfs::SFSObject::NewInstance();
    accepted->PutInt(P::KEY_BET_ID, bet.id);
    accepted->PutInt(P::KEY_AMOUNT, bet.amount);
    accepted->PutInt(P::KEY_POS1, bet.pos1);
    accepted->PutInt(P::KEY_POS2, bet.pos2);
    auto data = sfs::SFSObject::NewInstance();
    data->PutUtfString(P::KEY_PLAYER_ID, call.userName);
    data->PutSFSObject(P::KEY_BET, accepted);
    services.server.SendExtensionResponseToRoom(entry_.id, P::BET_RESPONSE,
                                                replyParams(P::ERROR_NONE, "", data));
}

// Takes back all of the sender's bets of the round at once; there is no cancelling a single one.
void TableRound::cancelBets(TableServices& services, const sfs::ExtensionCall& call) {
    auto data = sfs::SFSObject::NewInstance();
    data->PutUtfString(P::KEY_PLAYER_ID, call.userName);
    // The house may keep its players from taking back their bets.
    if (state_ != S::BETTING || house_.cancelLocked()) {
        refuse(services, call, P::CANCEL_BET_RESPONSE, P::Error::CANCEL_TOO_LATE, data);
        return;
    }
    auto player = bets_.find(call.userId);
    if (player == bets_.end() || player->second.bets.empty()) {
        refuse(services, call, P::CANCEL_BET_RESPONSE, P::Error::CANCEL_NOTHING_BET, data);
        return;
    }
    // Ids and stakes are collected first, because the erase below destroys the bets they come
    // from.
    std::vector<std::int32_t> ids;
    std::int64_t stakes = 0;
    for (const PlacedBet& bet : player->second.bets) {
        ids.push_back(bet.id);
        stakes += bet.amount;
    }
    bets_.erase(player);
    services.accounts.unstake(call.userId, stakes);
    // Follows the erase so that the house's hold is worked out from the bets that remain.
    house_.cover(services, roundBets());
    data->PutIntArray(P::KEY_CANCELLED_BET_IDS, ids);
    services.server.SendExtensionResponseToRoom(entry_.id, P::CANCEL_BET_RESPONSE,
                                                replyParams(P::ERROR_NONE, "", data));
}

void TableRound::syncBets(TableServices& services, const sfs::ExtensionCall& call) const {
    auto all = sfs::SFSObject::NewInstance();
    for (const auto& entry : bets_) {
        auto list = sfs::SFSArray::NewInstance();
        for (const PlacedBet& bet : entry.second.bets) {
            auto item = sfs::SFSObject::NewInstance();
            item->PutInt(P::KEY_BET_ID, bet.id);
            item->PutInt(P::KEY_AMOUNT, bet.amount);
            // This reply names the positions with its own keys, not the KEY_POS1 and KEY_POS2 of a
            // bet reply.
            item->PutInt(P::KEY_SYNC_POS, bet.pos1);
            item->PutInt(P::KEY_SYNC_POS2, bet.pos2);
            list->AddSFSObject(item);
        }
        all->PutSFSArray(entry.second.name, list);
    }
    auto data = sfs::SFSObject::NewInstance();
    data->PutSFSObject(P::KEY_BETS, all);
    services.server.SendExtensionResponse(call.userId, P::SYNC_BETS_RESPONSE,
                                          replyParams(P::ERROR_NONE, "", data), entry_.id);
}

// The comparison leans on the phase order: RESULT_SHOWN and whatever comes after it count as paid,
// though bets_ is still filled then.
bool TableRound::holdsNothing() const {
    // From the payout on, the round's bets are only its record.
    return bets_.empty() || state_ == S::IDLE || state_ >= S::RESULT_SHOWN;
}

void TableRound::abandon(PlayerAccounts& accounts) {
    // Keeps stakes from being returned twice, since the payout has already given them back by
    // then.
    if (holdsNothing()) return;
    for (const auto& [userId, player] : bets_) {
        std::int64_t stakes = 0;
        for (const PlacedBet& bet : player.bets) stakes += bet.amount;
        accounts.unstake(userId, stakes);
    }
    bets_.clear();
    // Abandoning between the reveal and the payout would otherwise leave results for payOut to
    // settle, on top of the stakes returned here.
    results_.clear();
    house_.abandon(accounts);
}

// True means the command was one of these, not that the request was granted; TableHouse sends the
// answer itself. It keeps no phase or bets of its own, so the requests that depend on them are
// handed state_ and a fresh copy of the bets.
bool TableRound::houseRequest(TableServices& services, const sfs::ExtensionCall& call,
                              bool housesElsewhere) {
    if (call.command == P::REGISTER_DEALER) {
        house_.registerDealer(services, call, state_, housesElsewhere);
    } else if (call.command == P::CANCEL_DEALER) {
        house_.cancelDealer(services, call, state_);
    } else if (call.command == P::RELEASE_DEALER_SLOT) {
        house_.releaseDoor(services, call, state_, roundBets());
    } else if (call.command == P::GET_DEALER_SLOT) {
        house_.takeDoor(services, call, state_, roundBets());
    } else if (call.command == P::SET_OPTION) {
        house_.setOption(services, call);
    } else if (call.command == P::GET_STATUS_BETS) {
        house_.statusBets(services, call, roundBets());
    } else {
        return false;
    }
    return true;
}

}  // namespace sim
