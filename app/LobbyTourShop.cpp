// The tour at the coin shop: its tabs, a card top-up, the top-up history and the card report,
// a store purchase, and the top-up promotion whose buy button leads to the shop.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LobbyTour.h"
#include "RunningScreen.h"
#include "SessionScript.h"
#include "TourView.h"
#include "Transcript.h"
#include "engine/scene/Node.h"
#include "engine/testing/WidgetHelpers.h"
#include "framework/ModuleIdDefine.h"
#include "shop/BuyCardLayer.h"
#include "shop/BuyCardReportLayer.h"
#include "util/GUtils.h"

namespace {

using Poll = PlayScript::Poll;
using TourView::coins;
using TourView::headerBalance;
using TourView::inRow;
using TourView::rowCount;
using TourView::tabSelected;
using TourView::visible;

// The top-up history keeps its rows at the same path as the shop, so this constant is used on both
// screens.
const char* const kCardList = "SubPanel/ListView";
// The shop's five tab slots in order. The first is selected when the tabs come in, so the tour
// visits it last, which leaves the shop on its first tab.
const char* const kTabSlots[] = {"ButtonBIT", "ButtonMobifone", "ButtonVinaphone", "ButtonViettel",
                                 "ButtonIAP"};
const char* const kTabVisits[] = {"ButtonMobifone", "ButtonVinaphone", "ButtonViettel", "ButtonIAP",
                                  "ButtonBIT"};
// A card of the runner's own service seed that has not topped up yet: its first tab's 50.000
// Viettel card.
constexpr int64_t kCardPrice = 50000;
// The same serial and code are typed twice: into the card entry for the top-up, and later into the
// card report.
const char* const kCardSerial = "10000000001";
const char* const kCardCode = "500000000001";
// The drop lists of the card report, each answered with its first item.
const char* const kReportLists[] = {"ErrorDropList", "CardTypeDropList", "CardPriceDropList",
                                    "DayDropList",   "MonthDropList",    "YearDropList"};

std::string textIn(GModuleID* screen, const std::string& path) {
    return RunningScreen::textOf(RunningScreen::nodeIn(screen, path));
}

// The row of the shop's list whose card is of `price`, or -1.
int cardRowOf(GModuleID* shop, int64_t price) {
    // The row is found by the text it shows, so the price is first turned into the short form the
    // shop displays.
    const std::string shown = GUtils::ConvertMoneyToShortString(price);
    const int rows = static_cast<int>(rowCount(shop, kCardList));
    for (int row = 0; row < rows; ++row) {
        if (RunningScreen::textOf(inRow(shop, kCardList, row, "TypeCardPanel/Value")) == shown) {
            return row;
        }
    }
    return -1;
}

}  // namespace

// Adds the whole visit in an order the parts depend on. The tabs end on the first one, where the
// card to buy is looked for; the top-up comes before the history that lists it; the store purchase
// goes last because it leaves the shop on the store's tab.
void LobbyTour::visitCoinShop(PlayScript& script, const Stop& stop) {
    // A card's code is money, as a password is: the transcript never prints it, nor its serial.
    transcript_.hide(kCardCode);
    // Both values are hidden while the steps are being added, which is before any step can type
    // them.
    transcript_.hide(kCardSerial);
    GModuleID* shop = *stop.screen;
    addShopTabs(script, stop, shop);
    addCardTopUp(script, stop, shop);
    addTopUpHistory(script, stop, shop);
    addCardReport(script, stop, shop);
    addStorePurchase(script, stop, shop);
}

