#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "framework/GModuleLayer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// What the table's rule and help screens share: a full-screen modal layer that takes every
// touch from its opening, closes itself on the back key, and decides what a tap does.
class TableRuleScreen : public GModuleLayer {
public:
    bool init(GModuleID* id) override;
    // Hides the screen's own module.
    void onHide() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    TableRuleScreen() = default;
    // Fills the screen once its layout is loaded.
    virtual void build() = 0;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
