/*
 * Turns a list of lobby stops into script steps that open a screen, use it as a player would, and
 * close it again. A stop is a table row naming its opener, its screen, the member function that
 * adds its actions and its way of closing; the steps are queued in that order and run later. Polls
 * look the nodes up again on the running screen, and what one step must hand to a later one, such
 * as a balance before a claim, is kept in the tour's fields. The callbacks capture the tour
 * itself, so it must outlive the script. A stop has to leave the lobby usable, because the next
 * one begins from there.
 */
#include "LobbyTour.h"

#include <algorithm>
#include <memory>

#include "PlayAccount.h"
#include "RunningScreen.h"
#include "SessionScript.h"
#include "TourView.h"
#include "Transcript.h"
#include "engine/device/FileUtils.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Node.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "framework/GModuleLayer.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SoundConfig.h"
#include "lobby/features/PromotionTargets.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/records/PromotionTag.h"
#include "shells/FeatureScreen.h"
#include "util/GUtils.h"

namespace {

using Poll = PlayScript::Poll;
using engine::testing::findNode;
using TourView::coins;
using TourView::describeRows;
using TourView::headerBalance;
using TourView::inRow;
using TourView::listIn;
using TourView::rowCount;
using TourView::tabSelected;
using TourView::visible;

// The announcement entries the tour can open; more are left unvisited.
constexpr int kMaxAnnouncements = 20;

// These are compared with the whole text of the success box, so a change in wording or punctuation
// makes the step fail.
const char* const kPasswordChanged = "Bạn đã đổi mật khẩu thành công!";
const char* const kDetailsChanged = "Bạn đã đổi thông tin thành công!";

GModuleID* bottomBar() {
    return ModuleIdDefine::LOBBY_BOTTOM_CONTROL;
}

GModuleID* topBar() {
    return ModuleIdDefine::LOBBY_TOP_CONTROL;
}

// The count the mail badge shows; 0 when it is hidden.
int mailBadge() {
    engine::Node* badge = RunningScreen::nodeIn(bottomBar(), "ButtonMail/Icon/IconNotifi");
    if (!visible(badge)) return 0;
    const std::string text = RunningScreen::textOf(findNode(badge, "Text"));
    // Text that is empty or holds anything but digits gives -1, so it cannot pass for a count and
    // std::stoi is not handed something it would throw on. "12" gives 12 and "9+" gives -1.
    return text.empty() || text.find_first_not_of("0123456789") != std::string::npos
               ? -1
               : std::stoi(text);
}

bool switchOn(GModuleID* screen, const char* border) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(
        RunningScreen::nodeIn(screen, std::string(border) + "/Button"));
    // A missing node, or one that is not a check box, reads as off.
    return box && box->isSelected();
}

// The sound and music flags as the settings store holds them.
bool storedSwitch(const char* key) {
    // A key that was never written reads as on, so a fresh device compares equal to switches that
    // start on.
    return engine::UserDefault::getInstance()->getBoolForKey(key, true);
}

std::string onOff(bool on) {
    return on ? "on" : "off";
}

// The screen a shown announcement's button leads to, found by the title its kind gives the detail.
PromotionTargets::Target targetOfTitle(const std::string& title) {
    for (int kind = 1; kind <= 12; ++kind) {
        const PromotionTargets::Target target = PromotionTargets::forKind(kind);
        // A kind without a title has a null pointer there, which must be ruled out before the
        // comparison with a string. A title that no kind carries falls through to the target of
        // kind 0.
        if (target.title && title == target.title) return target;
    }
    return PromotionTargets::forKind(0);
}

// A screen whose layout is not shipped yet cannot be shown; the tour stops at what leads to it.
bool built(const GModuleID* screen) {
    const ModuleIdDefine::Entry* entry = ModuleIdDefine::find(screen);
    // The module needs an entry, a layout path in that entry and the file itself; if one of them
    // is missing, the screen counts as not built.
    return entry && entry->csbPath && engine::FileUtils::getInstance()->isFileExist(entry->csbPath);
}

std::string moduleName(const GModuleID* screen) {
    const ModuleIdDefine::Entry* entry = ModuleIdDefine::find(screen);
    return entry ? entry->name : "?";
}

// An event hub's tab: the hub's button and the tab it opens. Rules and award lists are the
// same for every player and so always have rows; the others list the player's own and may be
// empty for a new account.
struct EventTab {
    const char* button;
    // Points at the module table's variable rather than holding the id, so the id is read when the
    // tour's steps are built.
    GModuleID** tab;
    // Whether an empty list is an error: a shared tab must show its list, a personal one may pass
    // without it.
    bool shared;
};

// An event's hub and its tabs' modules; the history tab is the VIP code chat's alone.
struct EventFamily {
    GModuleID** hub;
    GModuleID** rule;
    GModuleID** awards;
    GModuleID** manage;
    GModuleID** reward;
    // Null for an event without a history tab.
    GModuleID** history;
};

std::vector<EventTab> eventTabs(const GModuleID* hub) {
    using M = ModuleIdDefine;
    static const EventFamily families[] = {
        {&M::LOBBY_VIP_CODE_CHAT_LAYER, &M::LOBBY_VIP_CODE_CHAT_RULE_LAYER,
         &M::LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER, &M::LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER,
         &M::LOBBY_VIP_CODE_CHAT_REWARD_LAYER, &M::LOBBY_VIP_CODE_CHAT_HISTORY_LAYER},
        {&M::LOBBY_REFUND_LAYER, &M::LOBBY_REFUND_RULE_LAYER, &M::LOBBY_REFUND_AWARD_LIST_LAYER,
         &M::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER, &M::LOBBY_REFUND_REWARD_LAYER, nullptr},
        {&M::LOBBY_NUOI_CUA_LAYER, &M::LOBBY_NUOI_CUA_RULE_LAYER,
         &M::LOBBY_NUOI_CUA_AWARD_LIST_LAYER, &M::LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER,
         &M::LOBBY_NUOI_CUA_REWARD_LAYER, nullptr},
        {&M::LOBBY_DAILY_REWARD_LAYER, &M::LOBBY_DAILY_REWARD_RULE_LAYER,
         &M::LOBBY_DAILY_REWARD_AWARD_LIST_LAYER, &M::LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER,
         &M::LOBBY_DAILY_REWARD_REWARD_LAYER, nullptr},
        {&M::LOBBY_SUPER_SUNDAY_LAYER, &M::LOBBY_SUPER_SUNDAY_RULE_LAYER,
         &M::LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER, &M::LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER,
         &M::LOBBY_SUPER_SUNDAY_REWARD_LAYER, nullptr},
    };
    for (const EventFamily& family : families) {
        // Modules are told apart by their id pointer, so the hub passed in must be the very
        // pointer that the module table holds.
        if (*family.hub != hub) continue;
        std::vector<EventTab> tabs = {{"ButtonRule", family.rule, true},
                                      {"ButtonAwardList", family.awards, true},
                                      {"ButtonManageVipCode", family.manage, false},
                                      {"ButtonReward", family.reward, false}};
        // The optional tab goes last, so a hub with a history has five tabs and the others have
        // four.
        if (family.history) tabs.push_back({"ButtonHistory", family.history, false});
        return tabs;
    }
    // A hub that is not in the table yields no tabs, and its visit then consists of opening and
    // closing it.
    return {};
}

}  // namespace

