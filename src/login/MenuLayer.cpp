#include "login/MenuLayer.h"

#include <iterator>

#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "login/MenuScene.h"

namespace {

const char* const kButtons[] = {"btnFbLogin", "btnAccLogin", "btnRegister"};

}  // namespace

bool MenuLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    using Handler = void (MenuLayer::*)(engine::Ref*, engine::ui::Widget::TouchEventType);
    const Handler handlers[] = {&MenuLayer::onTapButtonLoginFB, &MenuLayer::onTapButtonLoginTK,
                                &MenuLayer::onTapButtonRegister};
    static_assert(std::size(handlers) == std::size(kButtons), "one handler per button");
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        auto* button = dynamic_cast<engine::ui::Widget*>(getChild(kButtons[i]));
        if (!button) continue;
        const Handler handler = handlers[i];
        button->addTouchEventListener(
            [this, handler](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                (this->*handler)(sender, type);
            });
    }
    return true;
}

void MenuLayer::SetTouchLayer(bool enable) {
    for (const char* name : kButtons) {
        if (auto* button = dynamic_cast<engine::ui::Widget*>(getChild(name))) {
            button->setEnabled(enable);
        }
    }
}

void MenuLayer::onTapButtonLoginFB(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    if (MenuScene* scene = MenuScene::GetScene()) scene->CallFBInit();
}

void MenuLayer::onTapButtonLoginTK(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    GModuleManager::showModuleID(MenuScene::createScene(), ModuleIdDefine::MENU_LOGIN_LAYER, false);
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_LAYER);
}

void MenuLayer::onTapButtonRegister(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    GModuleManager::showModuleID(MenuScene::createScene(), ModuleIdDefine::MENU_REGISTER_LAYER,
                                 false);
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_LAYER);
}
