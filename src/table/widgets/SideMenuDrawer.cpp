#include "table/widgets/SideMenuDrawer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "table/popups/ChatLayer.h"
#include "util/SwallowingTouches.h"
#include "util/WeakInterface.h"

namespace {

// One move at a time: a new one replaces the one under way, and nothing else the node runs
// (the scene's own delayed checks) is stopped.
constexpr int kDrawerMoveTag = 0x5d1e;

void closeChat() {
    ChatLayer* chat = ChatLayer::existingInstance();
    if (chat && chat->getIsInit()) GModuleManager::hideModuleID(ModuleIdDefine::INGAME_CHAT_LAYER);
}

}  // namespace

bool SideMenuDrawer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    // Takes touches only while the drawer is open.
    touchListener_ = swallowTouchesFor(this, false);
    addToDestroyList = true;
    setPosition(engine::Vec2(side() * getContentSize().width * 0.5f, 0));
    build();
    return true;
}

MenuTable* SideMenuDrawer::table() const { return nearestOffering<MenuTable>(this).get(); }

void SideMenuDrawer::MoveInAction() {
    engine::Node* node = movedNode();
    if (!node) return;
    moveTo(node, -side() * getContentSize().width * 0.5f, true);
}

void SideMenuDrawer::MoveOutAction() {
    engine::Node* node = movedNode();
    if (!node) return;
    moveTo(node, 0, false);
}

void SideMenuDrawer::moveTo(engine::Node* node, float x, bool opening) {
    node->stopActionByTag(kDrawerMoveTag);
    auto* move = engine::Sequence::create(
        engine::MoveTo::create(kMoveSeconds, engine::Vec2(x, 0)),
        engine::CallFunc::create(engine::whileAlive(this, [opening](SideMenuDrawer* drawer) {
            drawer->finishMove(opening);
        })),
        nullptr);
    move->setTag(kDrawerMoveTag);
    node->runAction(move);
}

void SideMenuDrawer::finishMove(bool opened) {
    closeChat();
    open_ = opened;
    if (touchListener_) touchListener_->setEnabled(opened);
    // Listed while open only: a drawer closed by a tap must not take the next back key.
    GModuleManager::removeBackKeyDestroyListModuleID(moduleId);
    if (opened) {
        addToBackKeyList = true;
        GModuleManager::addBackKeyDestroyListModuleID(moduleId);
    }
}

bool SideMenuDrawer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void SideMenuDrawer::onTouchMoved(engine::Touch*, engine::Event*) {}

void SideMenuDrawer::onTouchEnded(engine::Touch*, engine::Event*) { MoveOutAction(); }
