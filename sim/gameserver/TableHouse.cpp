/*
 * Runs the house seat of one table: who holds it, which doors it sells during a round, and who
 * owes what once the dice are known. house_ is the seat now, next_ waits for a coming round, and
 * roundHouse_ is whoever the running round bills, even after leaving the seat. Requests check
 * state and money, answer the sender and then publish room variables. A round needs roundStarts()
 * first, then cover() for its bets, saleOpens() and saleCloses() around the door sale, shares()
 * for the payment and roundEnds() last.
 */
#include "gameserver/TableHouse.h"

#include <boost/make_shared.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "gameserver/TableReplies.h"
#include "gameserver/TableRound.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"

namespace sim {

namespace {

namespace P = TableProtocol;
namespace E = TableProtocol::Error;
namespace S = TableProtocol::State;
using sfs::RoomVariable;

// Codes of refusals the table shows nothing for.
constexpr std::int32_t kNotTheHouse = E::RELEASE_DOOR_NOT_HOUSE;
constexpr std::int32_t kBadRequest = E::RELEASE_DOOR_INVALID;

// The two coin texts go through formatted(), which passes one string that is already grouped, so
// each must hold exactly one %s and no number format.
constexpr const char* kHouseNeedsCoins = "Bạn cần ít nhất %s Xu để làm cái.";
constexpr const char* kDoorNeedsCoins = "Bạn cần %s Xu để nhận cửa này.";
constexpr const char* kCancelLockedOn = "Người chơi không thể hủy cược ở bàn của bạn.";
constexpr const char* kCancelLockedOff = "Người chơi có thể hủy cược ở bàn của bạn.";

// Dots go in from the right, so earlier insertions do not shift the later positions: 1234567
// becomes 1234.567 at i = 4 and 1.234.567 at i = 1. The sign is set aside first, so that it is not
// counted as a digit.
std::string grouped(std::int64_t amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ".");
    return amount < 0 ? "-" + digits : digits;
}

// The result is cut at 159 bytes. Vietnamese letters take more than one byte in UTF-8, so a longer
// text needs its size counted in bytes, not letters.
std::string formatted(const char* format, std::int64_t amount) {
    char text[160];
    std::snprintf(text, sizeof text, format, grouped(amount).c_str());
    return text;
}

// In these states the seat may change hands at once. In any other, registerDealer() queues the
// player and cancelDealer() refuses a seated house.
bool betweenRounds(std::int32_t state) {
    return state == S::IDLE || state == S::IDLE_TOO || state == S::WAIT_NEXT_ROUND;
}

boost::shared_ptr<RoomVariable> stringVar(const std::string& name, const std::string& value) {
    return boost::make_shared<RoomVariable>(name, value);
}

}  // namespace

TableHouse::TableHouse(const GameRooms::Entry& entry, const RoomLimits& limits)
    : entry_(entry), limits_(limits) {}

// True for the seated house and also for one that left its seat but still pays the running round.
// An empty name matches nobody.
bool TableHouse::isHouse(const std::string& name) const {
    return !name.empty() && ((house_ && house_->name == name) || (roundHouse_ && roundHouse_->name == name));
}

bool TableHouse::sellable(std::int32_t door) const {
    return door >= P::firstSaleDoor(entry_.mode) && door <= P::lastSaleDoor(entry_.mode);
}

// Adds up all players' stakes by door, after BetRules has split each bet into its door stakes. The
// vector is indexed by door number, so slot 0 stays 0. The isDoor() test keeps a stake on a door
// this mode lacks from being used as an index.
std::vector<std::int64_t> TableHouse::doorTotals(const RoundBets& bets) const {
    std::vector<std::int64_t> totals(static_cast<std::size_t>(P::lastDoor(entry_.mode) + 1), 0);
    for (const auto& player : bets) {
        for (const PlacedBet& bet : player.second) {
            for (const DoorStake& stake : BetRules::stakes(bet)) {
                if (BetRules::isDoor(entry_.mode, stake.door)) totals[static_cast<std::size_t>(stake.door)] += stake.amount;
            }
        }
    }
    return totals;
}

void TableHouse::answer(TableServices& services, const sfs::ExtensionCall& call, const char* reply,
                        std::int32_t code, const std::string& message) const {
    // An empty message means the standard text for this reply and code.
    const std::string text = message.empty() ? P::errorText(reply, code) : message;
    services.server.SendExtensionResponse(call.userId, reply, replyParams(code, text, nullptr), entry_.id);
}