// Waits for the shop's first tab, notes the names of the visible tabs, then taps through the slots
// in the order of `kTabVisits`.
void LobbyTour::addShopTabs(PlayScript& script, const Stop& stop, GModuleID* shop) {
    addLoadWait(script, stop, shop, "the shop has asked for its tabs");
    add(
        script, stop, "the tabs come in and the first tab lists its cards", kServer,
        [shop] {
            return SessionScript::failOnBox(
                Poll::readyIf(SessionScript::idle() && open(shop) &&
                              tabSelected(RunningScreen::nodeIn(shop, "ButtonBIT")) &&
                              rowCount(shop, kCardList) > 0));
        },
        [this, shop] {
            std::string tabs;
            for (const char* slot : kTabSlots) {
                // The service may fill fewer slots than the shop has, so hidden ones are left out
                // of the names.
                if (!visible(RunningScreen::nodeIn(shop, slot))) continue;
                tabs += (tabs.empty() ? "" : ", ") +
                        Transcript::quote(textIn(shop, std::string(slot) + "/Text"));
            }
            transcript_.line("see", "tabs " + tabs);
            return std::string();
        });
    for (const char* slot : kTabVisits) {
        // A string of its own for each round, which the lambdas below copy and keep until their
        // steps run.
        const std::string button = slot;
        // A slot the service's tabs leave out is not there to tap.
        addTapIfShown(script, stop, shop, button, "tab " + button + " can be tapped");
        add(
            script, stop, "tab " + button + " is selected and its list has come in", kServer,
            [shop, button] {
                engine::Node* node = RunningScreen::nodeIn(shop, button);
                // A hidden slot passes at once, since its tap was passed over too; a visible one
                // must have become the selected tab. The list may be empty.
                return SessionScript::failOnBox(
                    Poll::readyIf(SessionScript::idle() && (!visible(node) || tabSelected(node))));
            },
            [this, shop, button] {
                // The same test as in the poll: an absent tab has no name or rows to report.
                if (!visible(RunningScreen::nodeIn(shop, button))) return std::string();
                int shown = 0;
                const int rows = static_cast<int>(rowCount(shop, kCardList));
                for (int row = 0; row < rows; ++row) {
                    // Counts the visible rows instead of taking the list's size, so that rows kept
                    // in the list but hidden are left out: 8 rows with 3 hidden are reported as 5.
                    if (visible(inRow(shop, kCardList, row, ""))) ++shown;
                }
                transcript_.line("see", "tab " + Transcript::quote(textIn(shop, button + "/Text")) +
                                            ": " + TourView::describeRows(shown));
                return std::string();
            });
    }
}

// Buys coins with a card: picks the card of the seed's price, types in its serial and code, reads
// the success box, checks the credit and returns to the shop. It relies on the shop standing on
// its first tab.
void LobbyTour::addCardTopUp(PlayScript& script, const Stop& stop, GModuleID* shop) {
    GModuleID* input = ModuleIdDefine::CARD_INPUT_LAYER;
    add(
        script, stop, "the first tab's card of the seed's price can be tapped", kLocal,
        [shop] {
            const int row = cardRowOf(shop, kCardPrice);
            // The row is tested before it is used, so the lookup is never made with -1.
            return Poll::readyIf(SessionScript::idle() && row >= 0 &&
                                 RunningScreen::tappable(inRow(shop, kCardList, row, "")));
        },
        [this, shop] {
            // The balance from before the top-up, which `addCreditCheck` compares with further
            // down.
            claimBefore_ = coins();
            return session_.tapNode(inRow(shop, kCardList, cardRowOf(shop, kCardPrice), ""),
                                    "the card of " + GUtils::ConvertMoneyToShortString(kCardPrice));
        });
    add(
        script, stop, "the card entry shows, the shop hidden under it", kLocal,
        [shop, input] {
            // The shop must still exist but be hidden. Testing only that it is not visible would
            // also accept a shop that had been closed, and the way back at the end needs it.
            return Poll::readyIf(
                SessionScript::idle() && open(input) && RunningScreen::module(shop) &&
                !visible(RunningScreen::module(shop)) &&
                RunningScreen::tappable(RunningScreen::nodeIn(input, "ButtonBuy")));
        },
        [this, input] {
            transcript_.line("see", "card " + Transcript::quote(textIn(input, "NameCard")) + " " +
                                        Transcript::quote(textIn(input, "PriceText")));
            const std::string error =
                session_.type(input, "CardSeri/TextField", kCardSerial, kCardSerial);
            // The code is typed only if the serial went in without an error; otherwise the
            // serial's error is what the step returns.
            return error.empty() ? session_.type(input, "CardPass/TextField", kCardCode, kCardCode)
                                 : error;
        });
    addTapIn(script, stop, input, "ButtonBuy", "the card's serial and code are typed in");
    addBox(script, stop, "the service tops the card up", "Thông báo",
           [](const std::string& message) {
               // Only the start of the message is compared, so the card's details may follow it.
               return message.rfind("Bạn đã nạp thành công thẻ", 0) == 0;
           });
    addCreditCheck(script, stop);
    // The card entry is left by its back button, while the history and the report have a close
    // button; hence the path is a parameter.
    addBackToShop(script, stop, input, "TitleBorder/ButtonBack", shop);
}

