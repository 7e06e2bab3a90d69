// The tour at the screens that pay out or exchange coins: the level reward, the reward exchange
// (its tabs, a card exchange and its cancel) and the VIP user screen.
#include <algorithm>

#include "LobbyTour.h"
#include "RunningScreen.h"
#include "SessionScript.h"
#include "TourView.h"
#include "Transcript.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "framework/ModuleIdDefine.h"
#include "util/GUtils.h"

namespace {

using Poll = PlayScript::Poll;
using TourView::coins;
using TourView::describeRows;
using TourView::headerBalance;
using TourView::inRow;
using TourView::rowCount;
using TourView::tabSelected;
using TourView::visible;

// The VIP user sections the tour can open; more are left unvisited.
constexpr int kMaxVipSections = 6;

std::string textAt(engine::Node* node) {
    return RunningScreen::textOf(node);
}

// How a level reward's button stands: claimable, claimed, or not reached yet.
std::string levelRewardState(engine::Node* button) {
    // The cast gives null for a missing node as well as for one that is no widget, so a row
    // without a button reads as not reached. Visibility is tested before the enabled state, so a
    // hidden button is not reached whether it is enabled or not.
    auto* widget = dynamic_cast<engine::ui::Widget*>(button);
    if (!widget || !visible(widget)) return "not reached";
    if (widget->isEnabled()) return "claimable";
    return "claimed";
}

// The first slot of the first card row of the exchange's first group.
engine::Node* firstCard(GModuleID* exchange) {
    // The exchange nests its lists: each row of the outer list is a group, and a group holds a
    // list of card rows of its own.
    engine::Node* group = inRow(exchange, "ListView", 0, "");
    auto* inner =
        group ? dynamic_cast<engine::ui::ListView*>(group->getChildByName("ListView")) : nullptr;
    // Without a group, an inner list or a row the result is null, which the callers pass on to
    // `visible` and `tappable` while they wait.
    engine::ui::Widget* row = inner && !inner->getItems().empty() ? inner->getItem(0) : nullptr;
    return row ? row->getChildByName("Button1") : nullptr;
}

// The first history row that offers its cancel, or -1.
int cancellableRow(GModuleID* exchange) {
    const int rows = static_cast<int>(rowCount(exchange, "HistoryPanel/ListView"));
    for (int row = 0; row < rows; ++row) {
        // A row counts when its cancel can be tapped. The scan runs from the top, so the lowest
        // such index wins.
        if (RunningScreen::tappable(
                inRow(exchange, "HistoryPanel/ListView", row, "ButtonCancel"))) {
            return row;
        }
    }
    return -1;
}

}  // namespace

// The steps for a claim are added whether or not there is one, because the rows are unknown until
// the list has loaded. The listing step records what it found in `claimRow_`, and the two steps
// after it ask that field at run time whether to be skipped.
void LobbyTour::listLevelRewards(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    addLoadWait(script, stop, screen, "the level rewards have been asked for");
    addRowsWait(script, stop, screen, "ListView", "the rewards list by level", [this, screen] {
        // Clears the row of an earlier run; -1 stands for no claimable reward.
        claimRow_ = -1;
        const int rows = static_cast<int>(rowCount(screen, "ListView"));
        for (int row = 0; row < rows; ++row) {
            const std::string state = levelRewardState(inRow(screen, "ListView", row, "Button"));
            // Keeps the first match: with the rows claimed, claimable, claimable it becomes 1 and
            // row 2 leaves it alone. The loop still goes on, so that every row reaches the
            // transcript.
            if (state == "claimable" && claimRow_ < 0) claimRow_ = row;
            transcript_.line("see", "level " + textAt(inRow(screen, "ListView", row, "LevelText")) +
                                        ": " + textAt(inRow(screen, "ListView", row, "MoneyText")) +
                                        ", " + state);
        }
        // Taken before the tap, so that the later check compares with the balance from before the
        // claim.
        claimBefore_ = coins();
        // An empty string means the action had no error, so an account with nothing to claim
        // passes this step.
        if (claimRow_ < 0) return std::string();
        return session_.tapNode(inRow(screen, "ListView", claimRow_, "Button"),
                                "the first claimable reward");
    });
    // A new account has no level reward to claim yet; then the list is as far as it goes.
    auto nothingToClaim = [this] { return claimRow_ < 0; };
    addBox(
        script, stop, "the claim is paid", "Thông báo",
        [](const std::string& message) {
            // `rfind` from position 0 matches only at the start, so whatever the service adds
            // after these words is accepted.
            return message.rfind("Bạn đã nhận thưởng thành công", 0) == 0;
        },
        nothingToClaim);
    // The balance is polled on its own after the box, with the service's time bound. A strict rise
    // over `claimBefore_` passes; the amount goes unchecked.
    add(
        script, stop, "the claimed reward is credited", kServer,
        [this] { return Poll::readyIf(coins() > claimBefore_); }, nullptr, nothingToClaim);
}