void TableHouse::publish(TableServices& services, RoomVars vars) const {
    // Callers may pass an empty list when nothing changed, and then no update is sent.
    if (!vars.empty()) services.server.SetRoomVariables(entry_.id, std::move(vars));
}

// Seats a house, or empties the seat on nullopt, and resets what belonged to the previous one: its
// count of rounds and its lock on cancelling bets. The new values are only appended to `vars`, and
// the caller must publish them. roundHouse_ is left alone, so a change of seat does not move the
// running round's debts.
void TableHouse::setHouse(TableServices& services, const std::optional<Player>& house, RoomVars& vars) {
    house_ = house;
    roundsAsHouse_ = 0;
    cancelLocked_ = false;
    std::string display, avatar;
    double balance = 0;
    if (house) {
        // Without an account the name is still published, with an empty display name and avatar
        // and a balance of 0.
        if (auto record = services.accounts.get(house->id)) {
            display = record->displayName;
            avatar = record->avatarUrl;
            balance = static_cast<double>(record->coins);
        }
    }
    vars.push_back(stringVar(P::RoomVar::DEALER_ID.name, house ? house->name : ""));
    vars.push_back(stringVar(P::RoomVar::DEALER_DISPLAY_NAME.name, display));
    vars.push_back(stringVar(P::RoomVar::DEALER_AVATAR.name, avatar));
    vars.push_back(boost::make_shared<RoomVariable>(P::RoomVar::DEALER_BALANCE.name, balance));
}

// ---- requests ----

bool TableHouse::engages(std::int32_t userId) const {
    auto is = [userId](const std::optional<Player>& p) { return p && p->id == userId; };
    return is(house_) || is(next_) || is(roundHouse_);
}

// Brings the coins held from the round's house in line with the worst these bets could cost it,
// moving only the difference: with 300 held and 500 needed it stakes 200 more, and with 100 needed
// it gives 200 back. On false the house cannot pay for these bets, and both the hold and
// houseHeld_ are as before. A round without a house needs no cover.
bool TableHouse::cover(TableServices& services, const RoundBets& bets) {
    if (!roundHouse_) return true;
    const std::int64_t needed = BetRules::worstCover(entry_.mode, doorTotals(bets), services.settings);
    if (needed > houseHeld_) {
        if (!services.accounts.stake(roundHouse_->id, needed - houseHeld_)) return false;
    } else if (needed < houseHeld_) {
        services.accounts.unstake(roundHouse_->id, houseHeld_ - needed);
    }
    houseHeld_ = needed;
    return true;
}

void TableHouse::registerDealer(TableServices& services, const sfs::ExtensionCall& call,
                                std::int32_t state, bool housesElsewhere) {
    const char* reply = P::REGISTER_DEALER_RESPONSE;
    // One purse covers one table: a house elsewhere, even one that left a round it still
    // pays, is a house already.
    if (house_ || housesElsewhere) {
        answer(services, call, reply, E::REGISTER_HOUSE_EXISTS);
        return;
    }
    if (next_) {
        answer(services, call, reply, E::REGISTER_HOUSE_ALREADY_REGISTERED);
        return;
    }
    const auto record = services.accounts.get(call.userId);
    // What the player has staked at any table is not there to cover this one.
    const std::int64_t free = record ? record->coins - record->staked : 0;
    if (free < limits_.minBalanceOfDealer) {
        answer(services, call, reply, E::REGISTER_HOUSE_NOT_ENOUGH_MONEY,
               formatted(kHouseNeedsCoins, limits_.minBalanceOfDealer));
        return;
    }
    const Player player{call.userId, call.userName};
    RoomVars vars;
    // Between rounds the seat is taken at once. During a round the player waits in next_ until
    // roundStarts(), because the running round already has its payer, or has none.
    if (betweenRounds(state)) {
        setHouse(services, player, vars);
    } else {
        next_ = player;
        vars.push_back(stringVar(P::RoomVar::DEALER_ID_NEXT_MATCH.name, player.name));
    }
    answer(services, call, reply, P::ERROR_NONE, "");
    publish(services, std::move(vars));
}

