#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"

namespace engine {
namespace ui {
class TextField;
}  // namespace ui
}  // namespace engine

// The account login screen (ModuleIdDefine::MENU_LOGIN_LAYER): a user name and a password,
// prefilled from the saved login, checked for length and sent to the service. A successful login
// is saved for the next start and hands over to the game-server login.
class MenuLoginLayer : public GModuleSingleton<MenuLoginLayer> {
public:
    bool init(GModuleID* id) override;

    void onTapButtonLogin(engine::Ref* sender);
    void loginAction();
    void onLoginCallback(bool ok, const std::string& message, int code);
    void onTapButtonLosePass(engine::Ref* sender);
    void onTapButtonBack(engine::Ref* sender);

    engine::ui::TextField* accountField = nullptr;
    // Shows a mask character for each one typed.
    engine::ui::TextField* passwordField = nullptr;

private:
    void closeKeyboard();
};