const std::vector<LobbyTour::Stop>& LobbyTour::stops() {
    using O = Opener;
    using C = Close;
    using M = ModuleIdDefine;
    // A row gives the name, the opener, the button to tap, the promotion kind, the screen, the
    // action and the way to close. The button is empty for a banner stop, and the kind is 0 for
    // the other openers, since neither is read there. The two rows opened from the settings still
    // pass through the bottom bar first. The list is built once and shared by callers through the
    // reference.
    static const std::vector<Stop> table = {
        {"settings", O::BottomBar, "ButtonSetting", 0, &M::LOBBY_SETTING_LAYER,
         &LobbyTour::switchSoundAndMusic, C::CloseButton},
        {"password", O::Settings, "ButtonChangePassWord", 0, &M::LOBBY_CHANGE_PASS_LAYER,
         &LobbyTour::changePassword, C::BackKey},
        {"account details", O::Settings, "ButtonChangeInfo", 0, &M::LOBBY_CHANGE_INFO_LAYER,
         &LobbyTour::changeDetails, C::CloseButton},
        {"mail", O::BottomBar, "ButtonMail", 0, &M::LOBBY_MAIL_LAYER, &LobbyTour::readMail,
         C::BackKey},
        {"announcements", O::Banner, "", PROMOTION_ANNOUNCEMENT, &M::LOBBY_ANNOUNMENT_LAYER,
         &LobbyTour::openEachAnnouncement, C::CloseButton},
        {"leaderboard", O::BottomBar, "ButtonTop", 0, &M::LOBBY_LEADER_BOARD_LAYER,
         &LobbyTour::switchLeaderboardTabs, C::BackKey},
        {"other games", O::BottomBar, "ButtonNew", 0, &M::LOBBY_NEW_GAME_LAYER,
         &LobbyTour::listOtherGames, C::CloseButton},
        {"help", O::BottomBar, "ButtonHelp", 0, &M::LOBBY_HELP_LAYER, &LobbyTour::switchHelpTabs,
         C::BackKey},
        {"invite", O::BottomBar, "ButtonFB", 0, &M::LOBBY_INVITE_FB_LAYER,
         &LobbyTour::showInvitation, C::CloseButton},
        {"vip code chat", O::Banner, "", PROMOTION_VIP_CODE_CHAT, &M::LOBBY_VIP_CODE_CHAT_LAYER,
         &LobbyTour::visitEventTabs, C::CloseButton},
        {"refund", O::Banner, "", PROMOTION_REFUND, &M::LOBBY_REFUND_LAYER,
         &LobbyTour::visitEventTabs, C::CloseButton},
        {"feed crab", O::Banner, "", PROMOTION_FEED_CRAB, &M::LOBBY_NUOI_CUA_LAYER,
         &LobbyTour::visitEventTabs, C::CloseButton},
        {"daily lucky", O::Banner, "", PROMOTION_DAILY_LUCKY, &M::LOBBY_DAILY_REWARD_LAYER,
         &LobbyTour::visitEventTabs, C::CloseButton},
        {"super sunday", O::Banner, "", PROMOTION_SUPER_SUNDAY, &M::LOBBY_SUPER_SUNDAY_LAYER,
         &LobbyTour::visitEventTabs, C::CloseButton},
        {"rewards", O::Header, "ButtonReward", 0, &M::LOBBY_REWARD_LAYER, &LobbyTour::collectReward,
         C::CloseButton},
        {"gold hour", O::Banner, "", PROMOTION_GOLD_HOUR, &M::LOBBY_GOLD_HOUR_LAYER,
         &LobbyTour::claimGift, C::CloseButton},
        {"receive gold", O::Banner, "", PROMOTION_RECEIVE_GOLD, &M::LOBBY_RECEIVE_GOLD_LAYER,
         &LobbyTour::claimGift, C::CloseButton},
        {"coin shop", O::BottomBar, "ButtonBuyXu", 0, &M::BUY_CARD_LAYER, &LobbyTour::visitCoinShop,
         C::CloseButton},
        {"top-up promotions", O::Banner, "", PROMOTION_CARD_TOPUP, &M::LOBBY_DEPOSIT_CARD_LAYER,
         &LobbyTour::buyFromPromotion, C::CloseButton},
        {"level reward", O::Banner, "", PROMOTION_LEVEL_REWARD, &M::LOBBY_LEVEL_REWARD_LAYER,
         &LobbyTour::listLevelRewards, C::CloseButton},
        {"reward exchange", O::BottomBar, "ButtonChangeReward", 0, &M::LOBBY_CHANGE_REWARD,
         &LobbyTour::exchangeAndCancel, C::BackKey},
        // After the shop and the exchange, so the histories it opens have rows to show.
        {"profile", O::Header, "TopBackGround/ButtonAvatar", 0, &M::LOBBY_PROFILE_LAYER,
         &LobbyTour::changeProfileTabsAndAvatar, C::CloseButton},
        {"vip user", O::Banner, "", PROMOTION_VIP_USER, &M::LOBBY_VIP_USER_LAYER,
         &LobbyTour::openVipSections, C::CloseButton},
    };
    return table;
}

LobbyTour::LobbyTour(SessionScript& session, Transcript& transcript, std::vector<Stop> stops)
    : session_(session), transcript_(transcript), stops_(std::move(stops)) {}

void LobbyTour::addTo(PlayScript& script) {
    // The screen's id is read from its row while the steps are queued, so the module ids must be
    // set before this runs. The action member adds steps too; it does not act on the screen yet.
    for (const Stop& stop : stops_) {
        if (stop.opener == Opener::Banner) {
            addBannerOpen(script, stop);
        } else {
            addOpen(script, stop);
        }
        (this->*stop.action)(script, stop);
        addClose(script, stop);
    }
}

void LobbyTour::add(PlayScript& script, const Stop& stop, const std::string& what, double seconds,
                    std::function<Poll()> poll, std::function<std::string()> act,
                    std::function<bool()> skip) {
    // The stop's name goes in front of the step's text, so steps that share a wording, such as
    // "the screen is gone", can be told apart in the output. The time limit is given in seconds
    // and handed on in frames.
    script.add({std::string(stop.name) + ": " + what, SessionScript::frames(seconds),
                std::move(poll), std::move(act), SessionScript::lobbyHint},
               std::move(skip));
}

bool LobbyTour::open(GModuleID* screen) {
    GModuleLayer* layer = RunningScreen::module(screen);
    // A layer can exist and still be hidden, as an event hub is while one of its tabs is in front.
    // Existence and visibility are therefore both asked for, and a step that needs a layer
    // destroyed tests the module itself instead.
    return layer && visible(layer);
}

