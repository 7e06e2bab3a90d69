/*
 * Checks the timing and the end state of the GUtils animation helpers by moving the engine's clock
 * with stepTime. The fixture puts a node into a running scene so that its actions advance, and
 * notes the time as start. Callbacks made by mark() append their name and the elapsed time to
 * marks, and expectMarks compares the names, order and times with a tolerance of one frame. The
 * last tests turn to switching a button off and on and to converting positions to world space.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "util/GUtils.h"

namespace helpers_test {
namespace {

using engine::Vec2;
using engine::testing::stepTime;

// The frame's length is the precision of every time measured here.
constexpr double kFrame = 1.0 / 60.0;

class AnimationHelpersTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // Lets the director take up the scene before the node joins it. start is read at the end
        // of the setup, so this frame is not counted in the measured times.
        stepTime(kFrame);
        node = engine::Node::create();
        scene->addChild(node);
        start = now();
    }

    static double now() { return engine::Director::getInstance()->getTotalTime(); }

    // A callback that notes, once per call, the time since the test's start.
    std::function<void()> mark(const std::string& name) {
        // The name is copied into the callback, but start is read when the callback runs, so a
        // test that sets start again moves the zero point for marks still to come.
        return [this, name] { marks.push_back({name, now() - start}); };
    }
    engine::CallFunc* markAction(const std::string& name) {
        return engine::CallFunc::create(mark(name));
    }

    void expectMarks(const std::vector<std::pair<std::string, double>>& expected) {
        // The sizes have to match before the loop, which uses the same index in both lists; this
        // also catches a callback that ran twice or not at all.
        ASSERT_EQ(marks.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(marks[i].first, expected[i].first);
            EXPECT_NEAR(marks[i].second, expected[i].second, kFrame + 1e-6) << marks[i].first;
        }
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
    double start = 0;
    std::vector<std::pair<std::string, double>> marks;
};

TEST_F(AnimationHelpersTest, ScaleOpeningStartsAtSevenTenthsAndEndsAtFullSize) {
    GUtils::ActionShowPopupHelper(node);
    // No time has passed yet: the helper sets the starting scale itself.
    EXPECT_FLOAT_EQ(node->getScale(), 0.7f);
    stepTime(0.125);
    // Half of the 0.25 s opening covers half of the way from 0.7 to 1, so 0.7 + 0.15 = 0.85.
    EXPECT_NEAR(node->getScale(), 0.85f, 1e-3);
    stepTime(0.125);
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationHelpersTest, ScaleClosingFadesAndShrinksThenRunsDoneAfterHalfASecond) {
    GUtils::ActionHidePopupHelper(node, markAction("done"));
    // The visible part is over after 0.25 s, but the closing action waits until 0.5 s. The next
    // step of 0.3 s carries the clock to 0.55 s, just past it.
    stepTime(0.25);
    EXPECT_FLOAT_EQ(node->getScale(), 0.7f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_TRUE(marks.empty());
    stepTime(0.3);
    expectMarks({{"done", 0.5}});
}

TEST_F(AnimationHelpersTest, ClosingWithoutDoneStillPlays) {
    engine::Node* sliding = engine::Node::create();
    scene->addChild(sliding);
    GUtils::ActionHidePopupHelper(node, nullptr);
    GUtils::ActionHidePopupByMoveHelper(sliding, nullptr);
    stepTime(0.6);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getScale(), 0.7f);
    // The sliding node comes to rest at one and a half visible widths, past the right edge.
    EXPECT_FLOAT_EQ(sliding->getPositionX(),
                    engine::Director::getInstance()->getVisibleSize().width * 1.5f);
}

TEST_F(AnimationHelpersTest, SlidingOpeningAndClosingUseTheVisibleArea) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ASSERT_GT(visible.width, 0.f);
    // Starts where the closing helper leaves a node, so the opening has the full way to the centre
    // to cover.
    node->setPosition(visible.width * 1.5f, visible.height / 2);

    GUtils::ActionShowPopupByMoveHelper(node);
    stepTime(0.25);
    EXPECT_EQ(node->getPosition(), Vec2(visible.width / 2, visible.height / 2));

    // Restarts the measurement, so that "done" is timed from the closing and not from the opening
    // before it.
    start = now();
    GUtils::ActionHidePopupByMoveHelper(node, markAction("done"));
    stepTime(0.25);
    EXPECT_EQ(node->getPosition(), Vec2(visible.width * 1.5f, visible.height / 2));
    EXPECT_TRUE(marks.empty());
    stepTime(0.3);
    expectMarks({{"done", 0.5}});
}

TEST_F(AnimationHelpersTest, ElasticEffectPeaksAtTheMiddleAndReturnsToFullSize) {
    GUtils::ElasticEffect(
        node, 0.2f, 1.2f,
        [this] {
            // The scale is checked inside the callback because the peak lasts only a moment, and
            // reading it after a step would miss it.
            marks.push_back({"middle", now() - start});
            EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
        },
        mark("end"));
    stepTime(0.5);
    // The duration passed in is that of one leg: 0.2 s up to the peak and 0.2 s back, so the end
    // comes at 0.4 s.
    expectMarks({{"middle", 0.2}, {"end", 0.4}});
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
}

TEST_F(AnimationHelpersTest, ElasticEffectAcceptsEmptyCallbacks) {
    GUtils::ElasticEffect(node, 0.1f, 2.f, nullptr, nullptr);
    stepTime(0.3);
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
}

TEST_F(AnimationHelpersTest, CountingPulseReportsTheRunningNumberThenWaits) {
    std::vector<std::pair<float, double>> values;
    GUtils::ElasticEffectIncr(
        node, 0.5f, 1.5f, 100.f, 500.f,
        [&values, this](float value) {
            values.push_back({value, now() - start});
        },
        mark("middle"), mark("end"));
    // With a duration of 0.5 s the last callback comes at 2.5 s, so three seconds cover the whole
    // run.
    stepTime(3.0);

    ASSERT_FALSE(values.empty());
    // The number may repeat from one report to the next but must never go back.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i].first, values[i - 1].first);
    EXPECT_GE(values.front().first, 100.f);
    // The count has to finish on exactly 500, not on the last fraction before it.
    EXPECT_FLOAT_EQ(values.back().first, 500.f);
    // The counting ends at 1.0 s, twice the duration, while "middle" follows only at 2.0 s and
    // "end" another 0.5 s later.
    EXPECT_NEAR(values.back().second, 1.0, kFrame + 1e-6);
    expectMarks({{"middle", 2.0}, {"end", 2.5}});
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
}

TEST_F(AnimationHelpersTest, OneLineHelpersEndInTheirCallback) {
    struct Case {
        const char* name;
        std::function<void(engine::Node*, std::function<void()>)> start;
        // Seconds from the start of the helper to its callback, including any delay: 0.3 + 0.4 =
        // 0.7 for the delayed scale.
        double callbackAt;
        std::function<void(engine::Node*)> checkEnd;
    };
    const std::vector<Case> cases = {
        {"scale without delay",
         [](engine::Node* n, std::function<void()> cb) { GUtils::ScaleTo(n, 0.4f, 2.f, 0.f, cb); },
         0.4, [](engine::Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 2.f); }},
        {"scale after a delay",
         [](engine::Node* n, std::function<void()> cb) { GUtils::ScaleTo(n, 0.4f, 2.f, 0.3f, cb); },
         0.7, [](engine::Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 2.f); }},
        {"move",
         [](engine::Node* n, std::function<void()> cb) {
             GUtils::MoveTo(n, 0.3f, Vec2(40.f, -12.f), cb);
         },
         0.3, [](engine::Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40.f, -12.f)); }},
        {"fade out",
         [](engine::Node* n, std::function<void()> cb) { GUtils::FadeOut(n, 0.5f, cb); }, 0.5,
         [](engine::Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade in",
         [](engine::Node* n, std::function<void()> cb) {
             // A new node is opaque, so without this the final check for 255 would hold even if
             // nothing faded in.
             n->setOpacity(0);
             GUtils::FadeIn(n, 0.5f, cb);
         },
         0.5, [](engine::Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node for each case keeps the scale, position or opacity left by one helper out
        // of the next check.
        engine::Node* target = engine::Node::create();
        scene->addChild(target);
        marks.clear();
        start = now();
        c.start(target, mark("callback"));
        // Runs 0.2 s past the expected moment, so a callback that came a second time shortly
        // afterwards would show up as an extra mark.
        stepTime(c.callbackAt + 0.2);
        expectMarks({{"callback", c.callbackAt}});
        c.checkEnd(target);
    }
}

TEST_F(AnimationHelpersTest, ScaleWithoutDelayMovesInTheFirstFrame) {
    GUtils::ScaleTo(node, 1.f, 3.f, 0.f, nullptr);
    // One frame of a one-second scale from 1 to 3 adds only a little, but any growth shows that a
    // delay of zero does not cost a frame.
    stepTime(kFrame);
    EXPECT_GT(node->getScale(), 1.f);
}

TEST_F(AnimationHelpersTest, FadesStartSlowly) {
    GUtils::FadeOut(node, 1.f, nullptr);
    stepTime(0.5);
    // A quartic ease-in has covered a sixteenth of the way at half time.
    EXPECT_NEAR(node->getOpacity(), 255 - 255 / 16, 2);
}

TEST_F(AnimationHelpersTest, HelpersIgnoreANullNode) {
    GUtils::ActionShowPopupHelper(nullptr);
    GUtils::ActionHidePopupHelper(nullptr, markAction("done"));
    GUtils::ElasticEffect(nullptr, 0.1f, 2.f, mark("middle"), mark("end"));
    GUtils::FadeOut(nullptr, 0.1f, mark("faded"));
    // Longer than any of these helpers would need, so missing marks mean that the callbacks were
    // dropped and not merely late.
    stepTime(1.0);
    EXPECT_TRUE(marks.empty());
}

TEST_F(AnimationHelpersTest, DisabledButtonIgnoresTouchesUntilEnabled) {
    engine::ui::Button* button = engine::ui::Button::create();
    // Keeps the button from taking its size from its content, so that the 100 by 60 set next is
    // the area that can be touched.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(100.f, 60.f));
    button->setPosition(Vec2(300.f, 500.f));
    int ended = 0;
    button->addTouchEventListener([&ended](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) ++ended;
    });
    scene->addChild(button);
    // (50, 30) is the middle of the button in its own coordinates; taps are given in world
    // coordinates, so it is converted once the button is in the scene.
    Vec2 centre = button->convertToWorldSpace(Vec2(50.f, 30.f));

    GUtils::DisableButton(button);
    // 102 is 40 percent of 255.
    EXPECT_EQ(button->getOpacity(), 102);
    engine::testing::tap(centre);
    EXPECT_EQ(ended, 0);

    GUtils::EnableButton(button);
    EXPECT_EQ(button->getOpacity(), 255);
    engine::testing::tap(centre);
    // Exactly one: the tap made while the button was disabled is lost, not delivered later.
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimationHelpersTest, WorldPositionOfADirectChildIsItsParentsOwn) {
    engine::Node* layer = engine::Node::create();
    layer->setPosition(100.f, 200.f);
    node->addChild(layer);
    node->setPosition(10.f, 20.f);
    engine::Node* panel = engine::Node::create();
    panel->setPosition(30.f, 40.f);
    layer->addChild(panel);
    engine::Node* button = engine::Node::create();
    button->setPosition(5.f, 6.f);
    panel->addChild(button);

    // The offsets add up along the parents: 10 + 100 + 30 + 5 = 145 and 20 + 200 + 40 + 6 = 266.
    EXPECT_EQ(GUtils::ConvertPosNodeToWorldNode(layer, button), Vec2(145.f, 266.f));
    // The panel stands directly on the layer: the layer's own world position comes back.
    EXPECT_EQ(GUtils::ConvertPosNodeToWorldNode(layer, panel), Vec2(110.f, 220.f));
    EXPECT_EQ(GUtils::ConvertPosNodeToWorldNode(layer, nullptr), Vec2::ZERO);
}

}  // namespace
}  // namespace helpers_test
