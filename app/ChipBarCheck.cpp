/*
 * Adds a script step that compares two pairs of strings: what the chip bar's texts read, and what
 * the game server's record works out to for the same user. The poll takes both afresh, is ready on
 * a match, waits on a difference while the table is still in the given phase, and fails with both
 * pairs once the table has left it. The figures are compared as formatted text, so both sides
 * depend on the same coin format.
 */
#include "ChipBarCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "LocalPeers.h"
#include "PlayScript.h"
#include "SessionScript.h"
#include "engine/ui/Text.h"
#include "model/SmartFoxConnection.h"
#include "sfs/User.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "table/round/Bet.h"
#include "table/round/MoneyFlights.h"

namespace {

using Poll = PlayScript::Poll;

// The phase's events reach the table within this.
constexpr double kServer = 30.0;

}  // namespace

ChipBarCheck::Figures ChipBarCheck::shown(const TableScene& table) {
    // A text that does not exist reads "(none)", so a missing label shows up as a difference
    // instead of a null dereference.
    return {table.balanceText ? table.balanceText->getString() : std::string("(none)"),
            table.bettingText ? table.bettingText->getString() : std::string("(none)")};
}

ChipBarCheck::Figures ChipBarCheck::held(TableScene& table) const {
    const std::string me = table.myName();
    // The bets stay on the board until the next round, but the server settles them as the
    // result shows.
    const bool settled = table.round().phase() == TableProtocol::State::RESULT_SHOWN ||
                         table.round().phase() == TableProtocol::State::WAIT_NEXT_ROUND;
    std::int64_t booked = 0;
    // A settled bet counts as 0: bets of 100 and 50 give 150 during betting and 0 once the result
    // shows.
    for (const auto& bet : table.round().bets().list(me)) booked += settled ? 0 : bet->amount;
    const std::int32_t userId = SmartFoxConnection::Instance()->userid;
    std::optional<std::int64_t> coins = peers_.coinsOf(userId);
    std::optional<std::int64_t> staked = peers_.stakedOf(userId);
    // The house and a door's holder have coins held to cover the doors, which the chip bar does
    // not count as bet: their stakes are the bets they placed.
    const std::vector<std::string> holders = table.GetListDealerSlot();
    const bool covers = table.userIsHouse() || std::find(holders.begin(), holders.end(), me) != holders.end();
    // Without a coin record, or for a user who covers doors, the stake is the sum of the user's
    // own bets on the board.
    if (!coins || covers) staked = booked;
    if (!coins) {
        auto user = TableVariables::me();
        const double balance = user ? TableVariables::userDouble(*user, TableProtocol::UserVar::BALANCE.name) : 0;
        coins = TableVariables::wholeCoins(balance);
    }
    // The balance is what remains after the stakes: 1000 coins with 200 staked give 800 and 200.
    return {MoneyFlights::coinsText(static_cast<double>(*coins - *staked)),
            MoneyFlights::coinsText(static_cast<double>(*staked))};
}

std::string ChipBarCheck::describe(const Figures& shown, const Figures& held) {
    return "the chip bar shows balance " + shown.balance + " and " + shown.betting +
           " being bet, the game server holds balance " + held.balance + " and stakes " + held.betting;
}

void ChipBarCheck::add(PlayScript& script, int round, int state) {
    const std::string what = "round " + std::to_string(round) + ", phase " + std::to_string(state) +
                             ": the chip bar agrees with the game server";
    script.add({what, SessionScript::frames(kServer),
                [this, state] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    const Figures now = shown(*table);
                    const Figures record = held(*table);
                    if (now == record) return Poll::ready();
                    // The match was tested first, so figures that agree late still pass even when
                    // the phase has already moved on.
                    if (table->round().phase() != state) {
                        return Poll::fail("at phase " + std::to_string(state) + " " + describe(now, record));
                    }
                    return Poll::wait();
                },
                nullptr,
                [this] {
                    TableScene* table = SessionScript::runningTable();
                    return table ? describe(shown(*table), held(*table)) : std::string();
                }});
}
