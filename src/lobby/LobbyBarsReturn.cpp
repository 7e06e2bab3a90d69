/*
 * Restores the lobby's bars by two routes. Closing feature screens reach them through the
 * LobbyBars interface, whose implementation is installed during static initialisation;
 * independently, a scheduled look at the lobby node repairs bars left hidden or selected. That
 * look acts only when no initialised destroy-list layer is a direct child of the lobby.
 */
#include "lobby/LobbyBarsReturn.h"

#include "engine/scene/Node.h"
#include "framework/GModuleLayer.h"
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/LobbyTopControlLayer.h"
#include "shells/LobbyBars.h"

namespace {

const char* const kWatchKey = "lobby-bars-return";

// The lobby's bars as the closing feature screens bring them back.
class ScreenLobbyBars final : public LobbyBars {
public:
    // True only when this call made the bar visible; a missing or already visible bar gives false.
    bool showTopBar() override {
        LobbyTopControlLayer* bar = LobbyTopControlLayer::existingInstance();
        if (!bar || bar->isVisible()) return false;
        bar->setVisible(true);
        return true;
    }
    void reloadPromotionPages() override {
        if (LobbyTopControlLayer* bar = LobbyTopControlLayer::existingInstance()) {
            bar->UpdateListNoticeInfo();
        }
    }
    void enableBottomBar() override {
        if (LobbyBottomControlLayer* bar = LobbyBottomControlLayer::existingInstance()) {
            bar->setAllButtonState(true);
        }
    }
};

// Installed when the library loads; this file is linked whenever the lobby is.
[[maybe_unused]] const bool barsInstalled = [] {
    // Static, so the object outlives the lambda and the installed pointer stays valid.
    static ScreenLobbyBars bars;
    LobbyBars::install(&bars);
    return true;
}();

// The bottom bar disables a button to mark it selected, so a disabled button is the sign looked
// for.
bool anyButtonSelected(const LobbyBottomControlLayer* bottomBar) {
    if (!bottomBar) return false;
    for (const engine::ui::Button* button : bottomBar->buttons) {
        if (!button->isEnabled()) return true;
    }
    return false;
}

}  // namespace

void LobbyBarsReturn::watch(engine::Node* lobby) {
    if (!lobby) return;
    lobby->schedule([lobby](float) { check(lobby); }, kWatchKey);
}

bool LobbyBarsReturn::check(engine::Node* lobby) {
    if (!lobby || screenOpen(lobby)) return false;
    LobbyTopControlLayer* topBar = LobbyTopControlLayer::existingInstance();
    LobbyBottomControlLayer* bottomBar = LobbyBottomControlLayer::existingInstance();
    // The bars are singletons, so the existing instance may belong to another lobby scene; one
    // with a different parent is left out.
    if (topBar && topBar->getParent() != lobby) topBar = nullptr;
    if (bottomBar && bottomBar->getParent() != lobby) bottomBar = nullptr;
    const bool topHidden = topBar && topBar->getIsInit() && !topBar->isVisible();
    const bool selected = anyButtonSelected(bottomBar);
    if (!topHidden && !selected) return false;
    if (topHidden) topBar->setVisible(true);
    // Runs even when only the top bar was hidden; setting a normal button to normal again changes
    // nothing visible.
    if (bottomBar) bottomBar->setAllButtonState(true);
    return true;
}

bool LobbyBarsReturn::screenOpen(engine::Node* lobby) {
    for (const engine::Node* child : lobby->getChildren()) {
        const auto* layer = dynamic_cast<const GModuleLayer*>(child);
        if (layer && layer->getIsInit() && layer->addToDestroyList) return true;
    }
    return false;
}
