#pragma once

#include <functional>

#include "engine/base/Ref.h"

// The factory of a scene: returns its class's single scene (as a GScene*), creating it on first
// use. A lookup has the same form and never creates one.
using GSceneFactory = std::function<void*()>;

// The descriptor of one scene: a reference-counted record, not a scene node. Built when the
// library loads and kept for the whole run.
class GSceneID : public engine::Ref {
public:
    GSceneID(int id, const char* csbPath, GSceneFactory factory);

    int id;
    // Not copied; "" when the scene has no layout.
    const char* csbPath;
    GSceneFactory factory;
    // The scene while it exists, else nullptr (GSceneManager::liveScene reads it).
    GSceneFactory lookup;
};
