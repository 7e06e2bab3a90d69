/*
 * Builds and tears down a module's layout around the isInit flag. init() sets the flag and loads
 * the layout, and removeInit() undoes both. The destructor reports to the manager a layer that
 * dies with the flag still set.
 */
#include "framework/GModuleLayer.h"

#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleID.h"
#include "framework/GModuleManager.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

GModuleLayer::~GModuleLayer() {
    // Still initialised means the manager did not hide it: its parent went away with it.
    if (isInit) GModuleManager::Instance()->moduleLayerDestroyed(this, moduleId);
}

bool GModuleLayer::init(GModuleID* id) {
    if (isInit) return false;
    if (!engine::Layer::init()) return false;
    isInit = true;
    moduleId = id;
    addToDestroyList = false;
    addToBackKeyList = false;
    // A layout that fails to load leaves root null, yet init() still returns true.
    initDataLayout();
    return true;
}

void GModuleLayer::removeInit() {
    if (isInit && moduleId && moduleId->csbPath[0] != '\0' && root) {
        root->removeFromParentAndCleanup(true);
        root = nullptr;
    }
    // Must be cleared before the manager detaches the layer, or the destructor would report an
    // ordinary hide and reset the id's show counter.
    isInit = false;
    addToDestroyList = false;
    addToBackKeyList = false;
}

void GModuleLayer::initDataLayout() {
    if (!moduleId || moduleId->csbPath[0] == '\0') return;
    const engine::Size visibleSize = engine::Director::getInstance()->getVisibleSize();
    root = engine::LayoutLoader::createNode(moduleId->csbPath);
    if (!root) return;
    addChild(root, 1);
    root->setContentSize(visibleSize);
    engine::ui::doLayout(root);

    Tap::onTap(childAs<engine::ui::Widget>(root, "btnClose"),
               [this](engine::ui::Widget*) { close(); });
}
