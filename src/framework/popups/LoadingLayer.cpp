/*
 * Blocks input by registering a swallowing touch listener when the layer is initialised and
 * removing it when the layer leaves the scene.
 */
#include "framework/popups/LoadingLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "framework/GModuleID.h"
#include "util/SwallowingTouches.h"

bool LoadingLayer::init(GModuleID* id) {
    bool result = GModuleLayer::init(id);
    if (!result) return result;
    touchListener_ = swallowTouchesFor(this, true).get();
    // Waits for the base init to succeed, so a failed one leaves the counter as it was.
    if (id) id->showCounter = 0;
    return result;
}

bool LoadingLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void LoadingLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void LoadingLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void LoadingLayer::onExit() {
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    GModuleLayer::onExit();
}
