#include "framework/GModuleManager.h"

#include "engine/base/RefPtr.h"
#include "framework/GModuleLayer.h"
#include "framework/ModuleIdDefine.h"

namespace {

GModuleLayer* layerOf(GModuleID* id) {
    if (!id || !id->factory) return nullptr;
    return static_cast<GModuleLayer*>(id->factory());
}

}  // namespace

GModuleLayer* GModuleManager::builtLayer(const GModuleID* id) {
    if (!id || !id->lookup) return nullptr;
    return static_cast<GModuleLayer*>(id->lookup());
}

GModuleManager* GModuleManager::Instance() {
    static GModuleManager* manager = [] {
        auto* created = new GModuleManager();  // kept for the whole run
        created->init();
        return created;
    }();
    return manager;
}

void GModuleManager::showModuleID(engine::Node* parent, GModuleID* id, bool suppress) {
    if (!parent || suppress) return;
    Instance()->show(parent, id);
}

void GModuleManager::hideModuleID(GModuleID* id) {
    Instance()->hide(id);
}

void GModuleManager::hideDestroyListModule() {
    GModuleManager* manager = Instance();
    if (manager->destroyList_.empty()) return;
    // hideModuleID edits the list as it goes, so walk a copy that holds its own references.
    engine::RefVector<GModuleID> listed(manager->destroyList_);
    for (GModuleID* id : listed) manager->hide(id);
    // Ids whose counter absorbed the hide stay on screen but leave the list.
    manager->destroyList_.clear();
}

bool GModuleManager::hideBackKeyDestroyListModule() {
    GModuleManager* manager = Instance();
    GModuleID* id = manager->backKeyList_.back();
    if (!id) return false;
    GModuleLayer* layer = layerOf(id);
    if (!layer || !layer->getIsInit()) return false;
    // The module's close may drop the entry, and with it the list's reference.
    engine::RefPtr<GModuleID> keep(id);
    layer->onHide();
    manager->backKeyList_.eraseObject(id);
    return true;
}

void GModuleManager::addBackKeyDestroyListModuleID(GModuleID* id) {
    Instance()->backKeyList_.pushBack(id);
}

void GModuleManager::removeBackKeyDestroyListModuleID(GModuleID* id) {
    engine::RefPtr<GModuleID> keep(id);
    Instance()->backKeyList_.eraseObject(id, true);
}

void GModuleManager::loadModuleWithMiniLoading(engine::Node* parent, GModuleID* id) {
    hideModuleID(ModuleIdDefine::LOADING_LAYER);
    GModuleLayer* layer = layerOf(id);
    if (!parent || !layer) return;
    if (!layer->getIsInit()) layer->init(id);
    layer->onShow();
    engine::RefPtr<GModuleLayer> keep(layer);
    layer->removeFromParentAndCleanup(true);
    parent->addChild(layer, id->zOrder);
}

void GModuleManager::moduleLayerDestroyed(GModuleLayer* layer, GModuleID* id) {
    if (!id || layer == moving_) return;
    id->showCounter = 0;
    dropFromLists(id, true);
}

void GModuleManager::show(engine::Node* parent, GModuleID* id) {
    // The second pass follows a move from another parent.
    for (int pass = 0; pass < 2; ++pass) {
        GModuleLayer* layer = layerOf(id);
        if (!layer) return;
        if (!layer->getIsInit()) layer->init(id);
        layer->onShow();

        engine::Node* current = layer->getParent();
        if (!current) {
            parent->addChild(layer, id->zOrder);
            if (layer->addToDestroyList) destroyList_.pushBack(id);
            if (layer->addToBackKeyList) backKeyList_.pushBack(id);
            return;
        }
        if (current == parent) {
            ++id->showCounter;
            return;
        }
        // Usually the old parent held the only reference, so the layer goes and the next pass
        // builds it afresh under the new parent.
        moving_ = layer;
        layer->removeFromParentAndCleanup(false);
        moving_ = nullptr;
        dropFromLists(id, false);
    }
}

void GModuleManager::hide(GModuleID* id) {
    if (!id) return;
    if (id->showCounter > 0) {
        --id->showCounter;
        return;
    }
    // When the module is not built this makes a throwaway instance that the frame's end frees.
    GModuleLayer* layer = layerOf(id);
    if (layer) {
        layer->removeInit();
        layer->removeFromParentAndCleanup(true);
    }
    dropFromLists(id, false);
}

void GModuleManager::dropFromLists(GModuleID* id, bool everyEntry) {
    engine::RefPtr<GModuleID> keep(id);  // the lists may hold the last references
    destroyList_.eraseObject(id, everyEntry);
    backKeyList_.eraseObject(id, everyEntry);
}
