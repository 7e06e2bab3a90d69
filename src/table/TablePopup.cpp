/*
 * Carries a popup from its touch-blocking setup through its opening to its hide, with closing_
 * marking the way out. popOut() sets the flag and animates, and the animation's callback reaches
 * closeNow(), which hides the module. The remaining helpers look up nodes, prepare list rows and
 * find the table scene.
 */
#include "table/TablePopup.h"

#include <sstream>

#include "engine/actions/Actions.h"
#include "engine/base/Color4B.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "sfs/Room.h"
#include "table/TableMode.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "util/GUtils.h"

bool TablePopup::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    ModuleIdDefine::applyLists(this, id);
    closing_ = false;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; swallowing works only on claimed touches.
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener_->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void TablePopup::dim(std::uint8_t opacity) {
    // The negative z-order draws the layer behind the popup's content.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, opacity)), -1);
}

void TablePopup::popIn() {
    if (!root) return;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // A centred anchor makes the scaling grow from the middle.
    root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    root->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    GUtils::ActionShowPopupHelper(root);
}

void TablePopup::popOut() {
    if (closing_) return;
    closing_ = true;
    // With no root to animate, the callback would never run, so the module is hidden directly.
    if (!root) {
        closeNow();
        return;
    }
    GUtils::ActionHidePopupHelper(root, engine::CallFunc::create([this] { closeNow(); }));
}

void TablePopup::closeNow() {
    // Set here too, because a direct call skips popOut() and acceptsReplies() must turn false.
    closing_ = true;
    GModuleManager::hideModuleID(moduleId);
}

// An empty path returns the starting node; a missing name at any level gives null.
engine::Node* TablePopup::find(std::initializer_list<const char*> path, engine::Node* from) const {
    engine::Node* node = from ? from : root;
    for (const char* name : path) {
        if (!node) return nullptr;
        node = node->getChildByName(name);
    }
    return node;
}

engine::RefPtr<engine::ui::Widget> TablePopup::takeRowTemplate(engine::ui::ListView* list,
                                                               const char* name) {
    if (!list) return nullptr;
    auto* row = dynamic_cast<engine::ui::Widget*>(list->getChildByName(name));
    if (!row) return nullptr;
    row->setSizePercent(engine::Vec2(1.0f, row->getSizePercent().y));
    row->updateSizeAndPosition();
    // Cloned before the removal, since the list may hold the last reference to the row.
    engine::RefPtr<engine::ui::Widget> clone(row->clone());
    list->removeChild(row);
    return clone;
}

TableScene* TablePopup::roomScene() {
    auto room = TableVariables::joinedRoom();
    // With no joined room, the three-dice scene is looked up.
    const bool oneDie =
        room && TableVariables::roomInt(*room, TableProtocol::RoomVar::ROOM_MODE.name) != 0;
    return TableScene::current(oneDie ? TableMode::OneDie() : TableMode::ThreeDice());
}