std::string LobbyTour::tapIn(GModuleID* screen, const std::string& path) {
    return session_.tap(screen, path);
}

// Adds the taps that lead to the stop's screen and then a wait until it is open. Settings stops
// take two taps, the bottom bar's settings button and then the button on that screen; the other
// stops take one tap on a bar.
void LobbyTour::addOpen(PlayScript& script, const Stop& stop) {
    const std::string button = stop.button;
    if (stop.opener == Opener::Settings) {
        add(
            script, stop, "the bottom bar's ButtonSetting can be tapped", kLocal,
            [this] {
                // A box left over from earlier would cover the bar, so it is closed first and the
                // state is judged again at the next poll.
                if (session_.closeBox()) return Poll::wait();
                return Poll::readyIf(
                    SessionScript::idle() && SessionScript::lobbyUsable() &&
                    RunningScreen::tappable(RunningScreen::nodeIn(bottomBar(), "ButtonSetting")));
            },
            [this] { return tapIn(bottomBar(), "ButtonSetting"); });
        GModuleID* settings = ModuleIdDefine::LOBBY_SETTING_LAYER;
        add(
            script, stop, "the settings screen shows its " + button, kServer,
            [settings, button] {
                // From here on a box is no longer a leftover but an answer to the tap, so it fails
                // the step instead of being closed.
                return SessionScript::failOnBox(Poll::readyIf(
                    SessionScript::idle() && open(settings) &&
                    RunningScreen::tappable(RunningScreen::nodeIn(settings, button))));
            },
            [this, settings, button] { return tapIn(settings, button); });
    } else {
        const bool header = stop.opener == Opener::Header;
        // The header opener looks for its button in the top bar, and a bottom bar stop in the
        // other one. The same steps serve both.
        GModuleID* bar = header ? topBar() : bottomBar();
        add(
            script, stop,
            std::string(header ? "the top bar's " : "the bottom bar's ") + button +
                " can be tapped",
            kLocal,
            [this, bar, button] {
                if (session_.closeBox()) return Poll::wait();
                return Poll::readyIf(SessionScript::idle() && SessionScript::lobbyUsable() &&
                                     RunningScreen::tappable(RunningScreen::nodeIn(bar, button)));
            },
            [this, bar, button] { return tapIn(bar, button); });
    }
    GModuleID* screen = *stop.screen;
    // The check for idle matters as much as the one for the screen: a layer can be open while its
    // load still blocks input, and the stop's first tap would then be lost.
    add(script, stop, "the screen shows, its load done (blocker gone)", kServer, [screen] {
        return SessionScript::failOnBox(Poll::readyIf(SessionScript::idle() && open(screen)));
    });
}

// Opens a stop through the promotions list: show the list, scroll to the page of the right kind,
// wait until that page is in front, then tap its button. The scroll and the tap are separate steps
// because the page takes time to arrive.
void LobbyTour::addBannerOpen(PlayScript& script, const Stop& stop) {
    add(
        script, stop, "the top bar's promotions tab can be tapped", kLocal,
        [this] {
            if (session_.closeBox()) return Poll::wait();
            return Poll::readyIf(SessionScript::idle() && SessionScript::lobbyUsable());
        },
        [this] {
            // The list may still be showing from an earlier stop, in which case the tab is left
            // alone.
            if (visible(RunningScreen::nodeIn(topBar(), "NoticeListView"))) return std::string();
            return tapIn(topBar(), "ButtonKM");
        });
    // The banner of the stop's promotion kind, as a player swipes to it.
    const int kind = stop.banner;
    // Finds the page by the tag on its button, which carries the promotion kind, so the order of
    // the banners does not matter. A list that is missing or hidden, or has no such page, gives
    // -1. The steps call this anew instead of passing an index along, so a list that changes
    // between them is still searched correctly.
    auto bannerIndex = [kind] {
        auto* pages =
            dynamic_cast<engine::ui::PageView*>(RunningScreen::nodeIn(topBar(), "NoticeListView"));
        for (size_t i = 0; pages && visible(pages) && i < pages->getItems().size(); ++i) {
            engine::Node* button = findNode(pages->getItem(static_cast<ssize_t>(i)), "Button");
            if (button && button->getTag() == kind) return static_cast<ssize_t>(i);
        }
        return ssize_t{-1};
    };
    add(
        script, stop, "the promotions show its banner", kServer,
        [bannerIndex] { return Poll::readyIf(SessionScript::idle() && bannerIndex() >= 0); },
        [this, kind, bannerIndex] {
            transcript_.line("do",
                             "swipe the promotions to the banner of kind " + std::to_string(kind));
            // The poll required an index of at least 0, which also proves that the list exists, so
            // the cast is not tested again.
            dynamic_cast<engine::ui::PageView*>(RunningScreen::nodeIn(topBar(), "NoticeListView"))
                ->scrollToPage(bannerIndex());
            return std::string();
        });
    add(
        script, stop, "its banner can be tapped", kLocal,
        [bannerIndex] {
            // The page must be the current one and not merely present, as a tap during the scroll
            // could land on a neighbour. The index is tested before the page is fetched, because
            // -1 is not a valid position.
            auto* pages = dynamic_cast<engine::ui::PageView*>(
                RunningScreen::nodeIn(topBar(), "NoticeListView"));
            const ssize_t index = bannerIndex();
            return Poll::readyIf(
                SessionScript::idle() && pages && index >= 0 &&
                pages->getCurrentPageIndex() == index &&
                RunningScreen::tappable(findNode(pages->getItem(index), "Button")));
        },
        [this, kind, bannerIndex] {
            auto* pages = dynamic_cast<engine::ui::PageView*>(
                RunningScreen::nodeIn(topBar(), "NoticeListView"));
            return session_.tapNode(findNode(pages->getItem(bannerIndex()), "Button"),
                                    "the banner of kind " + std::to_string(kind));
        });
    GModuleID* screen = *stop.screen;
    add(script, stop, "the screen shows, its load done (blocker gone)", kServer, [screen] {
        return SessionScript::failOnBox(Poll::readyIf(SessionScript::idle() && open(screen)));
    });
}

