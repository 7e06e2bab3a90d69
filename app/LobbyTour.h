#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PlayScript.h"

class GModuleID;
class SessionScript;
class Transcript;

// The tour of the lobby's feature screens: once the lobby is usable, each screen is opened as a
// player opens it, its main action done and checked, and the screen closed, after which the lobby
// must be usable again. Every step's name starts with the screen's name, so a failure says which
// screen it was.
class LobbyTour {
public:
    enum class Opener {
        BottomBar,  // the bottom bar's button
        Settings,   // the settings screen's button (opened from the bottom bar first)
        Banner,     // the top bar's promotion banner of a kind
        Header,     // a button of the top bar's header
    };
    enum class Close { CloseButton, BackKey };

    struct Stop;
    using Action = void (LobbyTour::*)(PlayScript& script, const Stop& stop);
    struct Stop {
        const char* name;
        Opener opener;
        const char* button;  // the opener's button; unused for a banner
        int banner;          // the promotion kind of the banner that opens it; 0 for a button
        GModuleID** screen;
        Action action;
        Close close;
    };

    // Every screen the tour visits, in order. A screen built later joins it by one row.
    static const std::vector<Stop>& stops();

    LobbyTour(SessionScript& session, Transcript& transcript,
              std::vector<Stop> stops = LobbyTour::stops());

    // Adds the tour's steps. The script must not outlive this object.
    void addTo(PlayScript& script);

    // The main actions.
    void switchSoundAndMusic(PlayScript& script, const Stop& stop);
    void changePassword(PlayScript& script, const Stop& stop);
    void changeDetails(PlayScript& script, const Stop& stop);
    void readMail(PlayScript& script, const Stop& stop);
    void openEachAnnouncement(PlayScript& script, const Stop& stop);
    void switchLeaderboardTabs(PlayScript& script, const Stop& stop);
    void listOtherGames(PlayScript& script, const Stop& stop);
    void switchHelpTabs(PlayScript& script, const Stop& stop);
    void showInvitation(PlayScript& script, const Stop& stop);
    void visitEventTabs(PlayScript& script, const Stop& stop);
    void changeProfileTabsAndAvatar(PlayScript& script, const Stop& stop);
    void collectReward(PlayScript& script, const Stop& stop);
    void claimGift(PlayScript& script, const Stop& stop);
    // The coin shop and its companions (LobbyTourShop.cpp).
    void visitCoinShop(PlayScript& script, const Stop& stop);
    void buyFromPromotion(PlayScript& script, const Stop& stop);
    // The level reward, the reward exchange and the VIP user screen (LobbyTourRewards.cpp).
    void listLevelRewards(PlayScript& script, const Stop& stop);
    void exchangeAndCancel(PlayScript& script, const Stop& stop);
    void openVipSections(PlayScript& script, const Stop& stop);

    // Bounds in seconds: a screen that follows from the system's own frames or timers, and one
    // that waits for the service.
    static constexpr double kLocal = 5.0;
    static constexpr double kServer = 30.0;

private:
    using Poll = PlayScript::Poll;

    void add(PlayScript& script, const Stop& stop, const std::string& what, double seconds,
             std::function<Poll()> poll, std::function<std::string()> act = nullptr,
             std::function<bool()> skip = nullptr);
    void addOpen(PlayScript& script, const Stop& stop);
    void addBannerOpen(PlayScript& script, const Stop& stop);
    void addClose(PlayScript& script, const Stop& stop);
    // Taps `button` of the screen once it can take the tap, then waits until the screen is ready.
    void addTapAndSettle(PlayScript& script, const Stop& stop, const std::string& button,
                         const std::string& what);
    void addTapIn(PlayScript& script, const Stop& stop, GModuleID* screen,
                  const std::string& button, const std::string& what);
    // Taps `button` of `screen` when it shows; one the service's answer left hidden is passed.
    void addTapIfShown(PlayScript& script, const Stop& stop, GModuleID* screen,
                       const std::string& button, const std::string& what);
    // Waits until the list at `list` has rows, then `act` reads them.
    void addRowsWait(PlayScript& script, const Stop& stop, GModuleID* screen,
                     const std::string& list, const std::string& what,
                     std::function<std::string()> act);
    // A screen makes its call a moment after it shows: waits that out and the call's answer.
    void addLoadWait(PlayScript& script, const Stop& stop, GModuleID* screen,
                     const std::string& what);
    // After a form's button: the box says `success`, and the player closes it.
    void addSuccessBox(PlayScript& script, const Stop& stop, const std::string& success);
    // The box that comes next has `title` (any, when empty) and a message `expected` takes; the
    // player reads it and closes it.
    void addBox(PlayScript& script, const Stop& stop, const std::string& what,
                const std::string& title, std::function<bool(const std::string& message)> expected,
                std::function<bool()> skip = nullptr);
    // The question titled `title` comes up and the player answers yes.
    void addAnswerYes(PlayScript& script, const Stop& stop, const std::string& title);

    // The shop's steps (LobbyTourShop.cpp).
    void addShopTabs(PlayScript& script, const Stop& stop, GModuleID* shop);
    void addCardTopUp(PlayScript& script, const Stop& stop, GModuleID* shop);
    void addTopUpHistory(PlayScript& script, const Stop& stop, GModuleID* shop);
    void addCardReport(PlayScript& script, const Stop& stop, GModuleID* shop);
    void addStorePurchase(PlayScript& script, const Stop& stop, GModuleID* shop);
    // The top-up just made is on the balance and the header shows it.
    void addCreditCheck(PlayScript& script, const Stop& stop);
    // Closes `companion` with the button at `close`; the shop under it shows again.
    void addBackToShop(PlayScript& script, const Stop& stop, GModuleID* companion,
                       const std::string& close, GModuleID* shop);
    // The shop, the top-up history and the exchange history opened from the profile
    // (LobbyTourProfile.cpp).
    void addProfilePages(PlayScript& script, const Stop& stop);
    // The exchange's tab `button` is selected and its list has come in.
    void addExchangeTab(PlayScript& script, const Stop& stop, const std::string& button);

    static bool open(GModuleID* screen);
    std::string tapIn(GModuleID* screen, const std::string& path);

    SessionScript& session_;
    Transcript& transcript_;
    std::vector<Stop> stops_;

    // What the actions saw, for the checks that follow them.
    bool soundBefore_ = false;
    bool musicBefore_ = false;
    std::string newPassword_;
    std::string email_;
    std::string phone_;
    int mailRow_ = -1;
    int mailBadge_ = 0;
    int announcements_ = 0;
    bool targetOpened_ = false;
    // The promotion screen the last detail opened.
    GModuleID* target_ = nullptr;
    std::string avatarBefore_;
    int rewards_ = 0;
    std::string balanceBefore_;
    int64_t claimBefore_ = 0;
    bool claimable_ = false;
    int claimRow_ = -1;
    int vipSections_ = 0;
};
