/*
 * Builds the script steps for a player who is the table's house, or who buys a door from it, as
 * the plan says. The steps are laid down before the round is played, so their callbacks look up
 * the running table afresh and keep no pointer to it. A poll waits for the table's state, and the
 * action behind it taps or writes a transcript line; an action returns an empty string on success
 * and an error text otherwise. Two flags carry results from one step to a later one: whether the
 * sale's release button was tapped, and whether the house was removed. The session, the transcript
 * and this object must therefore outlive the script.
 */
#include "HouseSteps.h"

#include "PlayScript.h"
#include "SessionScript.h"
#include "Transcript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/house/BangHuyCua.h"
#include "table/house/BangNutBanCai.h"
#include "table/house/HuyCua.h"
#include "table/seats/NguoiChoi.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/RoomAnnoun.h"
#include "util/GUtils.h"

namespace {

using Poll = PlayScript::Poll;
namespace S = TableProtocol::State;

// A round of the game server, and its answer to a request.
constexpr double kRound = 70.0;
constexpr double kServer = 30.0;

// The board index of a door of the sale: three dice by door, one die 7 and 8 at 0 and 1.
std::size_t boardIndex(const TableScene& table, int door) {
    // With one die, the top row's first door becomes index 0. A door below that row gives a
    // negative number, which the cast turns into a huge index that the callers' range checks
    // reject.
    return static_cast<std::size_t>(table.mode().oneDie ? door - TableMode::kTopRowDoor : door);
}

HuyCua* panelOf(const TableScene& table, int door) {
    const std::size_t index = boardIndex(table, door);
    // Null stands for a table without a door sale as well as for a door outside its panels, so a
    // poll can go on waiting instead of reading past the end.
    if (!table.doorSale || index >= table.doorSale->doorPanels.size()) return nullptr;
    return table.doorSale->doorPanels[index].get();
}

engine::ui::Button* releaseButtonOf(const TableScene& table, int door) {
    const std::size_t index = boardIndex(table, door);
    if (!table.houseButtons || index >= table.houseButtons->buttons.size()) return nullptr;
    return table.houseButtons->buttons[index].get();
}

// The door's holder as the table shows it, for the transcript.
std::string holderLine(TableScene& table, int door) {
    const std::string holder = table.GetDealerIDBySlot(door);
    // An empty holder id is how the table marks a door that nobody has bought yet.
    if (holder.empty()) return "door " + std::to_string(door) + " is on sale";
    const std::string name = table.GetDisplayNameByID(holder);
    // The id stands in when the table knows no display name for the holder, so the line still says
    // who it is.
    return "door " + std::to_string(door) + " is held by " + Transcript::quote(name.empty() ? holder : name);
}

std::string houseLine(TableScene& table) {
    const std::string house = table.GetDealerID();
    if (house.empty()) return "the table has no house";
    const std::string name = table.GetDisplayNameByID(house);
    return "the house is " + Transcript::quote(name.empty() ? house : name);
}

}  // namespace

HouseSteps::HouseSteps(SessionScript& session, Transcript& transcript, Plan plan)
    : session_(session), transcript_(transcript), plan_(plan) {}

void HouseSteps::addRegistration(PlayScript& script) {
    // Without the house role no step is added, and the caller need not ask first.
    if (!plan_.house) return;
    script.add({"a tap on the empty house seat registers the player as the house", SessionScript::frames(kServer),
                [] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    // The seat and its button are both tested here because the action that follows
                    // dereferences them without a check of its own.
                    return Poll::readyIf(SessionScript::idle() && table->houseSeat && table->houseSeat->button);
                },
                [this] { return session_.tapNode(SessionScript::runningTable()->houseSeat->button, "the house seat"); }, nullptr});
    script.add(becomesHouse("the game server makes the player the house (at once, or with the next round)",
                            "the player is the house of the table"));
}

PlayScript::Step HouseSteps::becomesHouse(const std::string& what, const std::string& line) {
    // The wait is sized to a round rather than to a server answer, since the change may come into
    // force only when the next round starts.
    return {what, SessionScript::frames(kRound),
            [] {
                TableScene* table = SessionScript::runningTable();
                if (!table) return Poll::fail("the table scene is gone");
                // A refusal (too few coins) comes as a box: it answers the step.
                return SessionScript::failOnBox(Poll::readyIf(table->IsDealer()));
            },
            [this, line] {
                transcript_.line("house", line);
                return std::string();
            },
            [] {
                TableScene* table = SessionScript::runningTable();
                return table ? houseLine(*table) : std::string();
            }};
}