void TableHouse::cancelDealer(TableServices& services, const sfs::ExtensionCall& call,
                              std::int32_t state) {
    const char* reply = P::CANCEL_DEALER_RESPONSE;
    RoomVars vars;
    if (next_ && next_->id == call.userId) {
        // A registration not yet in effect may be withdrawn at any time.
        next_.reset();
        vars.push_back(stringVar(P::RoomVar::DEALER_ID_NEXT_MATCH.name, ""));
    } else if (!house_ || house_->id != call.userId) {
        answer(services, call, reply, kNotTheHouse, "Bạn không phải nhà cái.");
        return;
    } else if (!betweenRounds(state)) {
        answer(services, call, reply, E::CANCEL_DEALER_LOCKED);
        return;
    } else {
        // Only a seated house between rounds gets here, so no running round loses its house
        // through this request.
        setHouse(services, std::nullopt, vars);
    }
    answer(services, call, reply, P::ERROR_NONE, "");
    publish(services, std::move(vars));
}

void TableHouse::releaseDoor(TableServices& services, const sfs::ExtensionCall& call,
                             std::int32_t state, const RoundBets& bets) {
    const char* reply = P::RELEASE_DEALER_SLOT_RESPONSE;
    // The slot comes from the client and may be absent, so it is tested before each use below. The
    // order of the checks also matters: doors_[*door] creates an entry when there is none, and
    // only a sellable door may reach it.
    const auto door = call.params->GetInt(P::KEY_SLOT);
    if (state != S::DOOR_SALE) {
        answer(services, call, reply, E::RELEASE_DOOR_NOT_TIME);
    } else if (!door || !sellable(*door)) {
        answer(services, call, reply, E::RELEASE_DOOR_INVALID);
    } else if (!house_ || house_->id != call.userId) {
        answer(services, call, reply, E::RELEASE_DOOR_NOT_HOUSE);
    } else if (doors_[*door].released) {
        answer(services, call, reply, E::RELEASE_DOOR_ALREADY);
    } else if (doorTotals(bets)[static_cast<std::size_t>(*door)] <= 0) {
        answer(services, call, reply, E::RELEASE_DOOR_NO_BETS);
    } else {
        // Releasing only puts the door on sale. Until somebody takes it, holderOf() still names
        // the round's house, which pays for it if no buyer comes. The empty owner variable tells
        // the table that the door is free.
        doors_[*door].released = true;
        answer(services, call, reply, P::ERROR_NONE, "");
        publish(services, {stringVar(P::doorOwnerVariable(*door), "")});
    }
}

void TableHouse::takeDoor(TableServices& services, const sfs::ExtensionCall& call, std::int32_t state,
                          const RoundBets& bets) {
    const char* reply = P::GET_DEALER_SLOT_RESPONSE;
    const auto door = call.params->GetInt(P::KEY_SLOT);
    if (state != S::DOOR_SALE) {
        answer(services, call, reply, E::TAKE_DOOR_NOT_TIME);
        return;
    }
    if (!door || !sellable(*door)) {
        answer(services, call, reply, E::TAKE_DOOR_INVALID);
        return;
    }
    if (!house_) {
        answer(services, call, reply, E::TAKE_DOOR_NO_HOUSE);
        return;
    }
    // This may create an entry with no buyer. Such an entry counts as unsold wherever doors_ is
    // read, so a refused request leaves nothing to undo.
    Door& sale = doors_[*door];
    // Tested before `released`, which stays true after a sale, so a late buyer hears that the door
    // is taken.
    if (sale.buyer) {
        answer(services, call, reply, E::TAKE_DOOR_ALREADY_TAKEN);
        return;
    }
    // Only a door the house released is on sale, and never to the house itself.
    if (!sale.released || house_->id == call.userId) {
        answer(services, call, reply, E::TAKE_DOOR_INVALID);
        return;
    }
    if (doorTotals(bets)[static_cast<std::size_t>(*door)] <= 0) {
        answer(services, call, reply, E::TAKE_DOOR_NO_BETS);
        return;
    }
    // The buyer must be able to pay the door's worst roll; that much is held until
    // the round is paid.
    const std::vector<std::int32_t> worst = BetRules::worstRollFor(entry_.mode, *door);
    std::int64_t cover = 0;
    for (const auto& player : bets) {
        for (const PlacedBet& bet : player.second) {
            for (const DoorStake& stake : BetRules::stakes(bet)) {
                // Each stake is floored at 0, so one that loses on this roll does not lower the
                // cover: gains of 300 and -100 need 300, not 200.
                if (stake.door == *door) cover += std::max<std::int64_t>(0, BetRules::stakeGain(stake, worst, entry_.mode, services.settings));
            }
        }
    }
    // The hold comes before the buyer is recorded. If it fails, the door stays on sale for others.
    if (!services.accounts.stake(call.userId, cover)) {
        answer(services, call, reply, E::TAKE_DOOR_NOT_ENOUGH_MONEY, formatted(kDoorNeedsCoins, cover));
        return;
    }
    sale.buyer = Player{call.userId, call.userName};
    // The exact amount is kept, because abandon() and shares() must later free just what was held
    // here.
    sale.held = cover;
    answer(services, call, reply, P::ERROR_NONE, "");
    publish(services, {stringVar(P::doorOwnerVariable(*door), call.userName)});
}

