#pragma once

#include <string>

#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"

namespace engine {
class Sprite;
}  // namespace engine

// The registration screen (ModuleIdDefine::MENU_REGISTER_LAYER): a user name, a password typed
// twice and the answer to a captcha picture. A successful sign-up saves the login, reports the
// sign-up and leads to the phone activation.
class MenuRegisterLayer : public GModuleSingleton<MenuRegisterLayer> {
public:
    bool init(GModuleID* id) override;

    void onGetCaptchaCallback(bool ok, const std::string& key, const std::string& picture);
    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType event);
    void onTapButtonRegister(engine::Ref* sender);
    void onTapButtonBack(engine::Ref* sender);
    void registerAction();
    void onRegisterCallback(bool ok, const std::string& message);

    // The key of the captcha on display, sent with the sign-up.
    std::string captchaKey;
    // Where "CaptchaLayout" stands while the keyboard is down.
    float captchaLayoutY = 0.f;
    engine::ui::TextField* accountField = nullptr;
    engine::ui::TextField* passwordField = nullptr;
    engine::ui::TextField* retypeField = nullptr;
    engine::ui::TextField* captchaField = nullptr;
    engine::Sprite* captchaImage = nullptr;

private:
    void requestCaptcha();
    void closeKeyboard();
};