void HouseSteps::addSale(PlayScript& script, int round) {
    const std::string prefix = "round " + std::to_string(round) + ": ";
    // The plan's house role decides between the two, so a session either releases a door or takes
    // one, never both. A door number of 0 leaves the sale out.
    if (plan_.house && plan_.sellDoor) addRelease(script, prefix);
    if (!plan_.house && plan_.takeDoor) addTake(script, prefix);
}

void HouseSteps::addSettlement(PlayScript& script, int round) {
    // A player who is neither the house nor a door's buyer gets no settlement line.
    if (!any()) return;
    script.add({"round " + std::to_string(round) + ": what the round brings the player", SessionScript::frames(kServer),
                [] { return SessionScript::runningTable() ? Poll::ready() : Poll::fail("the table scene is gone"); },
                [this] {
                    TableScene* table = SessionScript::runningTable();
                    // The role is read when the step runs, not from the plan, so a house that has
                    // lost the seat by then is reported as a player.
                    transcript_.line("house", std::string(table->IsDealer() ? "as the house" : "as a player") +
                                                  ", the round brings " +
                                                  GUtils::ConvertMoneyToFormatString(
                                                      static_cast<long>(table->roundGain())));
                    return std::string();
                },
                nullptr});
}

void HouseSteps::addRelease(PlayScript& script, const std::string& prefix) {
    const int door = plan_.sellDoor;
    // A sale in which nobody bet on the door has nothing to release: the round goes on.
    script.add({prefix + "in the door sale the house releases door " + std::to_string(door) + " once it carries bets",
                SessionScript::frames(kServer),
                [door] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    // Checked before the phase, so a player who is no longer the house fails at
                    // once with the name of the actual one, rather than waiting for a button that
                    // belongs to somebody else.
                    if (!table->IsDealer()) return Poll::fail("the player is not the house of this round (" + houseLine(*table) + ")");
                    // Phase numbers are taken to grow through the round, so a greater one means
                    // that the sale is over. That is a valid outcome here, and the action sorts
                    // out which of the two it was.
                    if (table->round().phase() > S::DOOR_SALE) return Poll::ready();
                    engine::ui::Button* button = releaseButtonOf(*table, door);
                    return Poll::readyIf(table->round().phase() == S::DOOR_SALE && SessionScript::idle() && button &&
                                         button->isTouchEnabled());
                },
                [this, door] {
                    TableScene* table = SessionScript::runningTable();
                    // The poll is ready both with an enabled button and with the sale past, so the
                    // phase is read again to tell them apart. The flag is set on either path,
                    // which keeps a result of an earlier round from leaking into this one.
                    released_ = table->round().phase() == S::DOOR_SALE;
                    if (!released_) {
                        // What the table showed on the door, so the line says what the house saw.
                        const std::size_t index = static_cast<std::size_t>(door);
                        // The round's doors are indexed by the door number itself, not by the
                        // board index used for panels and buttons. A door out of range or without
                        // an entry counts as 0 in bets.
                        const double bets = index < table->round().doors().size() && table->round().doors()[index]
                                                ? table->round().doors()[index]->totalCash()
                                                : 0;
                        transcript_.line("house", "the sale ended without door " + std::to_string(door) +
                                                      "'s release button enabled; the door shows " +
                                                      GUtils::ConvertMoneyToFormatString(static_cast<long>(bets)) +
                                                      " in bets");
                        return std::string();
                    }
                    return session_.tapNode(releaseButtonOf(*table, door),
                                            "the release button of door " + std::to_string(door));
                },
                [door] {
                    TableScene* table = SessionScript::runningTable();
                    engine::ui::Button* button = table ? releaseButtonOf(*table, door) : nullptr;
                    return table ? "phase " + std::to_string(table->round().phase()) + ", its button " +
                                       (button && button->isTouchEnabled() ? "enabled" : "disabled")
                                 : std::string();
                }});
    script.add({prefix + "the sale ends with door " + std::to_string(door) + " released or taken",
                SessionScript::frames(kServer),
                [] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    // Any phase other than the sale will do, so the step passes straight through
                    // when the sale was already over in the step before.
                    return Poll::readyIf(table->round().phase() != S::DOOR_SALE);
                },
                [this, door] {
                    // Nothing is printed if the button was not tapped, because the previous step
                    // has then already told how the sale ended.
                    if (released_) transcript_.line("house", holderLine(*SessionScript::runningTable(), door));
                    return std::string();
                },
                nullptr});
}

