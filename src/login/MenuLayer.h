#pragma once

#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"

// The login menu (ModuleIdDefine::MENU_LAYER): the three ways in, Facebook login, account login
// and registration.
class MenuLayer : public GModuleSingleton<MenuLayer> {
public:
    bool init(GModuleID* id) override;

    // The enabled state of "btnFbLogin", "btnAccLogin" and "btnRegister"; the menu scene enables
    // them once the version check has let the player in.
    void SetTouchLayer(bool enable);

    void onTapButtonLoginFB(engine::Ref* sender);
    void onTapButtonLoginTK(engine::Ref* sender);
    void onTapButtonRegister(engine::Ref* sender);
};
