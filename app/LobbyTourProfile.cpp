// The tour at the pages the profile opens over itself: the coin shop, the top-up history and the
// exchange history, each of which must load and give the profile back when it closes.
#include <functional>
#include <string>

#include "LobbyTour.h"
#include "RunningScreen.h"
#include "SessionScript.h"
#include "TourView.h"
#include "Transcript.h"
#include "framework/ModuleIdDefine.h"

namespace {

using Poll = PlayScript::Poll;
using TourView::describeRows;
using TourView::rowCount;
using TourView::tabSelected;
using TourView::visible;

// The shop and the top-up history both keep their rows at this path, so one constant serves both
// pages.
const char* const kShopList = "SubPanel/ListView";

}  // namespace

// Adds the steps for each page in turn: an optional tab tap, the page's button, the wait for its
// load, the check with its close, and the return to the profile. Nothing is tapped here; the steps
// run later, so what they need is captured by value.
void LobbyTour::addProfilePages(PlayScript& script, const Stop& stop) {
    // The module id is read through the pointer while the steps are being added, so it must be set
    // by then.
    GModuleID* profile = *stop.screen;
    struct Page {
        const char* tab;     // the profile's tab that holds the button, or null
        const char* button;  // below the profile's root
        GModuleID* page;
        const char* loaded;  // what the page shows once it has loaded
        std::function<bool(GModuleID* page)> ready;
        std::function<std::string(GModuleID* page)> seen;
    };
    // The order matters: the second entry switches the profile to its trade history tab, and the
    // third has no tab of its own because its button is on the panel that the second left showing.
    const Page pages[] = {
        {nullptr, "InfoPanel/MoneyInfoBorder/ButtonBuyMoney", ModuleIdDefine::BUY_CARD_LAYER,
         "the shop opens over the hidden profile with its tabs and cards",
         [](GModuleID* shop) {
             return tabSelected(RunningScreen::nodeIn(shop, "ButtonBIT")) &&
                    rowCount(shop, kShopList) > 0;
         },
         [](GModuleID* shop) {
             return "the first tab: " + describeRows(rowCount(shop, kShopList));
         }},
        {"ButtonHistoryTrade", "HistoryPanel/ButtonCardHistory",
         ModuleIdDefine::BUY_CARD_HISTORY_LAYER, "the top-up history lists the account's top-ups",
         [](GModuleID* history) { return rowCount(history, kShopList) > 0; },
         [](GModuleID* history) {
             // Row 0 can be read here because the step is ready once the list has at least one
             // row.
             return describeRows(rowCount(history, kShopList)) + ", the first: " +
                    Transcript::quote(
                        RunningScreen::textOf(TourView::inRow(history, kShopList, 0, "TypeText")));
         }},
        {nullptr, "HistoryPanel/ButtonChangeRewardHistory", ModuleIdDefine::LOBBY_CHANGE_REWARD,
         "the exchange opens on its history",
         [](GModuleID* exchange) {
             // No row is required: an account that never asked for an exchange has an empty
             // history, and the page still counts as loaded.
             return tabSelected(RunningScreen::nodeIn(exchange, "ButtonHistory")) &&
                    visible(RunningScreen::nodeIn(exchange, "HistoryPanel"));
         },
         [](GModuleID* exchange) {
             return describeRows(rowCount(exchange, "HistoryPanel/ListView")) + " of requests";
         }},
    };
    for (const Page& entry : pages) {
        const std::string button = entry.button;
        GModuleID* page = entry.page;
        if (entry.tab)
            addTapAndSettle(script, stop, entry.tab,
                            std::string("tab ") + entry.tab + " can be tapped");
        addTapIn(script, stop, profile, button, button + " can be tapped");
        addLoadWait(script, stop, page, "the page has asked for its content");
        // The lambdas copy `ready` and `seen` out of the entry, since the table is a local that is
        // gone when the steps run.
        add(
            script, stop, entry.loaded, kServer,
            [profile, page, ready = entry.ready] {
                // The profile must be hidden while the page is up. A page that shows with the
                // profile still open beside it keeps this step waiting.
                return SessionScript::failOnBox(Poll::readyIf(SessionScript::idle() && open(page) &&
                                                              !open(profile) && ready(page)));
            },
            [this, page, seen = entry.seen] {
                transcript_.line("see", seen(page));
                return tapIn(page, "TitleBorder/ButtonClose");
            });
        // The page's module must be gone, not merely hidden, before the next entry taps the
        // profile again.
        add(script, stop, "the page is gone and the profile shows again", kLocal, [page, profile] {
            return Poll::readyIf(SessionScript::idle() && !RunningScreen::module(page) &&
                                 open(profile));
        });
    }
}
