#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// A one-by-one touch listener that swallows every touch for `layer` and hands it to the layer's
// onTouchBegan, onTouchMoved and onTouchEnded, registered at the layer's scene-graph priority
// (so the layer's own buttons, drawn above it, still take their taps).
template <class Layer>
engine::RefPtr<engine::EventListenerTouchOneByOne> swallowTouchesFor(Layer* layer, bool enabled) {
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener = engine::EventListenerTouchOneByOne::create();
    if (!listener) return listener;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [layer](engine::Touch* t, engine::Event* e) { return layer->onTouchBegan(t, e); };
    listener->onTouchMoved = [layer](engine::Touch* t, engine::Event* e) { layer->onTouchMoved(t, e); };
    listener->onTouchEnded = [layer](engine::Touch* t, engine::Event* e) { layer->onTouchEnded(t, e); };
    listener->setEnabled(enabled);
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}
