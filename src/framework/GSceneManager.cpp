#include "framework/GSceneManager.h"

#include "engine/scene/Director.h"
#include "framework/GScene.h"
#include "framework/GSceneID.h"

namespace {

GScene* sceneOf(GSceneID* id) {
    if (!id || !id->factory) return nullptr;
    return static_cast<GScene*>(id->factory());
}

// The scene of `id`, initialised and shown, ready to hand to the director.
GScene* prepare(GSceneID* id) {
    GScene* scene = sceneOf(id);
    if (scene && scene->sceneId) {
        // Still alive from an earlier switch: a second init would load its layout and build
        // its content twice over, so it is left to go and a new scene is built.
        scene->detachSingleInstance();
        scene = sceneOf(id);
    }
    if (!scene) return nullptr;
    scene->init(id);
    scene->onShow();
    scene->showModules();
    return scene;
}

}  // namespace

GSceneManager* GSceneManager::Instance() {
    static GSceneManager* manager = [] {
        auto* created = new GSceneManager();  // kept for the whole run
        created->init();
        return created;
    }();
    return manager;
}

void GSceneManager::goSceneID(GSceneID* id) {
    go(prepare(id));
}

void GSceneManager::StartWithScene(GSceneID* id) {
    GScene* scene = prepare(id);
    if (scene) engine::Director::getInstance()->runWithScene(scene);
}

void GSceneManager::go(GScene* scene) {
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}

GScene* GSceneManager::liveScene(const GSceneID* id) {
    if (!id || !id->lookup) return nullptr;
    return static_cast<GScene*>(id->lookup());
}
