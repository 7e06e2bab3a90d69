/*
 * Checks createTransition, which wraps a target scene in a white fade whatever kind number it is
 * given and returns null when there is no scene. The first tests inspect the returned object; the
 * last one plays it through the director with step(), so that the opacity is read at exact times.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FrameworkTest.h"
#include "engine/base/Color3B.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "framework/SceneTransition.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

class SceneTransitionTest : public FrameworkTest {};

// Every kind of transition the system may ask for is the same fade through white.
TEST_F(SceneTransitionTest, EveryKindIsAFadeThroughWhiteIntoTheScene) {
    struct Case {
        int type;
        float duration;
    };
    // The kinds include negative and extreme values to show that the number makes no difference,
    // and the durations vary to show that they are passed on, zero included.
    const Case cases[] = {{0, 0.5f},  {1, 0.5f},       {2, 1.0f},
                          {-1, 0.3f}, {INT_MAX, 2.0f}, {INT_MIN, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::RefPtr<engine::Scene> into(engine::Scene::create());
        // createTransition switches the depth test off. Without turning it on again here, later
        // rounds would pass on the value left by the first.
        director()->setDepthTest(true);
        engine::TransitionFade* fade = createTransition(c.type, c.duration, into.get());
        ASSERT_NE(nullptr, fade);
        EXPECT_FALSE(director()->isDepthTest());
        EXPECT_EQ(into.get(), fade->getInScene());
        EXPECT_FLOAT_EQ(c.duration, fade->getDuration());
        EXPECT_EQ(engine::Color3B::WHITE, fade->getColor());
    }
}

TEST_F(SceneTransitionTest, NoSceneNoTransition) {
    EXPECT_EQ(nullptr, createTransition(0, 0.5f, nullptr));
}

TEST_F(SceneTransitionTest, TheColourComesUpAndGoesAndThenTheSceneRuns) {
    engine::RefPtr<engine::Scene> from(engine::Scene::create());
    engine::RefPtr<engine::Scene> into(engine::Scene::create());
    director()->runWithScene(from.get());
    // A step of zero seconds lets the director take up the waiting scene without moving any time
    // forward.
    director()->step(0.f);
    engine::RefPtr<engine::TransitionFade> fade(createTransition(0, 1.0f, into.get()));
    director()->replaceScene(fade.get());
    director()->step(0.f);
    ASSERT_EQ(fade.get(), director()->getRunningScene());
    engine::LayerColor* layer = fade->getFadeLayer();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(engine::Color3B::WHITE, layer->getColor());
    EXPECT_EQ(0, layer->getOpacity());

    // The one-second fade has two halves: opacity climbs from 0 to 255 by 0.5 s, then falls back,
    // so 0.75 s gives about 127.
    director()->step(0.5f);
    EXPECT_EQ(255, layer->getOpacity()) << "white at the middle";
    EXPECT_EQ(fade.get(), director()->getRunningScene());
    director()->step(0.25f);
    EXPECT_NEAR(127, layer->getOpacity(), 2);
    director()->step(0.25f);
    // The fade is over at 1.0 s; this empty step lets the director take up the target scene.
    director()->step(0.f);
    EXPECT_EQ(into.get(), director()->getRunningScene());
}

}  // namespace
