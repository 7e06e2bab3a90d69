/*
 * Runs a lobby popup from opening to destruction, with the concrete screen's options() choosing
 * the branch at each step. init() opens the modal, lets build() bind the widgets and queues the
 * delayed load. Closing passes through closeWith(), which does the variant's lobby steps, then
 * animates and ends in finishClose(). The options are asked again at each step instead of being
 * stored, so an override has to give the same answer for the screen's whole life.
 */
#include "shells/FeatureScreen.h"

#include "engine/actions/Actions.h"
#include "engine/base/Color4B.h"
#include "engine/input/NotificationCenter.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/NotificationNames.h"
#include "shells/LobbyBars.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

constexpr uint8_t kDimOpacity = 100;

}  // namespace

bool FeatureScreen::init(GModuleID* id) {
    if (!ModalLayer::init(id)) return false;
    dim(kDimOpacity);

    const Options config = options();
    open(config.show);
    addToDestroyList = true;
    addToBackKeyList = true;

    bindTap("TitleBorder/ButtonClose", &FeatureScreen::ButtonCloseHandle);
    build();

    if (!config.loadWhenAsked) scheduleLoad();
    return true;
}

void FeatureScreen::scheduleLoad() {
    if (options().load == Load::NONE) return;
    // On the screen itself, so a screen removed before the delay never loads.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLoadDelay),
                                       engine::CallFunc::create([this] { startLoad(); }), nullptr));
}

void FeatureScreen::startLoad() {
    const Load variant = options().load;
    if (variant == Load::BOTTOM_BAR || variant == Load::NOTIFY_ONLY) {
        engine::NotificationCenter::getInstance()->postNotification(
            NotificationNames::kResetButtonBottomLobby);
    }
    if (variant == Load::BOTTOM_BAR || variant == Load::PLAIN) load();
}

void FeatureScreen::onHide() {
    closeWith(options().close == Close::RETURN ? Motion::SLIDE_OUT : Motion::SCALE_OUT);
}

void FeatureScreen::ButtonCloseHandle(engine::Ref*) {
    // RETURN skips onHide() here because the base version would slide the screen out, so an
    // onHide() override of such a screen is not reached from the button. The other variants go
    // through the virtual call and get the override.
    if (options().close == Close::RETURN) {
        closeWith(Motion::SCALE_OUT);
    } else {
        onHide();
    }
}

bool FeatureScreen::showHiddenOpeners() {
    // The loop goes on after the first hit: every hidden opener is shown, and one is enough for
    // true. Null entries are skipped.
    bool shown = false;
    for (engine::Node* opener : openers()) {
        if (opener && !opener->isVisible()) {
            opener->setVisible(true);
            shown = true;
        }
    }
    return shown;
}

void FeatureScreen::closeWith(Motion motion) {
    // When beginClose() refuses, neither the lobby's bars nor the animation are touched.
    if (!beginClose()) return;
    const Options config = options();
    // INSTANT wins over the caller's motion; onHide() would otherwise pass SCALE_OUT for it.
    if (config.close == Close::INSTANT) motion = Motion::INSTANT;
    if (config.close == Close::BOTTOM_BAR || config.close == Close::PROMOTION) {
        for (const std::string& path : config.listWidgets) {
            if (engine::Node* node = childAs(root, path)) node->setVisible(false);
        }
    }
    switch (config.close) {
        case Close::BOTTOM_BAR:
        case Close::TOP_BAR:
            LobbyBars::current().showTopBar();
            break;
        case Close::PROMOTION:
        case Close::RETURN_OR_PROMOTION:
            // Opened from a screen that hid itself (the announcement detail): back to it, else
            // back to the lobby with its promotions asked again.
            if (!showHiddenOpeners() && LobbyBars::current().showTopBar() &&
                reloadsPromotionPages()) {
                // Needs both no hidden opener and a top bar that was hidden until now; a bar
                // already visible gives false and no request.
                LobbyBars::current().reloadPromotionPages();
            }
            break;
        case Close::RETURN:
        case Close::INSTANT:
            break;
    }
    // Whatever the variant, a screen that hid itself to open this one shows again.
    for (engine::Node* opener : openers()) showAgain(opener);
    animateOut(motion, [this] { finishClose(); });
}

void FeatureScreen::finishClose() {
    onClosed();
    // Read before hideModuleID(), because options() is a virtual call on this screen; afterwards
    // the local copy is enough.
    const bool bottomBar = options().close == Close::BOTTOM_BAR;
    // Destroys this screen: nothing of it is touched afterwards.
    GModuleManager::hideModuleID(moduleId);
    if (bottomBar) LobbyBars::current().enableBottomBar();
}

void FeatureScreen::setButtonState(engine::ui::Widget* button, bool enabled) {
    if (!button) return;
    button->setBright(enabled);
    button->setEnabled(enabled);
    if (auto* label = childAs<engine::ui::Text>(button, "Text")) {
        label->setTextColor(enabled ? engine::Color4B::WHITE : engine::Color4B::YELLOW);
    }
}

std::string FeatureScreen::moneyText(long value) {
    return GUtils::ConvertMoneyToFormatString(value) + " Xu";
}

void FeatureScreen::showAgain(engine::Node* screen) {
    if (screen && !screen->isVisible()) screen->setVisible(true);
}