// Opens the history from the shop, after the top-up so that there is a row to show, and closes it
// again.
void LobbyTour::addTopUpHistory(PlayScript& script, const Stop& stop, GModuleID* shop) {
    GModuleID* history = ModuleIdDefine::BUY_CARD_HISTORY_LAYER;
    addTapIn(script, stop, shop, "ButtonBuyHistory", "the shop's top-up history can be tapped");
    addLoadWait(script, stop, history, "the top-up history has asked for its rows");
    add(
        script, stop, "the top-up history lists the card just topped up", kServer,
        [history] {
            // At least one row is required, which also makes it possible for the action to read
            // row 0.
            return SessionScript::failOnBox(Poll::readyIf(SessionScript::idle() && open(history) &&
                                                          rowCount(history, kCardList) > 0));
        },
        [this, history] {
            transcript_.line(
                "see", TourView::describeRows(rowCount(history, kCardList)) + ", the first: " +
                           Transcript::quote(
                               RunningScreen::textOf(inRow(history, kCardList, 0, "TypeText"))) +
                           " " +
                           Transcript::quote(
                               RunningScreen::textOf(inRow(history, kCardList, 0, "CoinText"))));
            return std::string();
        });
    addBackToShop(script, stop, history, "TitleBorder/ButtonClose", shop);
}