void HouseSteps::addTake(PlayScript& script, const std::string& prefix) {
    const int door = plan_.takeDoor;
    script.add({prefix + "in the door sale the player takes door " + std::to_string(door) + " once it is released",
                SessionScript::frames(kServer),
                [door] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    // Without a house there is nobody to release a door, so the step fails right
                    // away instead of using up its time.
                    if (table->GetDealerID().empty())
                        return Poll::fail("the table has no house this round, so there is no door sale");
                    // Unlike the house's release, a sale that has passed is a failure here: the
                    // plan asks for the door, and it can no longer be bought in this round.
                    if (table->round().phase() > S::DOOR_SALE) return Poll::fail("the door sale ended first");
                    HuyCua* panel = panelOf(*table, door);
                    // The sale panel, the door panel around it and the take button must all be
                    // there, with both panels visible and the button enabled. The pointer tests
                    // come first in the chain, so a part not yet built reads as not on sale.
                    const bool onSale = panel && panel->onSalePanel && panel->onSalePanel->isVisible() &&
                                        panel->doorPanel && panel->doorPanel->isVisible() && panel->takeButton &&
                                        panel->takeButton->isTouchEnabled();
                    return Poll::readyIf(table->round().phase() == S::DOOR_SALE && SessionScript::idle() && onSale);
                },
                [this, door] {
                    TableScene* table = SessionScript::runningTable();
                    // The price is printed before the tap, while the panel still shows the offer.
                    // The poll has established that the panel and its button exist.
                    transcript_.line("house", "door " + std::to_string(door) + " is on sale for " +
                                                  panelOf(*table, door)->onSaleAmount->getString());
                    return session_.tapNode(panelOf(*table, door)->takeButton,
                                            "the take button of door " + std::to_string(door));
                },
                nullptr});
    script.add({prefix + "the game server gives the player door " + std::to_string(door),
                SessionScript::frames(kServer),
                [door] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    // Ownership is tested before the phase, so a purchase that arrives together
                    // with the end of the sale still counts as success.
                    if (table->GetDealerIDBySlot(door) == table->myName()) return Poll::ready();
                    if (table->round().phase() != S::DOOR_SALE) return Poll::fail("the sale ended without the door");
                    return Poll::wait();
                },
                [this, door] {
                    TableScene* table = SessionScript::runningTable();
                    HuyCua* panel = panelOf(*table, door);
                    transcript_.line("house", holderLine(*table, door) + ", the board says " +
                                                  Transcript::quote(panel->takenNotice->getString()));
                    return std::string();
                },
                nullptr});
}

void HouseSteps::addStayHouse(PlayScript& script, int round) {
    if (!plan_.house) return;
    const std::string prefix = "round " + std::to_string(round) + ": ";
    // The game server removes a house right after the round's last phase begins.
    script.add({prefix + "the player stays the house, or the game server removes it",
                SessionScript::frames(kRound),
                [] {
                    TableScene* table = SessionScript::runningTable();
                    if (!table) return Poll::fail("the table scene is gone");
                    // The step ends in one of two ways: the player is no longer the house, or the
                    // last phase is over with the role intact. Waiting for the phase to change
                    // gives the removal time to arrive.
                    return Poll::readyIf(!table->IsDealer() || table->round().phase() != S::WAIT_NEXT_ROUND);
                },
                [this] {
                    TableScene* table = SessionScript::runningTable();
                    // Written at the end of each round the step runs in, so a removal in an
                    // earlier round does not trigger another registration later.
                    removed_ = !table->IsDealer();
                    if (!removed_) return std::string();
                    RoomAnnoun* banner = table->roomBanner();
                    // The banner is optional: without it, or with an empty text, the line leaves
                    // out the quotation and says just that the house was removed.
                    const std::string said = banner && banner->text ? banner->text->getString() : std::string();
                    transcript_.line("house", "the game server removed the player as the house" +
                                                  (said.empty() ? std::string() : ": " + Transcript::quote(said)) +
                                                  "; it registers again");
                    if (!table->houseSeat || !table->houseSeat->button)
                        return std::string("the house seat is not on screen");
                    return session_.tapNode(table->houseSeat->button, "the house seat");
                },
                nullptr});
    script.add(becomesHouse(prefix + "the game server makes the player the house again",
                            "the player is the house of the table again"),
               [this] { return !removed_; });
}
