/*
 * Wires the three login buttons of the menu and hands over to the chosen route: the scene's
 * Facebook login, the account form or the registration form. kButtons fixes the order that init()
 * and SetTouchLayer() both go by.
 */
#include "login/MenuLayer.h"

#include <iterator>

#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "login/MenuScene.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

const char* const kButtons[] = {"btnFbLogin", "btnAccLogin", "btnRegister"};

}  // namespace

bool MenuLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    using Handler = void (MenuLayer::*)(engine::Ref*);
    const Handler handlers[] = {&MenuLayer::onTapButtonLoginFB, &MenuLayer::onTapButtonLoginTK,
                                &MenuLayer::onTapButtonRegister};
    // Buttons and handlers are paired by position, so a name added to one list alone stops the
    // build here. The order itself is not checked.
    static_assert(std::size(handlers) == std::size(kButtons), "one handler per button");
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        Tap::onTap(childAs<engine::ui::Widget>(root, kButtons[i]), this, handlers[i]);
    }
    return true;
}

void MenuLayer::SetTouchLayer(bool enable) {
    for (const char* name : kButtons) {
        if (auto* button = childAs<engine::ui::Widget>(root, name)) {
            button->setEnabled(enable);
        }
    }
}

void MenuLayer::onTapButtonLoginFB(engine::Ref*) {
    // The menu stays up, as the scene runs this login; without a scene the tap does nothing.
    if (MenuScene* scene = MenuScene::GetScene()) scene->CallFBInit();
}

void MenuLayer::onTapButtonLoginTK(engine::Ref*) {
    GModuleManager::showModuleID(MenuScene::createScene(), ModuleIdDefine::MENU_LOGIN_LAYER, false);
    // Hidden last, once the form is up, because nothing of this screen may be used after it has
    // been hidden.
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_LAYER);
}

void MenuLayer::onTapButtonRegister(engine::Ref*) {
    GModuleManager::showModuleID(MenuScene::createScene(), ModuleIdDefine::MENU_REGISTER_LAYER,
                                 false);
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_LAYER);
}