// Adds the steps that close the stop's screen and bring the lobby back: dismiss any box, close by
// button or back key, wait until the layer is gone, and for a settings stop close the settings
// screen underneath as well.
void LobbyTour::addClose(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    const bool backKey = stop.close == Close::BackKey;
    add(
        script, stop, backKey ? "closes with the back key" : "closes with its Close button", kLocal,
        [this] {
            if (session_.closeBox()) return Poll::wait();
            return Poll::readyIf(SessionScript::idle());
        },
        [this, screen, backKey] {
            // Some actions end with the screen already closed. A tap would then have no target,
            // and a back key would reach whatever lies beneath, so the step merely notes it.
            if (!RunningScreen::module(screen)) {
                transcript_.line("see", "the screen closed itself after its action");
                return std::string();
            }
            if (!backKey) return tapIn(screen, "TitleBorder/ButtonClose");
            transcript_.line("do", "press the back key");
            engine::testing::pressBack();
            return std::string();
        });
    // Asks for the module to be gone, not just hidden, so the next stop does not find the old
    // layer still in place.
    add(script, stop, "the screen is gone", kLocal,
        [screen] { return Poll::readyIf(RunningScreen::module(screen) == nullptr); });
    // The settings screen was opened on the way in and comes back when its child closes. The lobby
    // cannot become usable until it is closed too.
    if (stop.opener == Opener::Settings) {
        GModuleID* settings = ModuleIdDefine::LOBBY_SETTING_LAYER;
        add(
            script, stop, "the settings screen shows again and closes with the back key", kLocal,
            [settings] { return Poll::readyIf(SessionScript::idle() && open(settings)); },
            [this] {
                transcript_.line("do", "press the back key");
                engine::testing::pressBack();
                return std::string();
            });
    }
    // This is the state that the next stop's opening step asks for. A box that turns up during the
    // return is closed here and the poll goes on waiting.
    add(script, stop, "the lobby is usable again (bars shown, blocker gone)", kServer, [this] {
        if (session_.closeBox()) return Poll::wait();
        return Poll::readyIf(SessionScript::idle() && SessionScript::lobbyUsable());
    });
}

void LobbyTour::addTapAndSettle(PlayScript& script, const Stop& stop, const std::string& button,
                                const std::string& what) {
    // Adds the tap alone. The effect of the tap has to be awaited by the step that the caller adds
    // next.
    addTapIn(script, stop, *stop.screen, button, what);
}

void LobbyTour::addTapIn(PlayScript& script, const Stop& stop, GModuleID* screen,
                         const std::string& button, const std::string& what) {
    add(
        script, stop, what, kLocal,
        [screen, button] {
            // Tappable is asked for and not just visible, so a button that is shown but cannot be
            // tapped yet keeps the step waiting until it can.
            return Poll::readyIf(SessionScript::idle() &&
                                 RunningScreen::tappable(RunningScreen::nodeIn(screen, button)));
        },
        [this, screen, button] { return tapIn(screen, button); });
}

// For a button that may rightly be absent. A hidden or missing button makes the step ready at
// once, while a visible one that cannot be tapped yet keeps it waiting.
void LobbyTour::addTapIfShown(PlayScript& script, const Stop& stop, GModuleID* screen,
                              const std::string& button, const std::string& what) {
    add(
        script, stop, what, kLocal,
        [screen, button] {
            engine::Node* node = RunningScreen::nodeIn(screen, button);
            return Poll::readyIf(SessionScript::idle() &&
                                 (!visible(node) || RunningScreen::tappable(node)));
        },
        [this, screen, button] {
            // Ready covers both cases, so visibility is asked again here: nothing to tap is a
            // success, not an error.
            if (!visible(RunningScreen::nodeIn(screen, button))) return std::string();
            return tapIn(screen, button);
        });
}

void LobbyTour::addRowsWait(PlayScript& script, const Stop& stop, GModuleID* screen,
                            const std::string& list, const std::string& what,
                            std::function<std::string()> act) {
    add(
        script, stop, what, kServer,
        [screen, list] {
            // At least one row is required, so this fits lists that cannot rightly be empty. A
            // list that stays empty runs into the time limit.
            return SessionScript::failOnBox(
                Poll::readyIf(SessionScript::idle() && rowCount(screen, list) > 0));
        },
        std::move(act));
}

// Waits out the delay before a screen asks for its content, and then the load itself. In that gap
// the screen is already open and idle, so a test of those two alone would pass before the request
// had gone out.
void LobbyTour::addLoadWait(PlayScript& script, const Stop& stop, GModuleID* screen,
                            const std::string& what) {
    // The counter lives on the heap because the poll is stored as a copyable function, and its
    // copies must go on with the same count. It is not set back, so it serves a single run of the
    // step.
    auto frames = std::make_shared<int>(0);
    // The two extra frames let the request start after the delay. If the delay came to 30 frames,
    // the limit would be 32 and the 33rd poll the first that could be ready.
    const int delay = SessionScript::frames(FeatureScreen::kLoadDelay) + 2;
    add(script, stop, what, kServer, [screen, frames, delay] {
        ++*frames;
        return SessionScript::failOnBox(
            Poll::readyIf(*frames > delay && SessionScript::idle() && open(screen)));
    });
}

void LobbyTour::addSuccessBox(PlayScript& script, const Stop& stop, const std::string& success) {
    // The empty title means that the title is not checked; the message must match in full.
    addBox(script, stop, "the service accepts the change", "",
           [success](const std::string& message) { return message == success; });
}

// Waits for a box and judges it by title and message. Another box fails the step at once with its
// text, so a refusal by the service is reported as such and not as a timeout.
void LobbyTour::addBox(PlayScript& script, const Stop& stop, const std::string& what,
                       const std::string& title,
                       std::function<bool(const std::string& message)> expected,
                       std::function<bool()> skip) {
    add(
        script, stop, what, kServer,
        [title, expected] {
            const RunningScreen::Box box = RunningScreen::box();
            // A box that is up while the screen is not idle may still be coming in, so its text is
            // not judged and no tap is tried yet.
            if (!box.up || !SessionScript::idle()) return Poll::wait();
            if ((!title.empty() && box.title != title) || !expected(box.message)) {
                return Poll::fail("the box says " + RunningScreen::describe(box));
            }
            return Poll::ready();
        },
        [this] {
            // The text is written down before the box is closed, since afterwards there is nothing
            // left to describe.
            transcript_.line("see", "box " + RunningScreen::describe(RunningScreen::box()));
            session_.closeBox();
            return std::string();
        },
        std::move(skip));
}

void LobbyTour::addAnswerYes(PlayScript& script, const Stop& stop, const std::string& title) {
    add(
        script, stop, "the question " + Transcript::quote(title) + " is answered yes", kLocal,
        [title] {
            const RunningScreen::Box box = RunningScreen::box();
            if (!box.up || !SessionScript::idle()) return Poll::wait();
            // Two buttons mark the box as a question. One with the right title but a single button
            // offers no choice, so it fails here before the yes button is looked for.
            if (box.title != title || box.buttons.size() != 2) {
                return Poll::fail("the box says " + RunningScreen::describe(box));
            }
            return Poll::ready();
        },
        [this] {
            transcript_.line("see", "question " + RunningScreen::describe(RunningScreen::box()));
            return tapIn(ModuleIdDefine::CONFIRM_POPUP, "BackGround/ButtonYes");
        });
}