void TableHouse::setOption(TableServices& services, const sfs::ExtensionCall& call) {
    const char* reply = P::SET_OPTION_RESPONSE;
    const auto option = call.params->GetInt(P::KEY_OPTION);
    const auto value = call.params->GetInt(P::KEY_VALUE);
    if (!house_ || house_->id != call.userId) {
        answer(services, call, reply, kNotTheHouse, "Bạn không phải nhà cái.");
        return;
    }
    // The optionals are tested before they are read, and the value must be exactly 0 or 1.
    // Anything else is refused and leaves the lock unchanged.
    if (!option || *option != P::OPTION_HOUSE_CANCEL_BET || !value || (*value != 0 && *value != 1)) {
        answer(services, call, reply, kBadRequest, "Tùy chọn không hợp lệ.");
        return;
    }
    const bool locked = *value == 1;
    // The table sends the option again at every change of a door's holder: only a change is
    // worth a message.
    const bool changed = locked != cancelLocked_;
    cancelLocked_ = locked;
    answer(services, call, reply, P::ERROR_NONE, !changed ? "" : locked ? kCancelLockedOn : kCancelLockedOff);
}

// Splits the door totals into two arrays of equal length, indexed by door. Each door's total goes
// into one of them and the other keeps 0: if door 3 has 500 on it and was bought, `buyers` has 500
// there and `house` has 0.
void TableHouse::statusBets(TableServices& services, const sfs::ExtensionCall& call,
                            const RoundBets& bets) const {
    const std::vector<std::int64_t> totals = doorTotals(bets);
    std::vector<std::int32_t> house(totals.size(), 0), buyers(totals.size(), 0);
    for (std::size_t door = 1; door < totals.size(); ++door) {
        // find() is used because the method is const and must not create entries.
        auto sale = doors_.find(static_cast<std::int32_t>(door));
        const bool bought = sale != doors_.end() && sale->second.buyer;
        // The reply carries 32-bit numbers, so a total of 3000000000 is sent as 2147483647 instead
        // of wrapping to a negative one.
        const auto amount = static_cast<std::int32_t>(std::min<std::int64_t>(totals[door], INT32_MAX));
        (bought ? buyers : house)[door] = amount;
    }
    auto data = sfs::SFSObject::NewInstance();
    data->PutIntArray(P::KEY_SUM_BET_FOR_DEALER, house);
    data->PutIntArray(P::KEY_SUM_BET_FOR_BANKER, buyers);
    services.server.SendExtensionResponse(call.userId, P::STATUS_BETS_RESPONSE,
                                          replyParams(P::ERROR_NONE, "", data), entry_.id);
}

// ---- the round ----

void TableHouse::roundStarts(TableServices& services, RoomVars& vars) {
    // A waiting player moves up only into an empty seat. next_ is reset after the call because
    // setHouse() reads it by reference.
    if (!house_ && next_) {
        setHouse(services, next_, vars);
        next_.reset();
        vars.push_back(stringVar(P::RoomVar::DEALER_ID_NEXT_MATCH.name, ""));
    }
    // Fixes who pays this round. Later changes to house_ do not touch it until roundEnds().
    roundHouse_ = house_;
    if (house_) ++roundsAsHouse_;
    // This forgets the buyers' holds without giving any coins back, so the previous round must
    // have been paid or abandoned by now.
    doors_.clear();
    for (std::int32_t door = P::firstSaleDoor(entry_.mode); door <= P::lastSaleDoor(entry_.mode); ++door)
        vars.push_back(stringVar(P::doorOwnerVariable(door), ""));
}

// Puts the house's name on every door it could sell. A door that releaseDoor() then blanks stands
// out as free to take.
void TableHouse::saleOpens(RoomVars& vars) {
    if (!house_) return;
    for (std::int32_t door = P::firstSaleDoor(entry_.mode); door <= P::lastSaleDoor(entry_.mode); ++door)
        vars.push_back(stringVar(P::doorOwnerVariable(door), house_->name));
}