// Fills in the report form: each drop list gets its first item, then the serial and code are typed
// and the form is sent. For each list there are three steps: open it, choose, and see it closed
// with the choice.
void LobbyTour::addCardReport(PlayScript& script, const Stop& stop, GModuleID* shop) {
    GModuleID* report = ModuleIdDefine::BUY_CARD_REPORT_LAYER;
    addTapIn(script, stop, shop, "ButtonReportCard", "the shop's card report can be tapped");
    for (const char* name : kReportLists) {
        const std::string list = name;
        addTapIn(script, stop, report, list + "/CloseBorder/Button",
                 "drop list " + list + " can be opened");
        // A lambda rather than a node, because the item has to be found when the step runs and the
        // form is not open yet while the steps are being added.
        auto item = [report, list] { return inRow(report, list + "/OpenBorder/ListView", 0, ""); };
        // The choosing step writes the item's text and the closing step reads it. Each lambda
        // holds a copy of its captures, so the string is shared through a pointer, which also
        // keeps it alive after this method returns. Every list gets its own.
        auto chosen = std::make_shared<std::string>();
        add(
            script, stop, "drop list " + list + " opens and its first item is chosen", kLocal,
            [report, list, item] {
                return Poll::readyIf(SessionScript::idle() &&
                                     visible(RunningScreen::nodeIn(report, list + "/OpenBorder")) &&
                                     RunningScreen::tappable(item()));
            },
            [this, item, list, chosen] {
                *chosen = RunningScreen::textOf(engine::testing::findNode(item(), "Text"));
                return session_.tapNode(item(), list + "'s item " + Transcript::quote(*chosen));
            });
        // Closing is not enough: the closed field must show the very text that was read from the
        // item before the tap.
        add(script, stop, "drop list " + list + " closes showing its choice", kLocal,
            [report, list, chosen] {
                return Poll::readyIf(
                    !visible(RunningScreen::nodeIn(report, list + "/OpenBorder")) &&
                    textIn(report, list + "/CloseBorder/Text") == *chosen);
            });
    }
    add(
        script, stop, "the serial and code of the failed card are typed in", kLocal,
        [report] {
            // The send button serves as the sign that the form is usable again after the last drop
            // list.
            return Poll::readyIf(
                SessionScript::idle() &&
                RunningScreen::tappable(RunningScreen::nodeIn(report, "ButtonSend")));
        },
        [this, report] {
            const std::string error =
                session_.type(report, "SerialTextField/TextField", kCardSerial, kCardSerial);
            return error.empty()
                       ? session_.type(report, "CardCodeTextField/TextField", kCardCode, kCardCode)
                       : error;
        });
    addTapIn(script, stop, report, "ButtonSend", "the report form is filled in");
    // The message must equal the report screen's own constant in full, unlike the top-up's, where
    // the start is enough.
    addBox(script, stop, "the service takes the report", "Thông báo",
           [](const std::string& message) { return message == BuyCardReportLayer::kReported; });
    addBackToShop(script, stop, report, "TitleBorder/ButtonClose", shop);
}

void LobbyTour::addBackToShop(PlayScript& script, const Stop& stop, GModuleID* companion,
                              const std::string& close, GModuleID* shop) {
    addTapIn(script, stop, companion, close, "the companion's " + close + " can be tapped");
    // The companion's module must be gone and the shop open, so that the next part can tap the
    // shop's buttons straight away.
    add(script, stop, "the companion is gone and the shop shows again", kLocal, [companion, shop] {
        return Poll::readyIf(SessionScript::idle() && !RunningScreen::module(companion) &&
                             open(shop));
    });
}

// Follows the promotion's buy button into the shop and closes the shop too. The promotion is gone
// by then, so closing the shop is part of this action and not left to a close of the stop's own
// screen.
void LobbyTour::buyFromPromotion(PlayScript& script, const Stop& stop) {
    GModuleID* promotion = *stop.screen;
    GModuleID* shop = ModuleIdDefine::BUY_CARD_LAYER;
    add(
        script, stop, "the promotion's rules show under its title", kServer,
        [promotion] {
            // The screen can be up before its rules are, so a message that is not empty is the
            // sign that they have come in.
            return SessionScript::failOnBox(Poll::readyIf(
                SessionScript::idle() && !textIn(promotion, "MessageText").empty() &&
                RunningScreen::tappable(RunningScreen::nodeIn(promotion, "ButtonBuy"))));
        },
        [this, promotion] {
            transcript_.line("see", Transcript::quote(textIn(promotion, "TitleBorder/Title")) +
                                        ": " + Transcript::quote(textIn(promotion, "MessageText")));
            return tapIn(promotion, "ButtonBuy");
        });
    add(script, stop, "the buy button opens the coin shop in the promotion's place", kLocal,
        [promotion, shop] {
            // The shop replaces the promotion instead of covering it, so the promotion's module
            // has to be gone.
            return Poll::readyIf(SessionScript::idle() && open(shop) &&
                                 !RunningScreen::module(promotion));
        });
    addLoadWait(script, stop, shop, "the shop has asked for its tabs");
    add(
        script, stop, "the shop shows its tabs and closes", kServer,
        [shop] {
            // The selected first tab shows that the tabs have come in; the cards are not waited
            // for, as nothing is bought here.
            return SessionScript::failOnBox(Poll::readyIf(
                SessionScript::idle() && tabSelected(RunningScreen::nodeIn(shop, "ButtonBIT"))));
        },
        [this, shop] { return tapIn(shop, "TitleBorder/ButtonClose"); });
    add(script, stop, "the shop is gone", kLocal,
        [shop] { return Poll::readyIf(RunningScreen::module(shop) == nullptr); });
}

