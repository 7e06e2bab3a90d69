#pragma once

// What a feature screen does to the lobby's bars when it closes: the top bar shown again, the
// promotions asked again, the bottom bar's buttons normal. The lobby lives above this level, so
// it implements these and installs them when the library loads; until then (and where there is
// no lobby) every operation does nothing. Main thread only.
class LobbyBars {
public:
    virtual ~LobbyBars() = default;

    // Shows the lobby's top bar when it is hidden; true when it was.
    virtual bool showTopBar() = 0;
    // Asks the top bar's promotion pages again.
    virtual void reloadPromotionPages() = 0;
    // Every button of the lobby's bottom bar normal again.
    virtual void enableBottomBar() = 0;

    // The installed one, or one that does nothing. Never null.
    static LobbyBars& current();
    // `bars` must outlive its installation; null goes back to doing nothing.
    static void install(LobbyBars* bars);
};
