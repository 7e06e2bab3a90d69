#pragma once

#include "engine/scene/Node.h"

class GScene;
class GSceneID;

// Switches scenes by id, without a transition. Stateless; main thread only.
//
// The operations are static, so callers may write GSceneManager::goSceneID(...) as well as
// GSceneManager::Instance()->goSceneID(...).
class GSceneManager : public engine::Node {
public:
    static GSceneManager* Instance();

    // Builds the id's scene (init, onShow, showModules) and has the director replace the
    // running scene with it at the start of the next frame. A scene of that id that is still
    // alive (running, or waiting to be let go) is not initialised twice: a new one is built.
    static void goSceneID(GSceneID* id);
    // The same preparation, then the scene runs as the director's first scene.
    static void StartWithScene(GSceneID* id);
    // Replaces the running scene with an already built scene, without init or hooks.
    static void go(GScene* scene);
    // The id's scene while it exists (running or waiting to be let go), else nullptr; never
    // builds one. How a screen area reaches another's scene without including it.
    static GScene* liveScene(const GSceneID* id);

private:
    GSceneManager() = default;
};
