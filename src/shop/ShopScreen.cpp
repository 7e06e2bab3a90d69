/*
 * Adapts a shop screen to being shown inside a game, where its background is stretched to the full
 * parent, and names the lobby profile and card shop as the screens that can open it.
 */
#include "shop/ShopScreen.h"

#include "engine/ui/Widget.h"
#include "lobby/features/FeatureModules.h"
#include "shop/BuyCardLayer.h"
#include "util/ChildAs.h"

void ShopScreen::SetIsIngameScene(bool ingame) {
    ingame_ = ingame;
    if (ingame) {
        if (auto* background = childAs<engine::ui::Widget>(root, "BGBorder")) {
            background->setSizeType(engine::ui::Widget::SizeType::PERCENT);
            background->setSizePercent(engine::Vec2(1.f, 1.f));
        }
    }
    initInfoLayout();
}

std::vector<engine::Node*> ShopScreen::openers() const {
    return {LobbyProfileLayer::existingInstance(), BuyCardLayer::existingInstance()};
}
