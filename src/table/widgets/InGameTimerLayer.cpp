/*
 * Sets up the countdown by drawing a radial ring at a placeholder's position and handing it, with
 * the seconds label, to the timer object.
 */
#include "table/widgets/InGameTimerLayer.h"

#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "util/ChildAs.h"

bool InGameTimerLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    addToDestroyList = true;
    clockText = childAs<engine::ui::Text>(root, "Clock");
    timer = IGTimer::create();
    engine::Node* place = childAs(root, "Timer");
    engine::ProgressTimer* ring = engine::ProgressTimer::create(
        engine::Sprite::create("res/InGameScene/LayerTimer/Timmer_Circle.png"));
    if (ring) {
        ring->setType(engine::ProgressTimer::Type::RADIAL);
        ring->setReverseDirection(true);
        // Positions are relative to the parent, so this copy fits only while "Timer" is a direct
        // child of root, which also becomes the ring's parent.
        if (place) ring->setPosition(place->getPosition());
        if (root) root->addChild(ring, -1);
    }
    if (timer) {
        timer->ring = ring;
        timer->secondsText = childAs<engine::ui::Text>(root, "Text");
    }
    return true;
}
