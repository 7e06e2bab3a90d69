#pragma once

#include "framework/GModuleSingleton.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// The modal loading blocker: while it stands in the scene no touch reaches anything beneath
// it, and the scenes ignore the back key (they ask getIsInit()). Shown and hidden only through
// the module manager with ModuleIdDefine::LOADING_LAYER; each show after the first raises its
// show counter and each hide lowers it, so it stays up while any caller still needs it.
class LoadingLayer : public GModuleSingleton<LoadingLayer> {
public:
    // The layout, a touch listener that swallows every touch, and a show counter set to 0: a
    // blocker that went away with its scene starts afresh.
    bool init(GModuleID* id) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void onExit() override;

private:
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // owned by the dispatcher
};