// Buys the first product of the store's tab. Which slot holds that tab is up to the service, so it
// is looked up by its code each time a step needs it.
void LobbyTour::addStorePurchase(PlayScript& script, const Stop& stop, GModuleID* shop) {
    // The slot of the service's store tab ("IAP"), where the tabs put it.
    auto storeSlot = [] {
        BuyCardLayer* layer = BuyCardLayer::existingInstance();
        // With no shop screen, or no such code among its tabs, the result is an empty name, which
        // the first step below waits on.
        if (!layer) return std::string();
        const std::vector<std::string>& codes = layer->tabCodes();
        // The index of a code is also the index of its slot, which is why `kTabSlots` must stay in
        // the shop's order. If the store's code comes second, the slot is `ButtonMobifone`,
        // whatever that name says. The second bound stops at the last slot when there are more
        // codes than slots.
        for (size_t i = 0; i < codes.size() && i < std::size(kTabSlots); ++i) {
            if (codes[i] == "IAP") return std::string(kTabSlots[i]);
        }
        return std::string();
    };
    add(
        script, stop, "the store's tab can be tapped", kServer,
        [shop, storeSlot] {
            const std::string slot = storeSlot();
            // An empty slot name is ruled out before the node is looked up by it.
            return SessionScript::failOnBox(
                Poll::readyIf(SessionScript::idle() && open(shop) && !slot.empty() &&
                              RunningScreen::tappable(RunningScreen::nodeIn(shop, slot))));
        },
        [this, shop, storeSlot] { return tapIn(shop, storeSlot()); });
    add(
        script, stop, "the store's products are listed", kServer,
        [shop, storeSlot] {
            // The selected tab is tested along with the rows, so that cards still listed from the
            // tab before are not taken for products.
            return SessionScript::failOnBox(Poll::readyIf(
                SessionScript::idle() && tabSelected(RunningScreen::nodeIn(shop, storeSlot())) &&
                rowCount(shop, kCardList) > 0 &&
                RunningScreen::tappable(inRow(shop, kCardList, 0, ""))));
        },
        [this, shop] {
            transcript_.line("see", TourView::describeRows(rowCount(shop, kCardList)));
            // Replaces the value left by the card top-up, so the credit check below measures this
            // purchase alone.
            claimBefore_ = coins();
            return session_.tapNode(inRow(shop, kCardList, 0, ""), "the store's first product");
        });
    // The space at the start is part of the text that is matched; without it the prefix test would
    // not accept this message.
    addBox(
        script, stop, "the store's payment is checked and credited", "Thông báo",
        [](const std::string& message) { return message.rfind(" Bạn đã nạp thành công", 0) == 0; });
    addCreditCheck(script, stop);
}

// Shared by the card top-up and the store purchase. The caller must have stored the balance in
// `claimBefore_` before paying, or the rise is measured from an older value.
void LobbyTour::addCreditCheck(PlayScript& script, const Stop& stop) {
    add(
        script, stop, "the coins are credited and the header shows the new balance", kServer,
        [this] {
            // The balance must have risen and the header must show it in the same short format.
            // With 1000 before and 6000 now, the transcript says that 5000 was credited.
            return SessionScript::failOnBox(
                Poll::readyIf(SessionScript::idle() && coins() > claimBefore_ &&
                              headerBalance() == GUtils::ConvertMoneyToShortString(coins())));
        },
        [this] {
            transcript_.line("see", "credited " + std::to_string(coins() - claimBefore_) +
                                        ", header balance " + Transcript::quote(headerBalance()));
            return std::string();
        });
}