// Selects one tab of the exchange and waits for its list. `exchangeAndCancel` uses it to look
// through the tabs and again to reach the history after an exchange.
void LobbyTour::addExchangeTab(PlayScript& script, const Stop& stop, const std::string& button) {
    GModuleID* exchange = *stop.screen;
    // The history has a panel of its own, while the other tabs share the list at the screen's
    // root. This flag picks the node to wait for and the wording of the transcript line.
    const bool history = button == "ButtonHistory";
    addTapAndSettle(script, stop, button, "tab " + button + " can be tapped");
    addLoadWait(script, stop, exchange, "tab " + button + " has asked for its list");
    add(
        script, stop, "tab " + button + " is selected and its list has come in", kServer,
        [exchange, button, history] {
            const char* list = history ? "HistoryPanel" : "ListView";
            // The selected tab has to be tested too: items and cards share one list node, so its
            // visibility alone could not tell them apart. An empty list passes.
            return SessionScript::failOnBox(Poll::readyIf(
                SessionScript::idle() && tabSelected(RunningScreen::nodeIn(exchange, button)) &&
                visible(RunningScreen::nodeIn(exchange, list))));
        },
        [this, exchange, history] {
            transcript_.line(
                "see",
                history ? describeRows(rowCount(exchange, "HistoryPanel/ListView")) + " of requests"
                        : std::to_string(rowCount(exchange, "ListView")) + " groups");
            return std::string();
        });
}

// Makes one exchange and takes it back. `claimBefore_` holds the balance from just before the card
// is tapped; first the balance must fall below it, and after the cancel it must equal it again.
void LobbyTour::exchangeAndCancel(PlayScript& script, const Stop& stop) {
    GModuleID* exchange = *stop.screen;
    addLoadWait(script, stop, exchange, "the cards tab has asked for its groups");
    // A visible first card shows that the first group is open with its rows built, which the
    // selected tab alone would not prove.
    add(script, stop, "the cards tab lists its groups, the first open", kServer, [exchange] {
        return SessionScript::failOnBox(Poll::readyIf(
            SessionScript::idle() && tabSelected(RunningScreen::nodeIn(exchange, "ButtonCard")) &&
            visible(firstCard(exchange))));
    });
    // The cards tab comes last because the next step taps a card on it.
    for (const char* tab : {"ButtonItem", "ButtonHistory", "ButtonCard"})
        addExchangeTab(script, stop, tab);
    add(
        script, stop, "the first card of the first group can be tapped", kLocal,
        [exchange] {
            return Poll::readyIf(SessionScript::idle() &&
                                 RunningScreen::tappable(firstCard(exchange)));
        },
        [this, exchange] {
            // The card is looked up again in the action instead of being kept from an earlier
            // step, and the balance is read before the tap that leads to the charge.
            claimBefore_ = coins();
            return session_.tapNode(firstCard(exchange), "the first card");
        });
    addAnswerYes(script, stop, "Đổi thẻ cào");
    addBox(script, stop, "the service takes the request", "Thông báo",
           [](const std::string& message) { return message.rfind("Yêu cầu đổi thẻ cào", 0) == 0; });
    add(
        script, stop, "the card's value is charged and the header shows it", kLocal,
        [this] {
            // The user record and the header must agree. Both sides go through the same short
            // money format, so the texts can be compared directly. With 100000 before and 40000
            // now, the transcript says that 60000 was charged.
            return Poll::readyIf(coins() < claimBefore_ &&
                                 headerBalance() == GUtils::ConvertMoneyToShortString(coins()));
        },
        [this] {
            transcript_.line("see", "charged " + std::to_string(claimBefore_ - coins()) +
                                        ", header balance " + Transcript::quote(headerBalance()));
            return std::string();
        });
    // The cancel is offered on the history tab, so the tour goes back there, and the tab's list is
    // waited for again with the new request made.
    addExchangeTab(script, stop, "ButtonHistory");
    add(
        script, stop, "the request can be cancelled", kLocal,
        [exchange] {
            // Waits while the row is -1. The action then searches again, so the index matches the
            // list as it stands at the tap.
            return Poll::readyIf(SessionScript::idle() && cancellableRow(exchange) >= 0);
        },
        [this, exchange] {
            return session_.tapNode(
                inRow(exchange, "HistoryPanel/ListView", cancellableRow(exchange), "ButtonCancel"),
                "the request's cancel");
        });
    addAnswerYes(script, stop, "Đổi vật phẩm");
    // Any message will do here; the proof of the cancel is the balance and the history in the next
    // step.
    addBox(script, stop, "the service cancels the request", "Thông báo",
           [](const std::string& message) { return !message.empty(); });
    add(
        script, stop, "the coins come back and the history no longer offers the cancel", kServer,
        [this, exchange] {
            // The refund must be exact, not just a rise. The history must offer no cancel at all,
            // so this step needs an account whose other requests are all past cancelling.
            return SessionScript::failOnBox(Poll::readyIf(
                SessionScript::idle() && coins() == claimBefore_ && cancellableRow(exchange) < 0));
        },
        [this] {
            // The exchange screen does not redraw the header for a cancelled request.
            transcript_.line("see", "balance back to " + std::to_string(coins()) +
                                        " in the user record; the header is not redrawn on this screen");
            return std::string();
        });
}

