/*
 * Sets up a scene and loads its id's layout as root. Detaching goes through a function pointer,
 * because the instance pointer is a private static of the GSceneSingleton template.
 */
#include "framework/GScene.h"

#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutPass.h"
#include "framework/GSceneID.h"

bool GScene::init(GSceneID* id) {
    if (!engine::Scene::init()) return false;
    sceneId = id;
    initDataLayout();
    // True even when no layout was loaded, so root may be null.
    return true;
}

void GScene::initDataLayout() {
    if (!sceneId || sceneId->csbPath[0] == '\0') return;
    const engine::Size visibleSize = engine::Director::getInstance()->getVisibleSize();
    root = engine::LayoutLoader::createNode(sceneId->csbPath);
    if (!root) return;
    addChild(root, 0);
    root->setContentSize(visibleSize);
    engine::ui::doLayout(root);
}

void GScene::detachSingleInstance() {
    if (detachInstance_) detachInstance_(this);
}