// Flips both switches and flips them back, and after each change compares the screen, the running
// sound settings and the stored values.
void LobbyTour::switchSoundAndMusic(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    add(
        script, stop, "the sound and music switches show their state", kLocal,
        [screen] {
            return Poll::readyIf(
                SessionScript::idle() &&
                RunningScreen::tappable(RunningScreen::nodeIn(screen, "SoundBorder/Button")) &&
                RunningScreen::tappable(RunningScreen::nodeIn(screen, "MusicBorder/Button")));
        },
        [this, screen] {
            // The states before the first tap are kept in fields, because the later steps work out
            // what they expect from them.
            soundBefore_ = switchOn(screen, "SoundBorder");
            musicBefore_ = switchOn(screen, "MusicBorder");
            transcript_.line("see",
                             "sound " + onOff(soundBefore_) + ", music " + onOff(musicBefore_));
            // The screen must agree with the sound settings before anything is tapped; otherwise
            // the comparisons after the tap would prove nothing.
            if (soundBefore_ != SoundConfig::getInstance()->isSoundEnable() ||
                musicBefore_ != SoundConfig::getInstance()->isMusicEnable()) {
                return std::string("the switches do not show the sound settings");
            }
            const std::string error = tapIn(screen, "SoundBorder/Button");
            // The second switch is tapped only when the first tap worked, so the error returned is
            // that of the first failure.
            return error.empty() ? tapIn(screen, "MusicBorder/Button") : error;
        });
    // Switched, then switched back, so the device keeps the player's own choice.
    for (bool flipped : {true, false}) {
        add(
            script, stop,
            flipped ? "both switches changed and the settings store holds them"
                    : "both switches are back and the settings store holds them",
            kLocal,
            [this, screen, flipped] {
                // Unequal to a flag works as "toggle if flipped". A switch that was on gives on !=
                // true, so off, in the first pass, and on != false, so on, in the second.
                const bool sound = soundBefore_ != flipped;
                const bool music = musicBefore_ != flipped;
                // The check boxes, the sound settings and the stored values must agree in the same
                // poll. A switch that only changed its picture, or a setting that was not written
                // to the store, keeps the step waiting until it fails.
                return Poll::readyIf(
                    SessionScript::idle() && switchOn(screen, "SoundBorder") == sound &&
                    switchOn(screen, "MusicBorder") == music &&
                    SoundConfig::getInstance()->isSoundEnable() == sound &&
                    SoundConfig::getInstance()->isMusicEnable() == music &&
                    storedSwitch("soundEnable") == sound && storedSwitch("musicEnable") == music);
            },
            [this, screen, flipped] {
                transcript_.line("see", "stored: sound " + onOff(storedSwitch("soundEnable")) +
                                            ", music " + onOff(storedSwitch("musicEnable")));
                // The first pass taps both switches once more to restore them; the second has
                // nothing left to do, as a further tap would leave them changed.
                if (!flipped) return std::string();
                const std::string error = tapIn(screen, "SoundBorder/Button");
                return error.empty() ? tapIn(screen, "MusicBorder/Button") : error;
            });
    }
}

// Changes the password to a fresh one through the form, expects the success box, and then checks
// that the saved login follows and is not stored as plain text.
void LobbyTour::changePassword(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    add(
        script, stop, "the password screen shows its fields", kLocal,
        [screen] {
            return Poll::readyIf(SessionScript::idle() &&
                                 RunningScreen::nodeIn(screen, "ConfirmPassBorder/TextField"));
        },
        [this, screen] {
            // The form asks for the present password, so a login without a saved one cannot be
            // changed and the step ends with an error.
            const std::string old = GlobalSetting::getInstance()->getLogInPassword();
            if (old.empty()) return std::string("no saved password to change");
            // Kept in a field because the last step compares the saved login with it.
            newPassword_ = PlayAccount::fresh().password;
            // The fields mask their input, so what they show is a row of stars, one for each byte
            // of the password.
            const std::string stars(newPassword_.size(), '*');
            // The three calls are elements of one braced list, so they all run, in order, before
            // the loop looks at the first result. An error in the first field does not stop the
            // other two from being typed; the loop then returns the earliest error.
            for (const std::string& error :
                 {session_.type(screen, "OldPassBorder/TextField", old,
                                std::string(old.size(), '*')),
                  session_.type(screen, "NewPassBorder/TextField", newPassword_, stars),
                  session_.type(screen, "ConfirmPassBorder/TextField", newPassword_, stars)}) {
                if (!error.empty()) return error;
            }
            return std::string();
        });
    addTapAndSettle(script, stop, "ButtonChange", "the form is filled in");
    addSuccessBox(script, stop, kPasswordChanged);
    add(script, stop, "the saved login holds the new password, protected", kLocal, [this] {
        // Tested after the success box, since the saved login is to change only once the service
        // has accepted the new password. Both tests here fail at once instead of waiting.
        if (GlobalSetting::getInstance()->getLogInPassword() != newPassword_) {
            return Poll::fail("the saved login does not open to the new password");
        }
        const std::string stored =
            engine::UserDefault::getInstance()->getStringForKey("logedInPassword", "");
        // Searches the raw stored string instead of comparing it, so the password is also found
        // when other text surrounds it. The getter used above cannot show this, because it returns
        // the readable form.
        if (stored.find(newPassword_) != std::string::npos) {
            return Poll::fail("the settings store holds the new password in the clear");
        }
        return Poll::ready();
    });
}

// Fills in email, phone number and, where still open, the display name, then checks that the user
// record and the lobby header took them over.
void LobbyTour::changeDetails(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    add(
        script, stop, "the details screen shows its fields", kLocal,
        [screen] {
            return Poll::readyIf(SessionScript::idle() &&
                                 RunningScreen::nodeIn(screen, "PhoneNumberBorder/TextField"));
        },
        [this, screen] {
            const UserInfo* user = UserModel::Instance()->getUserInfo();
            // Derived from the user name, so different users get different addresses. It is kept
            // in a field, like the phone number, for the comparison at the end.
            email_ = user->userName + "@example.com";
            phone_ = PlayAccount::freshPhoneNumber();
            // The display name can be changed once; a locked field is left as it is.
            auto* name = dynamic_cast<engine::ui::Widget*>(
                RunningScreen::nodeIn(screen, "NameBorder/TextField"));
            std::string error;
            // The name is typed only into a field that accepts touches and is still empty, so a
            // name already set is not overwritten.
            if (name && name->isTouchEnabled() && RunningScreen::textOf(name).empty()) {
                error =
                    session_.type(screen, "NameBorder/TextField", user->userName, user->userName);
            }
            // Here each field is typed only when the one before succeeded, and the returned error
            // is that of the field where it stopped.
            if (error.empty())
                error = session_.type(screen, "EmailBorder/TextField", email_, email_);
            if (error.empty()) {
                error = session_.type(screen, "PhoneNumberBorder/TextField", phone_, phone_);
            }
            return error;
        });
    addTapAndSettle(script, stop, "ButtonChange", "the form is filled in");
    addSuccessBox(script, stop, kDetailsChanged);
    add(script, stop, "the user record and the lobby header show the details", kLocal, [this] {
        const UserInfo* user = UserModel::Instance()->getUserInfo();
        const std::string header =
            RunningScreen::textOf(RunningScreen::nodeIn(topBar(), "TopBackGround/DisplayNameText"));
        // The record and the header may be updated after the box has closed, so a mismatch waits
        // rather than fails. The header is compared with the record's display name, which holds
        // whether or not the name was typed in this run.
        return Poll::readyIf(user->email == email_ && user->phoneNumber == phone_ &&
                             header == user->displayName);
    });
}

