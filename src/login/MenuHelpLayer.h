#pragma once

#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// The support contacts of the help screen.
constexpr const char* SUPPORT_EMAIL = "hotro@tolvane.vn";
constexpr const char* SUPPORT_PHONE = "+84899123456";
constexpr const char* SUPPORT_VIBER_PHONE = "+84899123457";

// The help screen (ModuleIdDefine::MENU_HELP_LAYER) of the menu scene: a mail, a phone call and
// a messenger call to the support, and the app version. It slides down into place, takes every
// touch while it is up, and slides back up when closed or on the back key.
class MenuHelpLayer : public GModuleSingleton<MenuHelpLayer> {
public:
    bool init(GModuleID* id) override;
    // Slides out, then the module manager destroys it.
    void onHide() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void ButtonMailHandle(engine::Ref* sender);
    void ButtonPhoneHandle(engine::Ref* sender);
    void ButtonViberHandle(engine::Ref* sender);
    void ButtonCloseHandle(engine::Ref* sender);

    engine::EventListenerTouchOneByOne* touchListener = nullptr;  // held by the dispatcher

private:
    // Set once the slide out has started: a second close changes nothing.
    bool closing_ = false;
};
