/*
 * Checks that a progress ring keeps its percentage between 0 and 100 and that progress actions
 * move it over time. The tests step the clock by hand, so the value at a given moment is known;
 * actions are run on a ring already in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiTest.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressFromTo.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ProgressTo.h"
#include "engine/ui/Sprite.h"

namespace engine_ui_test {
namespace {

using engine::ProgressTimer;

class ProgressTimerTest : public UiTest {
protected:
    ProgressTimer* addRing() {
        ProgressTimer* ring =
            ProgressTimer::create(engine::Sprite::create("test/images/avatar.png"));
        ring->setType(ProgressTimer::Type::RADIAL);
        ring->setReverseDirection(true);
        scene->addChild(ring);
        return ring;
    }
};

TEST_F(ProgressTimerTest, PercentageStaysWithinZeroAndHundred) {
    struct Case {
        float set;
        float shown;
    };
    ProgressTimer* ring = addRing();
    // The cases share one ring, so the order tells more: NaN comes after a shown 100 and must give
    // 0, not the old value, and infinity must then bring it back to 100. NaN compares false with
    // any bound, so it needs its own case.
    for (const Case& c : std::vector<Case>{{-5.f, 0.f},
                                           {0.f, 0.f},
                                           {42.5f, 42.5f},
                                           {100.f, 100.f},
                                           {250.f, 100.f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.f},
                                           {std::numeric_limits<float>::infinity(), 100.f}}) {
        SCOPED_TRACE(c.set);
        ring->setPercentage(c.set);
        EXPECT_EQ(ring->getPercentage(), c.shown);
    }
    EXPECT_EQ(ring->getContentSize(), engine::Size(64, 64));
    EXPECT_TRUE(ring->isReverseDirection());
}

TEST_F(ProgressTimerTest, ProgressActionsRunOnTheClock) {
    ProgressTimer* ring = addRing();
    ring->setPercentage(100.f);
    ring->runAction(engine::ProgressTo::create(2.f, 0.f));
    engine::testing::stepTime(1.0);
    EXPECT_NEAR(ring->getPercentage(), 50.f, 0.01f);
    engine::testing::stepTime(1.0);
    EXPECT_NEAR(ring->getPercentage(), 0.f, 0.01f);

    // The ring climbs from 0 towards 180, but what it shows at the end is held at 100.
    ring->runAction(engine::ProgressTo::create(0.5f, 180.f));  // the target is out of range
    engine::testing::stepTime(0.5);
    EXPECT_EQ(ring->getPercentage(), 100.f);

    // Reversed, the action runs from 80 down to 20 whatever the ring showed before. After a
    // quarter of its second it has moved 15, to 65.
    ring->runAction(engine::ProgressFromTo::create(1.f, 20.f, 80.f)->reverse());
    engine::testing::stepTime(0.25);
    EXPECT_NEAR(ring->getPercentage(), 65.f, 0.01f);
    engine::testing::stepTime(0.75);
    EXPECT_NEAR(ring->getPercentage(), 20.f, 0.01f);

    // On any other node the actions do nothing.
    engine::Label* label = engine::Label::createWithTTF("25", "fonts/Roboto_Regular.ttf", 20);
    scene->addChild(label);
    label->runAction(engine::ProgressTo::create(0.5f, 10.f));
    // Steps past the action's half second, so it has run to its end on the label.
    engine::testing::stepTime(1.0);
    EXPECT_EQ(label->getString(), "25");
}

}  // namespace
}  // namespace engine_ui_test