// Opens the first unread message and expects its dot to vanish and the badge to go down by exactly
// one.
void LobbyTour::readMail(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    add(
        script, stop, "the mailbox lists its messages", kServer,
        [screen] {
            return Poll::readyIf(SessionScript::idle() && rowCount(screen, "ListView") > 0);
        },
        [this, screen] {
            const int rows = static_cast<int>(rowCount(screen, "ListView"));
            // The badge must be read before the tap, as opening the message changes it.
            mailBadge_ = mailBadge();
            mailRow_ = -1;
            // The loop stops at the first row with a visible dot. The row number is kept, because
            // the next step follows the same message, and -1 means that none was unread.
            for (int i = 0; i < rows && mailRow_ < 0; ++i) {
                if (visible(inRow(screen, "ListView", i, "TopPanel/UnreadDot"))) mailRow_ = i;
            }
            transcript_.line(
                "see", std::to_string(rows) + " messages, badge " + std::to_string(mailBadge_));
            // The stop needs an unread message to prove anything, so a mailbox without one is an
            // error, not a skip.
            if (mailRow_ < 0) return std::string("no unread message to read");
            return session_.tapNode(inRow(screen, "ListView", mailRow_, "TopPanel/ButtonExpand"),
                                    "the first unread message");
        });
    add(
        script, stop, "the message opens, its unread dot goes and the badge drops by one", kServer,
        [this, screen] {
            // With a badge of 3 the step waits for 2. For the last unread message it waits for 0,
            // which is what a hidden badge reads as. The text must be visible and the dot gone in
            // the same poll.
            return Poll::readyIf(
                SessionScript::idle() &&
                visible(inRow(screen, "ListView", mailRow_, "ContentText")) &&
                !visible(inRow(screen, "ListView", mailRow_, "TopPanel/UnreadDot")) &&
                mailBadge() == mailBadge_ - 1);
        },
        [this, screen] {
            transcript_.line("see", "message " +
                                        Transcript::quote(RunningScreen::textOf(
                                            inRow(screen, "ListView", mailRow_, "ContentText"))) +
                                        ", badge " + std::to_string(mailBadge()));
            return std::string();
        });
}

// Opens the entries one after another, compares the detail's button with the promotion its title
// stands for, follows the button where there is one, and comes back to the list.
void LobbyTour::openEachAnnouncement(PlayScript& script, const Stop& stop) {
    GModuleID* list = *stop.screen;
    GModuleID* detail = ModuleIdDefine::LOBBY_ANNOUNMENT_DETAIL_LAYER;
    add(
        script, stop, "the list shows its entries", kServer,
        [list] { return Poll::readyIf(SessionScript::idle() && rowCount(list, "ListView") > 0); },
        [this, list] {
            // The number visited is known only once the list has loaded, long after the steps were
            // queued. It is stored here for the skip conditions below.
            announcements_ =
                std::min(kMaxAnnouncements, static_cast<int>(rowCount(list, "ListView")));
            transcript_.line("see", std::to_string(rowCount(list, "ListView")) + " announcements");
            return std::string();
        });
    // Steps are queued for the largest number of entries, and those beyond the actual count are
    // skipped when their turn comes. With 3 entries the steps for i = 0, 1 and 2 run and the other
    // 17 sets are passed over.
    for (int i = 0; i < kMaxAnnouncements; ++i) {
        const std::string entry = "entry " + std::to_string(i + 1);
        auto absent = [this, i] { return i >= announcements_; };
        add(
            script, stop, entry + " opens its detail", kLocal,
            [list] { return Poll::readyIf(SessionScript::idle() && open(list)); },
            [this, list, i] {
                // Scrolled as a player would, so the entry lies inside the list's window.
                engine::ui::ListView* view = listIn(list, "ListView");
                // Spreads the entries evenly over the scroll range: with 5 of them, i = 1 scrolls
                // to 25 percent and i = 4 to 100. A single entry is treated apart because the
                // divisor would be 0.
                view->jumpToPercentVertical(announcements_ > 1 ? 100.f * i / (announcements_ - 1)
                                                               : 0.f);
                return session_.tapNode(inRow(list, "ListView", i, ""),
                                        "announcement " + std::to_string(i + 1));
            },
            absent);
        add(
            script, stop, entry + "'s detail shows, with a button only where it leads somewhere",
            kServer, [detail] { return Poll::readyIf(SessionScript::idle() && open(detail)); },
            [this, detail] {
                // Cleared for each entry before any of the returns below, so an entry without a
                // target does not inherit the answer of the one before and wait for a screen that
                // was not opened.
                targetOpened_ = false;
                const std::string heading =
                    RunningScreen::textOf(RunningScreen::nodeIn(detail, "TitleBorder/Title"));
                const bool button = visible(RunningScreen::nodeIn(detail, "Button"));
                transcript_.line("see", "detail " + Transcript::quote(heading) + ": " +
                                            Transcript::quote(RunningScreen::textOf(
                                                RunningScreen::nodeIn(detail, "TitleText"))) +
                                            (button ? ", with its button" : ", no button"));
                const PromotionTargets::Target target = targetOfTitle(heading);
                // The button and the target must go together. A button without a target and a
                // target without a button are both errors, and the text says which it was.
                if (button != (target.screen != nullptr)) {
                    return std::string(button ? "a button that leads nowhere"
                                              : "no button to its promotion");
                }
                if (!target.screen) return std::string();
                if (!built(target.screen)) {
                    transcript_.line("see",
                                     "its target " + moduleName(target.screen) +
                                         " is not built yet: the detail is as far as it goes");
                    return std::string();
                }
                // Set just before the tap. The field tells the next step to run, and the one after
                // it to wait for this target to close.
                targetOpened_ = true;
                target_ = target.screen;
                return tapIn(detail, "Button");
            },
            absent);
        add(
            script, stop, entry + "'s target shows and the back key returns to the detail", kServer,
            // A top-up promotion (the card one or the first top-up's) must have loaded its text.
            [this, detail] {
                const bool topUp = target_ == ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER;
                // The detail being hidden is the sign that the target has taken its place. A box
                // here fails the step, since it would be the target's answer to being opened.
                return SessionScript::failOnBox(Poll::readyIf(
                    SessionScript::idle() && !open(detail) &&
                    (!topUp || !RunningScreen::textOf(RunningScreen::nodeIn(target_, "MessageText"))
                                    .empty())));
            },
            [this] {
                if (target_ == ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER) {
                    transcript_.line("see",
                                     Transcript::quote(RunningScreen::textOf(
                                         RunningScreen::nodeIn(target_, "TitleBorder/Title"))) +
                                         ": " +
                                         Transcript::quote(RunningScreen::textOf(
                                             RunningScreen::nodeIn(target_, "MessageText"))));
                }
                transcript_.line("do", "press the back key");
                engine::testing::pressBack();
                return std::string();
            },
            [this, i] { return i >= announcements_ || !targetOpened_; });
        add(
            script, stop, entry + " goes back to the list", kLocal,
            // A target still closing lies over the detail and takes its taps.
            [this, detail] {
                // Leaving the detail needs the target's module gone, but only if this entry opened
                // one, since the stored target may be that of an earlier entry.
                return Poll::readyIf(SessionScript::idle() && open(detail) &&
                                     !(targetOpened_ && target_ && RunningScreen::module(target_)));
            },
            [this, detail] { return tapIn(detail, "TitleBorder/ButtonBack"); }, absent);
        add(
            script, stop, entry + ": the list shows again", kLocal,
            [list, detail] {
                // The detail's module must be gone, so the next entry cannot mistake the old
                // detail for its own.
                return Poll::readyIf(SessionScript::idle() && open(list) &&
                                     !RunningScreen::module(detail));
            },
            nullptr, absent);
    }
}

