/*
 * Shows the support contacts and the app version on a screen that slides in from above. init()
 * places it one screen height up and starts the slide; onHide() runs the same way back and lets
 * the module manager destroy the screen at its end. The touch listener lives from init() to
 * onExit(), so touches stay blocked during both slides.
 */
#include "login/MenuHelpLayer.h"

#include "bridge/NativeHelper.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "model/PlatformSysInfo.h"
#include "model/UserModel.h"
#include "util/ChildAs.h"
#include "util/SwallowingTouches.h"
#include "util/Tap.h"

namespace {

constexpr float kSlideSeconds = 0.5f;

}  // namespace

bool MenuHelpLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    touchListener = swallowTouchesFor(this, true).get();

    addToBackKeyList = true;

    using Handler = void (MenuHelpLayer::*)(engine::Ref*);
    // Pairs each button's layout name with its handler, so a new contact needs one more row and no
    // further wiring.
    const struct {
        const char* name;
        Handler handler;
    } buttons[] = {{"ButtonViber", &MenuHelpLayer::ButtonViberHandle},
                   {"ButtonPhone", &MenuHelpLayer::ButtonPhoneHandle},
                   {"ButtonMail", &MenuHelpLayer::ButtonMailHandle},
                   {"btnClose", &MenuHelpLayer::ButtonCloseHandle}};
    for (const auto& entry : buttons) {
        Tap::onTap(childAs<engine::ui::Widget>(root, entry.name), this, entry.handler);
    }

    if (auto* version = childAs<engine::ui::Text>(root, "Ver")) {
        version->setString(UserModel::Instance()->getPlatformSysInfo()->appVersion);
    }

    const float height = getContentSize().height;
    // Starts exactly one height above its place: a screen 720 high moves from y 720 to 0, and
    // onHide() moves it back to 720.
    setPosition(0.f, height);
    runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.f, 0.f)));
    return true;
}

void MenuHelpLayer::onHide() {
    // A second tap or back key during the half-second slide would otherwise restart it.
    if (closing_) return;
    closing_ = true;
    // Ends a slide in that is still running, so that two moves do not pull at the position at
    // once.
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.f, getContentSize().height)),
        engine::CallFunc::create(
            [] { GModuleManager::hideModuleID(ModuleIdDefine::MENU_HELP_LAYER); }),
        nullptr));
}

void MenuHelpLayer::onExit() {
    if (touchListener) {
        // The pointer does not own the listener, so it is cleared along with the removal; a later
        // onExit() then finds nothing to remove.
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    GModuleLayer::onExit();
}

bool MenuHelpLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void MenuHelpLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void MenuHelpLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void MenuHelpLayer::ButtonMailHandle(engine::Ref*) {
    NativeHelper::getInstance()->OpenMail(SUPPORT_EMAIL);
}

void MenuHelpLayer::ButtonPhoneHandle(engine::Ref*) {
    NativeHelper::getInstance()->PhoneCall(SUPPORT_PHONE);
}

void MenuHelpLayer::ButtonViberHandle(engine::Ref*) {
    NativeHelper::getInstance()->ViberCall(SUPPORT_VIBER_PHONE);
}

void MenuHelpLayer::ButtonCloseHandle(engine::Ref*) {
    onHide();
}
