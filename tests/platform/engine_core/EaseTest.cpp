/*
 * Checks the easing curves first as plain functions, at tabulated points and at both ends, then as
 * wrappers that feed an inner action a bent progress value. The wrapper tests run on a node in a
 * live scene and derive their expected positions from the same curve values.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/EaseCurves.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/testing/EngineTest.h"

namespace engine_core_test {
namespace {

using engine::EaseCurve;
namespace easing = engine::easing;

// One row of the table below: at progress t the curve must return expected, within 1e-5.
struct CurvePoint {
    EaseCurve curve;
    float t;
    float expected;
};

class EaseCurves : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(EaseCurves, MatchTheirFormulaAtKnownPoints) {
    const CurvePoint& p = GetParam();
    EXPECT_NEAR(easing::apply(p.curve, p.t), p.expected, 1e-5);
}

// In-out curves are sampled on both sides of 0.5, because each half has its own formula: quadratic
// gives 2 * 0.25 * 0.25 = 0.125 at 0.25 and the mirrored 1 - 0.125 = 0.875 at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurves,
    ::testing::Values(CurvePoint{EaseCurve::QUADRATIC_IN, 0.5f, 0.25f},
                      CurvePoint{EaseCurve::QUADRATIC_OUT, 0.5f, 0.75f},
                      CurvePoint{EaseCurve::QUADRATIC_IN_OUT, 0.25f, 0.125f},
                      CurvePoint{EaseCurve::QUADRATIC_IN_OUT, 0.75f, 0.875f},
                      CurvePoint{EaseCurve::QUARTIC_IN, 0.5f, 0.0625f},
                      CurvePoint{EaseCurve::QUARTIC_OUT, 0.5f, 0.9375f},
                      CurvePoint{EaseCurve::QUARTIC_IN_OUT, 0.25f, 0.03125f},
                      CurvePoint{EaseCurve::QUARTIC_IN_OUT, 0.75f, 0.96875f},
                      CurvePoint{EaseCurve::SINE_IN, 0.5f, 0.29289322f},
                      CurvePoint{EaseCurve::SINE_OUT, 0.5f, 0.70710678f},
                      CurvePoint{EaseCurve::SINE_IN_OUT, 0.25f, 0.14644661f},
                      // The back curves overshoot: below 0 early on, above 1 late.
                      CurvePoint{EaseCurve::BACK_IN, 0.5f, -0.0876975f},
                      CurvePoint{EaseCurve::BACK_OUT, 0.5f, 1.0876975f},
                      CurvePoint{EaseCurve::BACK_IN_OUT, 0.5f, 0.5f},
                      CurvePoint{EaseCurve::BACK_IN_OUT, 0.2f, -0.09255f}));

TEST(EaseCurvesEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enumerators being contiguous from 0 with BACK_IN_OUT last. A curve
    // added after it would go untested unless this bound moves along.
    for (int c = 0; c <= static_cast<int>(EaseCurve::BACK_IN_OUT); ++c) {
        auto curve = static_cast<EaseCurve>(c);
        EXPECT_NEAR(easing::apply(curve, 0.f), 0.f, 1e-6) << c;
        EXPECT_NEAR(easing::apply(curve, 1.f), 1.f, 1e-6) << c;
    }
    // The elastic curve takes a second argument and is called directly, so the loop does not reach
    // it. Its ends must be exact, not merely near.
    EXPECT_EQ(easing::elasticOut(0.f, 0.3f), 0.f);
    EXPECT_EQ(easing::elasticOut(1.f, 0.3f), 1.f);
    EXPECT_GT(easing::elasticOut(0.1f, 0.3f), 1.f);  // springs past the end
}

class EaseActionTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        runScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }

    engine::Node* node = nullptr;
};

// At half time the quadratic curve turns 0.5 into 0.25, so the inner move stands at 25 of 100.
TEST_F(EaseActionTest, AnEaseDrivesItsInnerActionThroughTheCurve) {
    node->runAction(engine::EaseQuadraticActionIn::create(
        engine::MoveTo::create(1.f, engine::Vec2(100.f, 0.f))));
    engine::testing::stepTime(0.5);
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3);
    engine::testing::stepTime(0.5);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-4);
}

TEST_F(EaseActionTest, AQuarticInFadeStaysNearlyTransparentUntilLate) {
    node->setOpacity(0);
    node->runAction(engine::EaseQuarticActionIn::create(engine::FadeIn::create(1.f)));
    engine::testing::stepTime(0.5);
    // The curve gives 0.0625 at half time, about 15.9 of 255. Opacity is a whole number, so the
    // tolerance of 1 covers either way of rounding.
    EXPECT_NEAR(node->getOpacity(), 255 * 0.0625, 1.0);
    engine::testing::stepTime(0.5);
    EXPECT_EQ(node->getOpacity(), 255);
}

// The reversed move runs from 100 towards 0 on the sine-out curve and has covered 70.7 at half
// time, leaving about 29.3. Had the curve stayed an ease-in, x would still be about 70.7, so the
// position tells the two apart.
TEST_F(EaseActionTest, TheReverseOfAnEaseInIsAnEaseOutOfTheReversedAction) {
    auto* in = engine::EaseSineIn::create(engine::MoveBy::create(1.f, engine::Vec2(100.f, 0.f)));
    engine::ActionEase* out = in->reverse();
    ASSERT_NE(dynamic_cast<engine::EaseSineOut*>(out), nullptr);
    node->setPositionX(100.f);
    node->runAction(out);
    engine::testing::stepTime(0.5);
    EXPECT_NEAR(node->getPositionX(), 100.f - 100.f * 0.70710678f, 1e-3);
}

}  // namespace
}  // namespace engine_core_test