// Goes through the tabs by name. For a tab that is not shown, the tap and the check after it both
// pass without doing anything.
void LobbyTour::switchLeaderboardTabs(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    for (const char* name :
         {"ButtonBigWin", "ButtonLucky", "ButtonFriends", "ButtonLevel", "ButtonChangeReward"}) {
        const std::string tab = std::string("ListView_Tab/") + name;
        // A tab the service's mode leaves out is not there to tap.
        addTapIfShown(script, stop, screen, tab, std::string("tab ") + name + " can be tapped");
        add(
            script, stop, std::string("tab ") + name + " is selected and its rows show", kServer,
            [screen, tab] {
                engine::Node* button = RunningScreen::nodeIn(screen, tab);
                // Selection is what the step waits for. The number of rows is written down but not
                // tested, so an empty board passes.
                return Poll::readyIf(SessionScript::idle() &&
                                     (!visible(button) || tabSelected(button)));
            },
            [this, screen, tab] {
                if (!visible(RunningScreen::nodeIn(screen, tab))) return std::string();
                transcript_.line("see",
                                 std::to_string(rowCount(screen, "SubPanel/ListView")) + " rows");
                return std::string();
            });
    }
}

void LobbyTour::listOtherGames(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    add(
        script, stop, "the list of games shows", kServer,
        [screen] {
            return Poll::readyIf(SessionScript::idle() &&
                                 visible(RunningScreen::nodeIn(screen, "ListView")));
        },
        [this, screen] {
            int games = 0;
            const int rows = static_cast<int>(rowCount(screen, "ListView"));
            for (int row = 0; row < rows; ++row) {
                // A row of the list holds up to three games, and unused places are hidden. Two
                // rows with three and one visible places therefore count as 4 games in 2 rows.
                for (int slot = 1; slot <= 3; ++slot) {
                    if (visible(inRow(screen, "ListView", row, "NewGame" + std::to_string(slot)))) {
                        ++games;
                    }
                }
            }
            transcript_.line("see",
                             std::to_string(games) + " games in " + std::to_string(rows) + " rows");
            return std::string();
        });
}

void LobbyTour::switchHelpTabs(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    struct Tab {
        const char* button;
        const char* content;
    };
    for (const Tab& tab : {Tab{"ButtonFAQ", "ListviewFAQ"}, Tab{"ButtonHD", "ListviewHD"},
                           Tab{"ButtonContact", "PanelContact"}}) {
        // Copied into strings so that the step's callback owns them; it runs long after this loop
        // and its temporary list are gone.
        const std::string button = tab.button;
        const std::string content = tab.content;
        addTapAndSettle(script, stop, button, "tab " + button + " can be tapped");
        add(script, stop, "tab " + button + " shows " + content, kLocal, [screen, button, content] {
            // A highlighted tab and its content are separate nodes, so both are checked: a tab
            // that lights up without switching the content does not pass.
            return Poll::readyIf(tabSelected(RunningScreen::nodeIn(screen, button)) &&
                                 visible(RunningScreen::nodeIn(screen, content)));
        });
    }
}

void LobbyTour::showInvitation(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    // The Android side's friend picker answers with two friends by default.
    addTapIn(script, stop, screen, "ButtonSend",
             "the invitation screen's send button can be tapped");
    addBox(script, stop, "the service takes the invitation", "Thông báo",
           [](const std::string& message) { return message.rfind("Đã gửi lời mời đến", 0) == 0; });
}

// Visits the tabs of an event hub in turn: tap the tab, let its load begin and finish, note its
// rows, go back, and wait for the hub. The hub comes from the stop, so one function serves all the
// events in the table.
void LobbyTour::visitEventTabs(PlayScript& script, const Stop& stop) {
    GModuleID* hub = *stop.screen;
    for (const EventTab& entry : eventTabs(hub)) {
        const std::string button = entry.button;
        GModuleID* tab = *entry.tab;
        const bool shared = entry.shared;
        addTapAndSettle(script, stop, button, "the hub's " + button + " can be tapped");
        // Needed ahead of the check below: a personal tab may stay without a list, so before its
        // request went out it would look the same as one that has loaded with nothing in it.
        addLoadWait(script, stop, tab, "tab " + button + " has asked for its content");
        add(
            script, stop,
            "tab " + button + (shared ? " loads and fills" : " loads (the player's own rows)"),
            kServer,
            [hub, tab, shared] {
                // The list node is visible when there is something to list, so its visibility is
                // what tells a filled tab from an empty one.
                const bool listed = visible(RunningScreen::nodeIn(tab, "ListView"));
                // The tab must be open with the hub hidden behind it. A shared tab must also show
                // its list; a personal one is accepted without it.
                return SessionScript::failOnBox(
                    Poll::readyIf(SessionScript::idle() && open(tab) &&
                                  !visible(RunningScreen::module(hub)) && (listed || !shared)));
            },
            [this, tab] {
                const bool listed = visible(RunningScreen::nodeIn(tab, "ListView"));
                transcript_.line("see", listed ? describeRows(rowCount(tab, "ListView"))
                                               : std::string("nothing listed yet"));
                return tapIn(tab, "TitleBorder/ButtonBack");
            });
        add(script, stop, "tab " + button + "'s Back shows the hub again", kLocal,
            [hub, tab] { return Poll::readyIf(SessionScript::idle() && open(hub) && !open(tab)); });
    }
}

