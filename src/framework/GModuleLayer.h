#pragma once

#include <string>

#include "engine/scene/Layer.h"

class GModuleID;

// The base of every module layer. A module is built by its class's Instance(), initialised and
// shown by the module manager, and destroyed when the manager hides it.
class GModuleLayer : public engine::Layer {
public:
    ~GModuleLayer() override;

    // Once per build: the engine layer's set-up, the id kept, both list flags cleared, the
    // layout loaded. False when already initialised or when the layer cannot be set up.
    virtual bool init(GModuleID* id);
    // Drops the layout and clears the flags; the manager calls it before it destroys the layer.
    virtual void removeInit();
    virtual void onShow() {}
    // The request to a module to close itself (the back key sends it).
    virtual void onHide() {}

    // Loads the layout of moduleId into root, sized to the visible area.
    void initDataLayout();
    bool getIsInit() const { return isInit; }
    // Wired to a layout's "btnClose"; deliberately does nothing, so such a button acts only once
    // the module binds its own handler.
    void close() {}

    engine::Node* root = nullptr;
    bool isInit = false;
    bool addToDestroyList = false;
    bool addToBackKeyList = false;
    GModuleID* moduleId = nullptr;

protected:
    GModuleLayer() = default;

private:
    using engine::Layer::init;
};