// Opens the sections one after another and checks that opening one closes the rest. Steps for the
// largest number of sections are added up front, and those past the real count are skipped when
// their turn comes.
void LobbyTour::openVipSections(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    addLoadWait(script, stop, screen, "the VIP information has been asked for");
    addRowsWait(script, stop, screen, "ListView", "the sections show their titles", [this, screen] {
        // Caps the count at the steps that exist: a list of 9 gives 6, while a list of 4 gives 4
        // and the steps of sections 5 and 6 are skipped.
        vipSections_ = std::min(kMaxVipSections, static_cast<int>(rowCount(screen, "ListView")));
        std::string titles;
        for (int i = 0; i < vipSections_; ++i) {
            titles += (titles.empty() ? "" : ", ") +
                      Transcript::quote(textAt(inRow(screen, "ListView", i, "Background/Text")));
        }
        transcript_.line("see", std::to_string(vipSections_) + " sections: " + titles);
        return std::string();
    });
    for (int i = 0; i < kMaxVipSections; ++i) {
        const std::string section = "section " + std::to_string(i + 1);
        // Reads `vipSections_` when the step is due. Tested while the steps are being added, the
        // field would not yet hold this list's count.
        auto absent = [this, i] { return i >= vipSections_; };
        // A text section opens its text, a table section its lines.
        auto content = [screen, i]() -> engine::Node* {
            // The two kinds of section differ in the child they carry, so a missing text node
            // means a table. The lookup is repeated at each call because the rows do not exist yet
            // when the steps are added.
            engine::Node* text = inRow(screen, "ListView", i, "Content");
            return text ? text : inRow(screen, "ListView", i, "ListView");
        };
        add(
            script, stop, section + " can be opened", kLocal,
            [screen, i] {
                return Poll::readyIf(SessionScript::idle() &&
                                     RunningScreen::tappable(
                                         inRow(screen, "ListView", i, "Background/ButtonExpand")));
            },
            [this, screen, i, section] {
                return session_.tapNode(inRow(screen, "ListView", i, "Background/ButtonExpand"),
                                        section + "'s expand button");
            },
            absent);
        add(
            script, stop, section + " opens and every other section is closed", kLocal,
            [screen, i, content] {
                // A closed section shows its expand button and the open one does not. With three
                // rows and `i` at 1 the buttons must be shown, hidden, shown. The loop takes in
                // the whole list, also rows beyond those the tour opens.
                for (int j = 0; j < static_cast<int>(rowCount(screen, "ListView")); ++j) {
                    const bool expandShown =
                        visible(inRow(screen, "ListView", j, "Background/ButtonExpand"));
                    if (expandShown != (j != i)) return Poll::wait();
                }
                // A hidden expand button is not enough; the section's content must be on screen as
                // well.
                return Poll::readyIf(visible(content()));
            },
            [this, screen, i, content] {
                engine::Node* text = inRow(screen, "ListView", i, "Content");
                auto* lines = dynamic_cast<engine::ui::ListView*>(content());
                // A table's first line is its header.
                const size_t rows =
                    lines && !lines->getItems().empty() ? lines->getItems().size() - 1 : 0;
                transcript_.line("see", text ? Transcript::quote(textAt(text))
                                             : "a table of " + describeRows(rows));
                return std::string();
            },
            absent);
    }
}