void TableHouse::saleCloses(RoomVars& vars) {
    if (!house_) return;
    for (std::int32_t door = P::firstSaleDoor(entry_.mode); door <= P::lastSaleDoor(entry_.mode); ++door) {
        auto sale = doors_.find(door);
        // A bought door keeps its buyer's name, and roundStarts() blanks it for the next round.
        if (sale == doors_.end() || !sale->second.buyer) vars.push_back(stringVar(P::doorOwnerVariable(door), ""));
    }
}

// Needs a seated house, since house_ is read without a test; roundEnds() makes sure of it.
void TableHouse::kick(TableServices& services, std::int32_t code) {
    // A copy is needed because setHouse() clears house_ before the notice is sent.
    const Player gone = *house_;
    RoomVars vars;
    setHouse(services, std::nullopt, vars);
    services.server.SendExtensionResponse(gone.id, P::KICK_DEALER,
                                          replyParams(code, P::errorText(P::KICK_DEALER, code), nullptr), entry_.id);
    publish(services, std::move(vars));
}

// Must run after the payment. Before it, the house's cover would still count as staked and could
// cost it the seat, and shares() would find no house to bill once roundHouse_ is gone.
void TableHouse::roundEnds(TableServices& services) {
    roundHouse_.reset();
    if (!house_) return;
    const auto record = services.accounts.get(house_->id);
    if (!record || record->coins - record->staked < limits_.minBalanceOfDealer) {
        kick(services, E::KICK_HOUSE_NOT_ENOUGH_MONEY);
    } else if (services.timings.maxHouseRounds > 0 && roundsAsHouse_ >= services.timings.maxHouseRounds) {
        kick(services, E::KICK_HOUSE_TOO_MANY_ROUNDS);
    } else {
        publish(services, {boost::make_shared<RoomVariable>(P::RoomVar::DEALER_BALANCE.name,
                                                            static_cast<double>(record->coins))});
    }
}

// Withdraws a leaving player from the queue or the seat, matching by name. roundHouse_ stays set
// on purpose, so cover(), holderOf() and shares() go on billing that player. For anyone else
// `vars` stays empty and nothing is sent.
void TableHouse::left(TableServices& services, const std::string& name) {
    RoomVars vars;
    if (next_ && next_->name == name) {
        next_.reset();
        vars.push_back(stringVar(P::RoomVar::DEALER_ID_NEXT_MATCH.name, ""));
    }
    // A house that leaves still pays the round it began.
    if (house_ && house_->name == name) setHouse(services, std::nullopt, vars);
    publish(services, std::move(vars));
}

// ---- the settlement ----

void TableHouse::abandon(PlayerAccounts& accounts) {
    for (const auto& sale : doors_) {
        if (sale.second.buyer) accounts.unstake(sale.second.buyer->id, sale.second.held);
    }
    if (roundHouse_) accounts.unstake(roundHouse_->id, houseHeld_);
    settled();
}

// Who pays the bets on a door: its buyer if it was sold, else the house that began the round, and
// nobody when the round has no house.
std::optional<TableHouse::Player> TableHouse::holderOf(std::int32_t door) const {
    auto sale = doors_.find(door);
    if (sale != doors_.end() && sale->second.buyer) return sale->second.buyer;
    return roundHouse_;
}

// Works out what each payer owes or earns, without moving any coins. Buyers and the house are
// entered before the bets are read, so a payer whose doors end up even still gets a share with the
// hold to be freed.
std::map<std::int32_t, TableHouse::Share> TableHouse::shares(const RoundBets& bets,
                                                             const std::vector<std::int32_t>& roll,
                                                             const GameplaySettings& settings) const {
    std::map<std::int32_t, Share> result;
    for (const auto& sale : doors_) {
        if (!sale.second.buyer) continue;
        Share& share = result[sale.second.buyer->id];
        share.player = *sale.second.buyer;
        // Shares are keyed by user id, so a buyer of two doors holding 100 and 250 gets one share
        // with 350 held.
        share.held += sale.second.held;
    }
    if (roundHouse_) {
        Share& share = result[roundHouse_->id];
        share.player = *roundHouse_;
        share.held += houseHeld_;
    }
    for (const auto& player : bets) {
        for (const PlacedBet& bet : player.second) {
            for (const DoorStake& stake : BetRules::stakes(bet)) {
                const std::optional<Player> holder = holderOf(stake.door);
                if (!holder) continue;
                // The holder's result mirrors the bettor's: a stake that wins 200 takes 200 from
                // the holder, and one that loses 100 adds 100.
                result[holder->id].gain -= BetRules::stakeGain(stake, roll, entry_.mode, settings);
            }
        }
    }
    return result;
}

}  // namespace sim
