/*
 * Checks the counted blocker that is put over the screen while something loads. The tests show and
 * hide it through the module manager, then compare two things: whether the blocker is really on
 * screen and the counter kept in its module ID. The first show leaves the counter at 0 and each
 * further one adds 1; a hide takes 1 off, or removes the blocker when the counter is already 0.
 * The counter belongs to the shared ID and not to the layer, so it can outlive a blocker, and two
 * tests cover that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PopupFixture.h"
#include "engine/scene/Director.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "framework/GModuleID.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/LoadingLayer.h"

namespace popups_test {
namespace {

using TouchType = engine::ui::Widget::TouchEventType;
using engine::testing::stepTime;

class LoadingLayerTest : public PopupFixture {
protected:
    void show(engine::Node* parent) {
        GModuleManager::showModuleID(parent, ModuleIdDefine::LOADING_LAYER, false);
    }
    void show() { show(scene); }
    void hide() { GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER); }
    // Existing is not enough to count as shown: the blocker must also be initialised and have a
    // parent. Looking it up this way does not go through a show.
    static LoadingLayer* shownBlocker() {
        LoadingLayer* blocker = LoadingLayer::existingInstance();
        return blocker && blocker->getIsInit() && blocker->getParent() ? blocker : nullptr;
    }
    static int counter() { return ModuleIdDefine::LOADING_LAYER->showCounter; }
};

// Walks the counter up and down in one run, so each step depends on the ones before. After three
// shows the counter is 2, and with the show in between it takes four hides in all to bring the
// blocker down.
TEST_F(LoadingLayerTest, EachShowAfterTheFirstNeedsOneMoreHide) {
    enum Op { SHOW, HIDE };
    struct Step {
        Op op;
        bool shownAfter;
        int counterAfter;
    };
    const std::vector<Step> steps = {
        {SHOW, true, 0},
        {SHOW, true, 1},
        {SHOW, true, 2},
        {HIDE, true, 1},
        {SHOW, true, 2},
        {HIDE, true, 1},
        {HIDE, true, 0},
        {HIDE, false, 0},
        // A hide too many changes nothing; the next show starts over.
        {HIDE, false, 0},
        {SHOW, true, 0},
        {HIDE, false, 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i].op == SHOW ? show() : hide();
        stepTime(kFrame);
        EXPECT_EQ(shownBlocker() != nullptr, steps[i].shownAfter);
        EXPECT_EQ(counter(), steps[i].counterAfter);
    }
}

TEST_F(LoadingLayerTest, ABlockerBuiltAfreshForgetsAStaleCount) {
    // A count left from a blocker that went away with its scene.
    ModuleIdDefine::LOADING_LAYER->showCounter = 3;
    // Starting from the stale 3, this show must give 0 and not 4, so that the single hide below is
    // enough.
    show();
    ASSERT_NE(shownBlocker(), nullptr);
    EXPECT_EQ(counter(), 0);
    hide();
    EXPECT_EQ(shownBlocker(), nullptr);
}

TEST_F(LoadingLayerTest, ABlockerGoneWithItsSceneDoesNotCarryItsCountOn) {
    show();
    show();
    ASSERT_EQ(counter(), 1);
    engine::Scene* next = engine::Scene::create();
    // The blocker goes with the old scene while its counter stands at 1. The frame that follows
    // lets the change of scene happen before the old blocker is looked for.
    engine::Director::getInstance()->replaceScene(next);
    stepTime(kFrame);
    EXPECT_EQ(LoadingLayer::existingInstance(), nullptr);

    // The new scene is passed by name, because the fixture's own pointer still refers to the
    // replaced one.
    show(next);
    EXPECT_EQ(counter(), 0);
    hide();
    EXPECT_EQ(shownBlocker(), nullptr);
}

// Stacks a full-screen widget, a dialog and the blocker, then touches three points: the widget's
// centre, the dialog's Yes button and a corner. Neither listener may hear anything until the
// blocker is gone.
TEST_F(LoadingLayerTest, NoTouchReachesWhatLiesBeneathWhileItIsUp) {
    std::vector<TouchType> beneath;
    engine::ui::Widget* widget = addWidgetBeneath(&beneath);
    // The dialog lies below the blocker: its buttons are beneath it too.
    GModuleManager::showModuleID(scene, ModuleIdDefine::CONFIRM_POPUP, false);
    std::vector<TouchType> yes;
    ConfirmPopup::Instance()->setCallback(
        [&yes](engine::Ref*, TouchType type) { yes.push_back(type); }, nullptr);
    stepTime(0.4);  // the dialog's opening
    show();
    show();
    ASSERT_NE(shownBlocker(), nullptr);
    EXPECT_TRUE(shownBlocker()->getIsInit());

    engine::Vec2 yesCentre = centreOf(ConfirmPopup::Instance()->getButtonYes());
    for (engine::Vec2 point : {centreOf(widget), yesCentre, engine::Vec2(5.f, 5.f)}) {
        engine::testing::touchBegan(point);
        engine::testing::touchMoved(point + engine::Vec2(3.f, 3.f));
        engine::testing::touchEnded(point);
    }
    EXPECT_TRUE(beneath.empty());
    EXPECT_TRUE(yes.empty());

    // Still up after one of the two hides.
    hide();
    // Two shows left the counter at 1, so the one hide only brought it to 0 and the tap must still
    // be stopped.
    engine::testing::tap(yesCentre);
    EXPECT_TRUE(yes.empty());

    hide();
    stepTime(kFrame);
    engine::testing::tap(yesCentre);
    // This also proves that the button's listener works and the point is right, so the empty lists
    // above really come from the blocker.
    EXPECT_EQ(yes, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
}

TEST_F(LoadingLayerTest, ItsLayoutLoadsAndStaysStill) {
    show();
    LoadingLayer* blocker = shownBlocker();
    ASSERT_NE(blocker, nullptr);
    ASSERT_NE(blocker->root, nullptr);
    EXPECT_EQ(blocker->getLocalZOrder(), 6);
    // Looks at the blocker's own actions and not at those of its children.
    EXPECT_EQ(blocker->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(engine::testing::visibleTexts(blocker).empty());
}

}  // namespace
}  // namespace popups_test