void LobbyTour::changeProfileTabsAndAvatar(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    struct Tab {
        const char* button;
        const char* panel;
    };
    // The profile asks for its statistics after coming in, and the tabs are not touched until that
    // load is over.
    addLoadWait(script, stop, screen, "the statistics are in");
    // The order matters: the info tab comes last, so its panel is in front when the avatar button
    // on it is needed.
    for (const Tab& tab :
         {Tab{"ButtonHistoryTrade", "HistoryPanel"}, Tab{"ButtonInfo", "InfoPanel"}}) {
        const std::string button = tab.button;
        const std::string panel = tab.panel;
        addTapAndSettle(script, stop, button, "tab " + button + " can be tapped");
        add(script, stop, "tab " + button + " shows " + panel, kLocal, [screen, button, panel] {
            return Poll::readyIf(tabSelected(RunningScreen::nodeIn(screen, button)) &&
                                 visible(RunningScreen::nodeIn(screen, panel)));
        });
    }
    // The Android side answers a gallery pick with a saved photo by default.
    GModuleID* chooser = ModuleIdDefine::LOBBY_PROFILE_AVATAR_CHANGE_LAYER;
    add(
        script, stop, "the avatar change can be tapped", kLocal,
        [screen] {
            return Poll::readyIf(SessionScript::idle() &&
                                 RunningScreen::tappable(RunningScreen::nodeIn(
                                     screen, "InfoPanel/ButtonChangeAvatar")));
        },
        [this, screen] {
            // Kept before the upload, so that a new address can be told from the one the account
            // had already.
            avatarBefore_ = UserModel::Instance()->getUserInfo()->avatarUrl;
            return tapIn(screen, "InfoPanel/ButtonChangeAvatar");
        });
    add(
        script, stop, "the avatar chooser offers the gallery", kLocal,
        [chooser] {
            return Poll::readyIf(
                SessionScript::idle() && open(chooser) &&
                RunningScreen::tappable(RunningScreen::nodeIn(chooser, "ButtonPickImage")));
        },
        [this, chooser] { return tapIn(chooser, "ButtonPickImage"); });
    add(
        script, stop, "the picked photo shows, is uploaded and becomes the avatar", kServer,
        [this, screen, chooser] {
            auto* image = dynamic_cast<engine::ui::ImageView*>(
                RunningScreen::nodeIn(screen, "InfoPanel/ButtonAvatar/AvatarImage"));
            const std::string& url = UserModel::Instance()->getUserInfo()->avatarUrl;
            // Four things must hold together: the chooser is gone, the image shows a file named
            // like a picked photo, the record has an avatar address, and it differs from the
            // earlier one. The image alone would not prove the upload, and the address alone would
            // not prove the display.
            return SessionScript::failOnBox(
                Poll::readyIf(SessionScript::idle() && !RunningScreen::module(chooser) && image &&
                              image->getTextureFile().find("photo_") != std::string::npos &&
                              !url.empty() && url != avatarBefore_));
        },
        [this] {
            transcript_.line("see", "avatar " + UserModel::Instance()->getUserInfo()->avatarUrl);
            return std::string();
        });
    // The pages behind the profile follow in the same visit, while the screen is still open.
    addProfilePages(script, stop);
}

// Takes the first waiting reward and checks that it is credited. An account without rewards passes
// with a note.
void LobbyTour::collectReward(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    addLoadWait(script, stop, screen, "the reward box has asked for its rewards");
    add(
        script, stop, "the reward box has its list", kLocal,
        [screen] {
            return SessionScript::failOnBox(Poll::readyIf(SessionScript::idle() && open(screen)));
        },
        [this, screen] {
            // A hidden list counts as no rewards, whatever rows it may still hold.
            rewards_ = visible(RunningScreen::nodeIn(screen, "ListView"))
                           ? static_cast<int>(rowCount(screen, "ListView"))
                           : 0;
            // Both figures must be taken before the tap: the coins show that the credit arrived,
            // the header text that the lobby displays it.
            balanceBefore_ = headerBalance();
            claimBefore_ = coins();
            transcript_.line("see", std::to_string(rewards_) + " rewards waiting");
            if (rewards_ == 0) return std::string();
            return session_.tapNode(inRow(screen, "ListView", 0, "Button"), "the first reward");
        });
    add(
        script, stop, "the reward is credited and the header balance changes", kServer,
        [this, screen] {
            // The coins must have grown, the header must read differently, and the first row must
            // no longer offer its button. Any of these still missing keeps the step waiting.
            return SessionScript::failOnBox(
                Poll::readyIf(SessionScript::idle() && coins() > claimBefore_ &&
                              headerBalance() != balanceBefore_ &&
                              !visible(inRow(screen, "ListView", 0, "Button"))));
        },
        [this] {
            transcript_.line("see", "header balance " + Transcript::quote(headerBalance()));
            return std::string();
        },
        [this] { return rewards_ == 0; });
}

// Serves both gift screens. Whether the gift is open depends on the account, so a closed one is a
// valid result and the check of the credit is then left out.
void LobbyTour::claimGift(PlayScript& script, const Stop& stop) {
    GModuleID* screen = *stop.screen;
    addLoadWait(script, stop, screen, "the gift screen has asked for its gift");
    add(
        script, stop, "the gift shows whether it can be claimed", kServer,
        // The screen asks for its gift once it has come in; the reply fills the message and
        // the balance line, and only then does the button say whether it takes a claim.
        [screen] {
            const std::string message =
                RunningScreen::textOf(RunningScreen::nodeIn(screen, "MessageText"));
            const std::string balance =
                RunningScreen::textOf(RunningScreen::nodeIn(screen, "MoneyBorder/Text"));
            // The balance line must equal the user's coins in the screen's own format. An empty or
            // placeholder line does not pass, so the button is not judged before the reply has
            // been shown.
            return SessionScript::failOnBox(Poll::readyIf(
                SessionScript::idle() && RunningScreen::nodeIn(screen, "ButtonReceive") &&
                !message.empty() && balance == FeatureScreen::moneyText(coins())));
        },
        [this, screen] {
            auto* receive =
                dynamic_cast<engine::ui::Widget*>(RunningScreen::nodeIn(screen, "ButtonReceive"));
            // A visible but disabled button is how the screen shows a gift that cannot be claimed
            // now. The result is kept for the skip condition of the next step.
            claimable_ = receive && visible(receive) && receive->isEnabled();
            claimBefore_ = coins();
            transcript_.line("see", claimable_ ? "the gift can be claimed"
                                               : "the gift is not open to this account now");
            return claimable_ ? tapIn(screen, "ButtonReceive") : std::string();
        });
    add(
        script, stop, "the claim is credited and the header shows the new balance", kServer,
        [this, screen] {
            auto* receive =
                dynamic_cast<engine::ui::Widget*>(RunningScreen::nodeIn(screen, "ButtonReceive"));
            // Stricter than a mere change: the header must show the exact new balance in its short
            // form. The button must also be disabled, which shows that the screen has taken note
            // of the claim.
            return SessionScript::failOnBox(
                Poll::readyIf(SessionScript::idle() && coins() > claimBefore_ &&
                              headerBalance() == GUtils::ConvertMoneyToShortString(coins()) &&
                              receive && !receive->isEnabled()));
        },
        [this] {
            // The amount is worked out from the coins before and after: 1000 before and 1500 now
            // is written as 500 credited.
            transcript_.line("see", "credited " + std::to_string(coins() - claimBefore_) +
                                        ", header balance " + Transcript::quote(headerBalance()));
            return std::string();
        },
        [this] { return !claimable_; });
}
