#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/ModalLayer.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

// What every lobby feature screen shares on top of the modal: the dimmed popup over the lobby,
// the one delayed load and the lobby's steps on its close. A screen names its variants in
// options(), binds its widgets in build(), makes its call in load() and fills itself in its
// reply handlers, tied to it with reply() or whileShown().
class FeatureScreen : public ModalLayer {
public:
    // BOTTOM_BAR: tells the bottom bar the screen is up, then loads; NOTIFY_ONLY: only tells;
    // PLAIN: only loads; NONE: neither.
    enum class Load { BOTTOM_BAR, NOTIFY_ONLY, PLAIN, NONE };
    // BOTTOM_BAR and PROMOTION hide the list widgets first; RETURN shows the openers again;
    // RETURN_OR_PROMOTION shows a hidden opener again and, when none was hidden, closes as
    // PROMOTION does (a screen opened either from another screen or from the top bar).
    enum class Close { BOTTOM_BAR, TOP_BAR, PROMOTION, RETURN, RETURN_OR_PROMOTION, INSTANT };

    struct Options {
        Show show = Show::POPUP;
        Load load = Load::NONE;
        Close close = Close::INSTANT;
        // Hidden before the close animation (BOTTOM_BAR, PROMOTION): paths below the root.
        std::vector<std::string> listWidgets;
        // The delayed load waits for scheduleLoad() (a screen that must first be told where it
        // was opened from) instead of starting with the screen.
        bool loadWhenAsked = false;
    };

    static constexpr float kLoadDelay = 0.5f;

    bool init(GModuleID* id) override;
    // The back key and every own close end here; for RETURN screens it slides out.
    void onHide() override;
    void ButtonCloseHandle(engine::Ref* sender);

    // Tab look: the selected tab (false) is dim, untappable and yellow-labelled.
    static void setButtonState(engine::ui::Widget* button, bool enabled);
    // "1.234.567 Xu".
    static std::string moneyText(long value);
    // Shows `screen` again when it is alive and hidden (the screens that open another on top
    // hide themselves first).
    static void showAgain(engine::Node* screen);

protected:
    FeatureScreen() = default;

    virtual Options options() const = 0;
    // Finds the widgets and binds the handlers; the close button is already bound.
    virtual void build() {}
    // The service call of the load variants that load.
    virtual void load() {}
    // The screens to show again on the close when they hid themselves to open this one (RETURN
    // screens; PROMOTION screens: the screen that may have opened this one, shown again instead
    // of the top bar).
    virtual std::vector<engine::Node*> openers() const { return {}; }
    // PROMOTION screens back on the lobby ask for the promotion pages again unless this is false.
    virtual bool reloadsPromotionPages() const { return true; }
    // Runs at the end of the close animation, just before the screen is destroyed.
    virtual void onClosed() {}

    // Starts the load variant's delayed load (loadWhenAsked screens).
    void scheduleLoad();
    // Closes with the variant's steps and the given animation.
    void closeWith(Motion motion);

    // Binds `handler` to the tap of the widget at `path` (nothing when it is missing).
    template <class Screen>
    void bindTap(const char* path, void (Screen::*handler)(engine::Ref*));

private:
    void startLoad();
    // Shows the openers that hid themselves; whether there was one.
    bool showHiddenOpeners();
    void finishClose();
};

template <class Screen>
void FeatureScreen::bindTap(const char* path, void (Screen::*handler)(engine::Ref*)) {
    Tap::onTap(childAs<engine::ui::Widget>(root, path), static_cast<Screen*>(this), handler);
}
