#pragma once

#include "engine/scene/Scene.h"

class GSceneID;

// The base of every scene: the scene's layout root and the id it was initialised with.
class GScene : public engine::Scene {
public:
    // Keeps the id and loads its layout; false when the engine scene cannot be set up. Every
    // scene's own init calls it first.
    virtual bool init(GSceneID* id);
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void showModules() {}
    virtual void hideModules() {}

    // Loads the layout of sceneId into root, sized to the visible area; without a layout file
    // (or when it does not load) the scene has no root.
    void initDataLayout();

    // Lets go of the class's single-instance pointer when it still names this scene, so the
    // class's factory builds a new scene next time.
    void detachSingleInstance();

    engine::Node* root = nullptr;
    GSceneID* sceneId = nullptr;

protected:
    GScene() = default;

    // Set by the single-instance part of the scene class (GSceneSingleton).
    void (*detachInstance_)(GScene* scene) = nullptr;

private:
    using engine::Scene::init;
};
