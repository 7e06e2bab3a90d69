#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"

namespace engine {
namespace ui {
class TextField;
}  // namespace ui
}  // namespace engine

// The phone activation screen (ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER): the account named in
// the user record gives a phone number before it may play. Success leads to the game-server
// login; closing logs out of the service and goes back to the login menu.
class MenuActivePhoneNumberLayer : public GModuleSingleton<MenuActivePhoneNumberLayer> {
public:
    bool init(GModuleID* id) override;

    void onTapButtonOk(engine::Ref* sender);
    void onTapButtonClose(engine::Ref* sender);
    void ActivePhoneNumberCallBack(bool ok, const std::string& message);
    void LogoutCallback();

    engine::ui::TextField* phoneField = nullptr;
};
