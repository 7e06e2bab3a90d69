/*
 * Writes a run of table rounds into a script: first the seat, then the house registration, then
 * the steps for each state of each round. While betting is open, a plan is made from the chips,
 * limits and balance, kept in planned_ and tapped out. The next step works out from the same plan
 * what each door must hold and waits until the board agrees. The settlement step saves the gain
 * and the floating text in members, which the result step prints before it compares the balances.
 * When the player is the house, no bets are added.
 */
#include "TableRounds.h"

#include <algorithm>

#include "LocalPeers.h"
#include "PlayScript.h"
#include "RunningScreen.h"
#include "SessionScript.h"
#include "Transcript.h"
#include "engine/base/Ref.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/SmartFoxConnection.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/BetSplit.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/TienGiay.h"
#include "util/GUtils.h"

namespace {

using Poll = PlayScript::Poll;
namespace S = TableProtocol::State;

// A round of the game server with the wait for its first phase, and the bets' way to it and back.
constexpr double kRound = 70.0;
constexpr double kServer = 30.0;

// The doors the plan bets on: the single bet, the pair of three dice (by its button's name) and
// the bet over the limit (the top row on the one-die board).
constexpr int kSingleDoor = 4;
// Must name the same pair as the two door numbers below: the button is found by this name, while
// the expected amounts and the label go by the numbers.
constexpr const char* kPairButton = "Dat_Nai_Bau";
constexpr int kPairFirst = 1;
constexpr int kPairSecond = 2;
// The faces by door, as a player names them.
constexpr const char* kFaces[] = {"", "Nai", "Bau", "Ga", "Tom", "Cua", "Ca"};
// Differs from the single door 4 and the pair 1 and 2, so on three dice no two planned bets share
// a door.
constexpr int kCutDoorThreeDice = 6;

// The cast drops any fraction before formatting, so 1500.9 is written as 1500.
std::string money(double value) {
    return GUtils::ConvertMoneyToFormatString(static_cast<long>(value));
}

int cutDoor(const TableScene& table) {
    return table.mode().oneDie ? TableMode::kTopRowDoor : kCutDoorThreeDice;
}

// The chip values of the bar, ascending.
std::vector<int> chipValues(const TableScene& table) {
    std::vector<int> values;
    for (const auto& chip : table.chips) {
        // Only chips that can be chosen and have a button count, so the plan does not ask for a
        // chip the player could not tap.
        if (chip && chip->selectable() && chip->button) values.push_back(chip->value);
    }
    // plan takes the first value that is large enough, which is the smallest one only in ascending
    // order.
    std::sort(values.begin(), values.end());
    return values;
}

// The pair buttons lie over the doors' edges and centres; a player taps a door where no pair
// button covers it. The point, in world space, or none.
bool uncoveredPoint(TableScene& table, engine::ui::Widget* door, engine::Vec2& out) {
    // Without this node the inner loop does not run, and the first grid point the door itself
    // accepts is taken.
    engine::Node* pairs = engine::testing::findByName(&table, "Dat2Cua");
    const engine::Size size = door->getContentSize();
    // Tries the inner points of an 8 by 8 grid, 49 at most, leaving out the door's edges. On a
    // door 160 wide, x runs 20, 40 and so on up to 140.
    constexpr int kSteps = 8;
    for (int i = 1; i < kSteps; ++i) {
        for (int j = 1; j < kSteps; ++j) {
            const engine::Vec2 point = door->convertToWorldSpace(
                engine::Vec2(size.width * i / kSteps, size.height * j / kSteps));
            bool covered = false;
            for (std::size_t k = 0; pairs && k < pairs->getChildrenCount(); ++k) {
                auto* pair = dynamic_cast<engine::ui::Widget*>(pairs->getChildren().at(k));
                if (pair && pair->isVisible() && pair->hitTest(point)) covered = true;
            }
            // The door must accept the point as well, since a point inside its content size need
            // not pass its own hit test.
            if (!covered && door->hitTest(point)) {
                out = point;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TableRounds::TableRounds(SessionScript& session, Transcript& transcript, LocalPeers& peers,
                         int rounds, HouseSteps::Plan house)
    : session_(session), transcript_(transcript), peers_(peers), rounds_(rounds), house_(session, transcript, house), chipBar_(peers) {}

void TableRounds::addTo(PlayScript& script) {
    script.add({"the table's seat check seats the player", SessionScript::frames(kServer),
                [] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    return Poll::readyIf(table->seat() != TableScene::kSeatNone);
                },
                [this] {
                    TableScene* table = SessionScript::runningTable();
                    transcript_.line("table", "seated at seat " + std::to_string(table->seat()) +
                                                  ", balance " + money(table->balance()));
                    return std::string();
                },
                [] {
                    // Tells two timeouts apart: the check ran but gave no seat, or it never ran.
                    TableScene* table = SessionScript::runningTable();
                    return table && table->seatCheckDone() ? std::string("the seat check ran; no seat came")
                                                           : std::string("the seat check has not run");
                }});
    // Added after the seat step and before the rounds, so registration steps come once, with the
    // player already seated.
    house_.addRegistration(script);
    for (int round = 1; round <= rounds_; ++round) {
        // The callback gets a state of the round and adds the steps that belong to it. It copies
        // the round number, which the loop goes on changing.
        session_.addRound(script, [this, round](PlayScript& s, int state) {
            // Comes before the other steps of the state, so in the betting phase the chip bar is
            // checked before any chip is tapped.
            chipBar_.add(s, round, state);
            // The house takes the bets; it places none.
            if (state == S::BETTING && !house_.house()) addBets(s, round);
            if (state == S::BETTING_CLOSED) house_.addSale(s, round);
            if (state == S::SETTLEMENT) {
                house_.addSettlement(s, round);
                addGain(s, round);
            }
            if (state == S::RESULT_SHOWN) addResult(s, round);
            // Left out after the last round, as no round follows: with three rounds it is added
            // after the first and second only.
            if (state == S::WAIT_NEXT_ROUND && round < rounds_) house_.addStayHouse(s, round);
        });
    }
}

// Example: limits 1000 to 10000 and chips 1000, 5000, 10000. The single bet is 1000, the pair
// takes the first chip from 2000 up, 5000, and the cut bet is 1000 then 10000, since 9000 is left
// under the limit. Together that costs 17000. With a balance of 10000 the cut bet is dropped, and
// the remaining 6000 fits.
std::vector<TableRounds::Planned> TableRounds::plan(TableScene& table) {
    const int minBet = table.GetMinBet();
    const int maxBet = table.GetMaxBet();
    const std::vector<int> values = chipValues(table);
    // Returns 0 when no chip reaches the floor; the callers below read 0 as "no such bet".
    auto smallestFrom = [&values](int floor) {
        for (int value : values)
            if (value >= floor) return value;
        return 0;
    };
    std::vector<Planned> wanted;
    const int single = smallestFrom(minBet);
    if (single == 0) return {};
    wanted.push_back({"on a single door", single, kSingleDoor, 0, 0});
    if (table.mode().hasPairBets) {
        // Each half of the pair is worth a bet of its own.
        if (const int pair = smallestFrom(2 * minBet)) {
            wanted.push_back({"on a pair", pair, kPairFirst, kPairSecond, 0});
        }
    }
    // One chip, then a chip bigger than what is left under the door's limit: the table cuts it.
    const int rest = maxBet - single;
    // One more than the rest, because a chip equal to the rest would fill the door exactly and
    // nothing would be cut. If the first chip alone reaches the limit, there is no rest and no cut
    // bet.
    if (const int over = rest > 0 ? smallestFrom(rest + 1) : 0) {
        wanted.push_back({"over the door's limit", single, cutDoor(table), 0, over});
    } else {
        transcript_.line("table", "no chip goes over the door's limit " + money(maxBet) + " with " +
                                      money(single) + " on it: no bet is cut");
    }
    // What the balance does not cover is left out, the biggest stake first.
    auto cost = [](const std::vector<Planned>& bets) {
        double sum = 0;
        for (const Planned& bet : bets) sum += static_cast<double>(bet.chip) + bet.thenChip;
        return sum;
    };
    // Drops bets from the back of the list, so the single bet is the last to go. If even that is
    // not covered, the plan ends up empty.
    while (!wanted.empty() && cost(wanted) > table.balance()) {
        transcript_.line("table", "the balance " + money(table.balance()) + " leaves out the bet " +
                                      wanted.back().what);
        wanted.pop_back();
    }
    return wanted;
}

// The selection carries over between bets. If the smallest chip is 5000 and serves both the single
// bet and the pair, the second call finds it chosen and returns "" without a tap.
std::string TableRounds::tapChip(TableScene& table, int value) {
    // A tap on the chip already chosen would put it down again.
    if (table.chipSelection().any() && table.chipSelection().value() == value) return "";
    for (const auto& chip : table.chips) {
        if (chip && chip->value == value && chip->button) {
            return session_.tapNode(chip->button, "the chip " + money(value));
        }
    }
    return "there is no chip " + money(value) + " on the bar";
}

std::string TableRounds::placeBets() {
    TableScene* table = SessionScript::runningTable();
    if (!table) return "the table scene is gone";
    // Kept in the member because the next step computes the expected doors from it, and that must
    // be the plan tapped here.
    planned_ = plan(*table);
    for (const Planned& bet : planned_) {
        if (std::string error = tapChip(*table, bet.chip); !error.empty()) return error;
        engine::Node* button = nullptr;
        std::string label;
        if (bet.pos2 != 0) {
            button = engine::testing::findByName(table, kPairButton);
            label = std::string("the pair ") + kFaces[kPairFirst] + " and " + kFaces[kPairSecond];
        } else {
            for (const auto& door : table->round().doors()) {
                // An entry with a second door set is not a plain single door and is passed over.
                if (door && door->door1 == bet.pos1 && door->door2 == 0) button = door->button;
            }
            label = "door " + std::to_string(bet.pos1);
        }
        // A single door is tapped at a point no pair button covers, or the tap could land on a
        // pair. Pair buttons, and doors with no such point, go through tapNode.
        auto tapDoor = [&]() -> std::string {
            auto* widget = dynamic_cast<engine::ui::Widget*>(button);
            engine::Vec2 point;
            if (bet.pos2 != 0 || !widget || !uncoveredPoint(*table, widget, point))
                return session_.tapNode(button, label);
            // This branch taps a bare point, so it checks the widget and writes the transcript
            // line itself.
            if (!RunningScreen::tappable(widget)) return label + " is hidden or disabled";
            transcript_.line("do", "tap " + label);
            engine::testing::tap(point);
            return "";
        };
        transcript_.line("table", "bet " + bet.what + ": " + money(bet.chip) +
                                      (bet.thenChip ? " then " + money(bet.thenChip) : std::string()) +
                                      " on " + label);
        if (std::string error = tapDoor(); !error.empty()) return error;
        if (bet.thenChip == 0) continue;
        // The second chip may equal the first: with a limit of 10000 and a first chip of 6000,
        // 4000 is left and 6000 is again the smallest chip above it. Then tapChip does nothing and
        // the door is simply tapped twice.
        if (std::string error = tapChip(*table, bet.thenChip); !error.empty()) return error;
        if (std::string error = tapDoor(); !error.empty()) return error;
    }
    return "";
}

std::vector<std::int64_t> TableRounds::expectedDoors(TableScene& table) const {
    // One slot more than there are doors, so door numbers index directly; slot 0 stays 0 and is
    // not compared.
    std::vector<std::int64_t> doors(static_cast<std::size_t>(table.mode().doorCount + 1), 0);
    const std::int64_t maxBet = table.GetMaxBet();
    for (const Planned& bet : planned_) {
        const std::int64_t amount = static_cast<std::int64_t>(bet.chip) + bet.thenChip;
        if (bet.pos2 != 0) {
            const auto shares = BetSplit::pairShares(amount);
            doors[static_cast<std::size_t>(bet.pos1)] += shares.first;
            doors[static_cast<std::size_t>(bet.pos2)] += shares.second;
        } else {
            auto& door = doors[static_cast<std::size_t>(bet.pos1)];
            // Repeats the table's cut: 1000 then 10000 under a limit of 10000 gives 10000, not
            // 11000.
            door = std::min(maxBet, door + amount);
        }
    }
    return doors;
}

// Lists only doors that hold some of the player's money, so "nothing" stands for an empty board.
std::string TableRounds::boardLine(TableScene& table) {
    std::string line;
    for (std::size_t door = 1; door < table.round().doors().size(); ++door) {
        if (table.round().doors()[door]->playerCash() == 0) continue;
        line += (line.empty() ? "" : ", ") + std::string("door ") + std::to_string(door) + " " +
                money(table.round().doors()[door]->playerCash());
    }
    return line.empty() ? "nothing" : line;
}

void TableRounds::addBets(PlayScript& script, int round) {
    const std::string prefix = "round " + std::to_string(round) + ": ";
    script.add({prefix + "the player chooses chips and taps doors while betting is open",
                SessionScript::frames(kRound),
                [] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    // Once the phase has moved on the bets can no longer be placed in this round,
                    // so the step fails instead of waiting.
                    if (table->round().phase() != S::BETTING) return Poll::fail("betting closed first");
                    return Poll::readyIf(SessionScript::idle());
                },
                [this] { return placeBets(); }, nullptr});
    script.add({prefix + "the game server takes the bets and the doors show them",
                SessionScript::frames(kServer),
                [this] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    const std::vector<std::int64_t> expected = expectedDoors(*table);
                    // The doors count as settled when no bet is queued, each door holds exactly
                    // the planned sum and no temporary cash is left on it. An empty plan expects 0
                    // on every door.
                    bool shown = table->betPlacement().queued().empty();
                    for (std::size_t door = 1; shown && door < expected.size(); ++door) {
                        shown = static_cast<std::int64_t>(table->round().doors()[door]->playerCash()) == expected[door] &&
                                table->round().doors()[door]->cashTemp() == 0;
                    }
                    // Tested before the phase, so bets that are all shown just as betting closes
                    // still pass.
                    if (shown) return Poll::ready();
                    if (table->round().phase() != S::BETTING)
                        return Poll::fail("betting closed with the doors at " + boardLine(*table));
                    return Poll::wait();
                },
                [this] {
                    TableScene* table = SessionScript::runningTable();
                    std::string cut;
                    for (const Planned& bet : planned_) {
                        if (bet.thenChip != 0)
                            cut = ", door " + std::to_string(bet.pos1) + " cut to its limit " + money(table->GetMaxBet());
                    }
                    transcript_.line("table", "bets on the doors: " + boardLine(*table) + cut);
                    return std::string();
                },
                [] {
                    TableScene* table = SessionScript::runningTable();
                    return table ? "the doors show " + boardLine(*table) : std::string();
                }});
}

// Both members are overwritten in each round, so the result step, added for a later state, prints
// the values of its own round.
void TableRounds::addGain(PlayScript& script, int round) {
    script.add({"round " + std::to_string(round) + ": the round's money gain arrives", SessionScript::frames(kServer),
                [] { return SessionScript::runningTable() ? Poll::ready() : Poll::fail("the table scene is gone"); },
                [this] {
                    TableScene* table = SessionScript::runningTable();
                    roundGain_ = table->roundGain();
                    // The floating result shows with the settlement and flies off before the result.
                    const bool floating = table->resultText && table->resultText->isVisible();
                    // A hidden text may still hold an old string, so it is read only while
                    // visible.
                    floatingResult_ = floating ? table->resultText->getString() : std::string();
                    return std::string();
                },
                nullptr});
}

void TableRounds::addResult(PlayScript& script, int round) {
    script.add({"round " + std::to_string(round) + ": the result and the new balance show",
                SessionScript::frames(kServer),
                [] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    return Poll::readyIf(table->balanceText != nullptr);
                },
                [this, round] {
                    TableScene* table = SessionScript::runningTable();
                    transcript_.line("table", "result: money gain " + money(roundGain_) +
                                                  (!floatingResult_.empty()
                                                       ? ", floating result " + Transcript::quote(floatingResult_)
                                                       : std::string(", no floating result")));
                    const std::string shown = table->balanceText->getString();
                    std::string held = "not known here";
                    // May hold no value; the line then says so and the comparison below is
                    // skipped.
                    const auto coins = peers_.coinsOf(SmartFoxConnection::Instance()->userid);
                    if (coins) held = money(static_cast<double>(*coins));
                    // Written before the comparison, so a round that fails on its balance still
                    // leaves its figures. The count of live objects lets growth from round to
                    // round be seen.
                    transcript_.line("rounds", "round " + std::to_string(round) + " of " +
                                                   std::to_string(rounds_) + ": balance " + shown +
                                                   " (game server " + held + "), live objects " +
                                                   std::to_string(engine::Ref::liveCount()));
                    // Checks both the text on screen and the table's own number, as either could
                    // be out of date while the other is right.
                    if (coins && (shown != held || table->balance() != static_cast<double>(*coins))) {
                        return "the table shows the balance " + shown + " but the game server holds " + held;
                    }
                    return std::string();
                },
                nullptr});
}
