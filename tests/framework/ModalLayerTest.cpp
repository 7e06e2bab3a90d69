/*
 * Checks a modal layer through a small Modal class shown by the module manager: it takes taps
 * aimed at the node beneath it until told not to, wrapped replies stop once it starts closing, and
 * each tried motion ends with the module gone. The fixture builds a scene with a node that counts
 * taps, and show() puts the modal over it through a GModuleID that TearDown hides again. Closing
 * runs over frames, so the tests step frames by hand between the close and the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrameworkTest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "framework/GModuleID.h"
#include "framework/GModuleManager.h"
#include "framework/GModuleSingleton.h"
#include "framework/ModalLayer.h"

namespace {

const char* const kModalLayout = "resStudio/scene/Test/Modal.csb";

// A modal closed the way the screens close theirs: the going-out animation, then the hide.
class Modal : public GModuleSingleton<Modal, ModalLayer> {
public:
    // Read when onHide() runs, not when the modal is built; static so that a test can set it
    // before an instance exists.
    static inline Motion motion = Motion::SCALE_OUT;

    bool init(GModuleID* id) override {
        if (!ModalLayer::init(id)) return false;
        dim(100);
        open(Show::POPUP);
        return true;
    }
    void onHide() override {
        // A second onHide() during the animation must not start another one.
        if (!beginClose()) return;
        // With INSTANT the modal can be destroyed before this call returns, so nothing after it
        // may touch members.
        animateOut(motion, [this] { closeNow(); });
    }

    using ModalLayer::setSwallowing;
    using ModalLayer::whileShown;
};

void* modalFactory() {
    // The pointer travels as void*, so it must be a GModuleLayer* first: that is the type it is
    // cast back to.
    return static_cast<GModuleLayer*>(Modal::Instance());
}

class ModalLayerTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        writeLayout(kModalLayout, R"({"type": "Panel", "name": "ModalRoot", "size": [100, 100]})");
        Modal::motion = ModalLayer::Motion::SCALE_OUT;
        // The 5 is the z-order, which puts the modal above the node beneath at 0.
        id = new GModuleID(0, &modalFactory, kModalLayout, 5, 0);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::testing::runFrames(1);
        // The screen beneath: a node that counts every touch it is handed.
        beneath = engine::Node::create();
        beneath->setContentSize(engine::Size(80, 80));
        beneath->setPosition(engine::Vec2(40, 40));
        scene->addChild(beneath, 0);
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++tapsBeneath;
            return true;
        };
        beneath->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);
    }

    void TearDown() override {
        // One hide may only lower the show counter, so this repeats until the module is gone,
        // asking for the instance afresh each time.
        while (Modal::existingInstance() && Modal::existingInstance()->getIsInit())
            GModuleManager::hideModuleID(id);
        FrameworkTest::TearDown();
        id->release();
    }

    Modal* show() {
        GModuleManager::showModuleID(scene, id, false);
        engine::testing::runFrames(1);
        return Modal::existingInstance();
    }

    GModuleID* id = nullptr;
    engine::Scene* scene = nullptr;
    engine::Node* beneath = nullptr;
    int tapsBeneath = 0;
};

TEST_F(ModalLayerTest, SwallowsTouchesMeantForTheScreenBeneathUntilTurnedOff) {
    ASSERT_TRUE(engine::testing::tapWidget(beneath));
    EXPECT_EQ(1, tapsBeneath);

    Modal* modal = show();
    ASSERT_NE(nullptr, modal);
    // The tap reports true even when the modal takes it; only the count tells who received it.
    EXPECT_TRUE(engine::testing::tapWidget(beneath));
    EXPECT_EQ(1, tapsBeneath) << "the modal takes the tap";

    modal->setSwallowing(false);
    EXPECT_TRUE(engine::testing::tapWidget(beneath));
    EXPECT_EQ(2, tapsBeneath);
}

TEST_F(ModalLayerTest, RepliesArriveOnlyWhileShownAndNotClosing) {
    Modal* modal = show();
    ASSERT_NE(nullptr, modal);
    int replies = 0;
    auto reply = modal->whileShown([&replies](int amount) { replies += amount; });
    // Wrapped while the modal lives but called after its destruction, when modal itself is a
    // dangling pointer.
    auto late = modal->whileShown([&replies](int amount) { replies += amount; });

    reply(1);
    EXPECT_EQ(1, replies);
    EXPECT_TRUE(modal->acceptsReplies());

    modal->onHide();
    EXPECT_TRUE(modal->isClosing());
    EXPECT_FALSE(modal->acceptsReplies());
    reply(10);
    EXPECT_EQ(1, replies) << "a closing modal takes no reply";

    engine::testing::runFrames(120);
    EXPECT_EQ(nullptr, Modal::existingInstance());
    late(100);
    EXPECT_EQ(1, replies) << "a reply after the modal is gone calls nothing";
}

struct CloseCase {
    ModalLayer::Motion motion;
    // Expected state one frame after the close: still animating, or already gone.
    bool goneAtOnce;
};

class ModalCloseTest : public ModalLayerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ModalCloseTest, GoesAfterItsAnimationAndOnlyOnce) {
    Modal::motion = GetParam().motion;
    Modal* modal = show();
    ASSERT_NE(nullptr, modal);
    modal->onHide();
    // A second close changes nothing (an instant close has already destroyed it).
    if (Modal* still = Modal::existingInstance()) still->onHide();
    engine::testing::runFrames(1);
    EXPECT_EQ(GetParam().goneAtOnce, Modal::existingInstance() == nullptr);
    engine::testing::runFrames(120);
    EXPECT_EQ(nullptr, Modal::existingInstance());
    // Shown once and closed twice: the extra close must not push the counter below 0.
    EXPECT_EQ(0, id->showCounter);
}

INSTANTIATE_TEST_SUITE_P(Motions, ModalCloseTest,
                         ::testing::Values(CloseCase{ModalLayer::Motion::SCALE_OUT, false},
                                           CloseCase{ModalLayer::Motion::SLIDE_OUT, false},
                                           CloseCase{ModalLayer::Motion::INSTANT, true}));

}  // namespace
