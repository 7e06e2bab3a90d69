/*
 * Checks how a view maps a design resolution onto screens of different shapes. The parameterised
 * cases reset the engine with a frame size and read the result through the Director, while the
 * policy test drives a view of its own and changes its policy step by step. Both end by shutting
 * the engine down, so no view or Director state is carried into the next test.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/testing/EngineTest.h"

namespace engine_core_test {
namespace {

using engine::Director;
using engine::GLView;
using engine::ResolutionPolicy;
using engine::Size;

struct ScreenCase {
    Size frame;
    Size visible;  // at the design size 640x1136, fixed height
};

class FixedHeight : public ::testing::TestWithParam<ScreenCase> {
protected:
    void TearDown() override { engine::testing::shutDownEngine(); }
};

TEST_P(FixedHeight, ShowsTheWholeHeightAndAWidthThatFollowsTheScreen) {
    const ScreenCase& c = GetParam();
    engine::testing::resetEngine(c.frame);
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getVisibleSize(), c.visible);
    EXPECT_EQ(director->getWinSize(), c.visible);
    EXPECT_EQ(director->getVisibleOrigin(), engine::Vec2::ZERO);
    GLView* view = director->getOpenGLView();
    // The height alone sets the scale, and the width follows from it: 1440x2960 gives 2960 / 1136
    // = 2.6056, and 1440 / 2.6056 = 552.65, which becomes 553.
    EXPECT_FLOAT_EQ(view->getScaleX(), c.frame.height / 1136.f);
    EXPECT_FLOAT_EQ(view->getScaleY(), view->getScaleX());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FixedHeight,
    ::testing::Values(ScreenCase{Size(1440.f, 2960.f), Size(553.f, 1136.f)},  // 552.65 rounded up
                      ScreenCase{Size(640.f, 1136.f), Size(640.f, 1136.f)},
                      ScreenCase{Size(1080.f, 1920.f), Size(639.f, 1136.f)},  // exactly 639
                      ScreenCase{Size(1080.f, 2400.f), Size(512.f, 1136.f)},  // narrower: 511.2
                      ScreenCase{Size(1536.f, 2048.f), Size(852.f, 1136.f)},  // wider
                      ScreenCase{Size(320.f, 568.f), Size(640.f, 1136.f)}));  // scale 1/2

TEST(GLViewPolicies, TheOtherPoliciesKeepTheDesignSize) {
    GLView* view = GLView::create("policies", Size(1000.f, 1000.f));
    view->retain();
    view->setDesignResolutionSize(500.f, 250.f, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getVisibleSize(), Size(500.f, 250.f));
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.f);

    // NO_BORDER takes the larger of 1000 / 500 = 2 and 1000 / 250 = 4. At scale 4 the frame shows
    // 250 design units across, so (500 - 250) / 2 = 125 are cut from the left.
    view->setDesignResolutionSize(500.f, 250.f, ResolutionPolicy::NO_BORDER);
    EXPECT_FLOAT_EQ(view->getScaleX(), 4.f);
    EXPECT_EQ(view->getVisibleSize(), Size(250.f, 250.f));
    EXPECT_EQ(view->getVisibleOrigin(), engine::Vec2(125.f, 0.f));

    view->setDesignResolutionSize(500.f, 250.f, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(view->getVisibleSize(), Size(500.f, 500.f));

    // A new frame size is mapped again.
    view->setFrameSize(1000.f, 4000.f);
    // The width still fixes the scale at 1000 / 500 = 2, so the height becomes 4000 / 2 = 2000.
    EXPECT_EQ(view->getVisibleSize(), Size(500.f, 2000.f));
    view->release();
    engine::testing::shutDownEngine();
}

}  // namespace
}  // namespace engine_core_test
