/*
 * Runs engine actions on a node in a running scene and checks the node's state after exact amounts
 * of stepped time. The fixture builds the scene and the node; a test attaches actions, advances
 * the director by single frames or through stepTime, then reads position, scale, opacity or
 * callback counters. No real clock is involved, so the expected values follow from the action's
 * duration and the time stepped. Several tests also depend on reference counts and on the pool
 * drain at the end of a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Probes.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/testing/EngineTest.h"

namespace engine_core_test {
namespace {

using namespace engine;  // the action vocabulary reads best unqualified
using engine::testing::stepTime;

// One frame at 60 frames per second. It has no exact float value, so sums of it can miss a round
// duration by a rounding error.
constexpr float kDt = 1.f / 60.f;

class ActionTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // Neither pointer is retained by the fixture: the node lives as a child of the scene, and the
    // scene as the running one. A test that replaces the scene must not use them afterwards.
    Scene* scene = nullptr;
    Node* node = nullptr;
    Journal journal;
};

// Half way, each value is its start plus half the change: x is 10 + 50 = 60, y is 20 - 10 = 10,
// opacity is 255 - 100 = 155. Red also reaches 155, because an untinted node starts at 255.
TEST_F(ActionTest, IntervalActionsInterpolateFromTheStateAtTheirStart) {
    node->setPosition(10.f, 20.f);
    node->setOpacity(255);
    node->runAction(MoveBy::create(1.f, Vec2(100.f, -20.f)));
    node->runAction(ScaleTo::create(1.f, 3.f));
    node->runAction(FadeTo::create(1.f, 55));
    node->runAction(RotateBy::create(1.f, 90.f));
    node->runAction(TintTo::create(1.f, 55, 255, 155));

    stepTime(0.5);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10.f, 1e-3);
    EXPECT_NEAR(node->getScale(), 2.f, 1e-4);
    EXPECT_NEAR(node->getOpacity(), 155, 1);
    EXPECT_NEAR(node->getRotation(), 45.f, 1e-3);
    EXPECT_NEAR(node->getColor().r, 155, 1);

    stepTime(0.5);
    // The final frame must land on the target itself, without interpolation residue, hence exact
    // comparisons here where the half-way checks allow a tolerance.
    EXPECT_EQ(node->getPosition(), Vec2(110.f, 0.f));
    EXPECT_EQ(node->getScale(), 3.f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getColor(), Color3B(55, 255, 155));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Three float frames may add up to slightly less than 0.05f. The delay has to tolerate that error,
// or the callback would slip into a fourth frame.
TEST_F(ActionTest, AnActionEndsInTheFrameItsDurationIsReachedDespiteFloatFrames) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.05f),
                                     CallFunc::create([&calls] { ++calls; }), nullptr));
    Director::getInstance()->step(kDt);
    Director::getInstance()->step(kDt);
    EXPECT_EQ(calls, 0);
    Director::getInstance()->step(kDt);  // three frames of 1/60 s make 0.05 s
    EXPECT_EQ(calls, 1);
}

// One 0.4 s frame covers the whole 0.3 s move, the instant callback and 0.1 s of the 0.5 s move,
// so y is 50 * 0.1 / 0.5 = 10. Dropping the leftover would leave y at 0.
TEST_F(ActionTest, ASequenceRunsInOrderAndHandsLeftoverTimeToTheNextAction) {
    node->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(30.f, 0.f)),
                                     CallFunc::create([this] { journal.push_back("middle"); }),
                                     MoveBy::create(0.5f, Vec2(0.f, 50.f)), nullptr));
    Director::getInstance()->step(0.4f);  // 0.1 s into the second move
    EXPECT_EQ(journal, Journal{"middle"});
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10.f, 1e-3);
    Director::getInstance()->step(0.4f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The totals 0.05, 0.25 and 0.5 s must give 1, 5 and 10 calls. Losing a fraction of a frame at
// each hand-over would add up over the twenty steps and make the later counts fall short.
TEST_F(ActionTest, TenDelayedCallsFireEveryFiftyMilliseconds) {
    std::vector<FiniteTimeAction*> steps;
    int calls = 0;
    for (int i = 0; i < 10; ++i) {
        steps.push_back(DelayTime::create(0.05f));
        steps.push_back(CallFunc::create([&calls] { ++calls; }));
    }
    node->runAction(Sequence::create(steps));
    stepTime(0.05);
    EXPECT_EQ(calls, 1);
    stepTime(0.2);
    EXPECT_EQ(calls, 5);
    stepTime(0.25);
    EXPECT_EQ(calls, 10);
}

// The move is over at 0.5 s while the scale is only half way from 1 to 2. The callback after the
// spawn therefore has to wait for the full second.
TEST_F(ActionTest, ASpawnRunsTogetherAndLastsAsLongAsItsLongestAction) {
    int done = 0;
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.5f, Vec2(50.f, 0.f)), ScaleTo::create(1.f, 2.f), nullptr),
        CallFunc::create([&done] { ++done; }), nullptr));
    stepTime(0.5);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-4);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
    EXPECT_EQ(done, 0);
    stepTime(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(node->getScale(), 2.f);
}

TEST_F(ActionTest, RepeatRunsItsCountAndRepeatForeverRunsSeveralTimesInALongFrame) {
    int repeated = 0, forever = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f),
                                        CallFunc::create([&repeated] { ++repeated; }), nullptr),
                       3));
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([&forever] { ++forever; }), nullptr)));

    // A single frame of 0.35 s holds three whole rounds of 0.1 s. The counted repeat is then
    // finished, and the endless one carries 0.05 s into its fourth round.
    Director::getInstance()->step(0.35f);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepTime(1.0);
    EXPECT_EQ(repeated, 3);
    // The total is now 1.35 s, so thirteen rounds are complete; without the carried 0.05 s the
    // count would depend on how the frames were cut.
    EXPECT_EQ(forever, 13);
}

TEST_F(ActionTest, ANodeMayRemoveItselfFromInsideItsOwnActionAndIsDestroyedAfterTheStep) {
    bool alive = false;
    // The probe reports its lifetime through the flag, which lets the test ask about the node
    // after its pointer has gone stale.
    auto* probe = NodeProbe::create("probe", &journal, &alive);
    scene->addChild(probe);
    bool afterRan = false;
    probe->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFuncN::create([](Node* self) { self->removeFromParent(); }),
        CallFunc::create([&afterRan] { afterRan = true; }), nullptr));
    // From here the scene holds the only lasting reference, so removeFromParent inside the action
    // is enough to destroy the probe.
    Director::getInstance()->step(kDt);  // the pool lets go of its reference

    stepTime(0.1);

    EXPECT_FALSE(alive);
    EXPECT_FALSE(afterRan);  // the cleanup stopped the rest of the sequence
}

// Removing the parent takes down the child whose sequence is executing at that moment, with a move
// still pending. The action pass must survive this and go on to the other targets.
TEST_F(ActionTest, AnActionMayDestroyTheParentOfItsNode) {
    bool parentAlive = false, childAlive = false;
    auto* parent = NodeProbe::create("parent", &journal, &parentAlive);
    auto* child = NodeProbe::create("child", &journal, &childAlive);
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([parent] { parent->removeFromParent(); }),
                                      MoveBy::create(1.f, Vec2(10.f, 0.f)), nullptr));
    int siblingTicks = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(kDt), CallFunc::create([&siblingTicks] { ++siblingTicks; }), nullptr)));

    stepTime(0.2);

    EXPECT_FALSE(parentAlive);
    EXPECT_FALSE(childAlive);
    // 0.2 s is twelve frames with one tick each; the bound of eleven leaves room for one tick lost
    // to rounding at the end.
    EXPECT_GE(siblingTicks, 11);  // other targets kept running
}

// Ten rounds would fit into the second. The stop comes from inside the second one, so the loop
// must notice it and not start a third round, even though it is itself the caller of the callback.
TEST_F(ActionTest, StoppingAnActionFromItsOwnCallbackIsSafe) {
    int calls = 0;
    Action* loop = RepeatForever::create(Sequence::create(DelayTime::create(0.1f),
                                                          CallFuncN::create([&calls](Node* self) {
                                                              if (++calls == 2)
                                                                  self->stopAllActions();
                                                          }),
                                                          nullptr));
    node->runAction(loop);
    stepTime(1.0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A paused target keeps its progress: 0.25 s gives x = 25, the paused 0.5 s adds nothing, and the
// next 0.25 s continues to 50 without a jump.
TEST_F(ActionTest, ActionsOfAPausedTargetDoNotAdvance) {
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    stepTime(0.25);
    node->pause();
    stepTime(0.5);
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3);
    node->resume();
    stepTime(0.25);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3);
}

// The move is stopped before its first frame, so x has to stay 0 while the untagged scale action
// keeps running.
TEST_F(ActionTest, TaggedActionsCanBeFoundAndStopped) {
    Action* move = MoveBy::create(1.f, Vec2(100.f, 0.f));
    move->setTag(7);
    node->runAction(move);
    node->runAction(ScaleTo::create(1.f, 2.f));
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepTime(0.5);
    EXPECT_EQ(node->getPositionX(), 0.f);
}

// A target's actions taken off at once are stopped and let go however many it ran.
TEST_F(ActionTest, EveryActionOfATargetIsStoppedWhenAllAreTakenOff) {
    // Even indexes get tag 3 and odd ones tag 4, so stopping tag 3 leaves count / 2 actions: none
    // of 1, two of 4 or 5, four of 9.
    for (size_t count : {1u, 4u, 5u, 9u}) {
        SCOPED_TRACE(count);
        std::vector<engine::RefPtr<Action>> actions;
        std::vector<unsigned int> held;
        for (size_t i = 0; i < count; ++i) {
            actions.emplace_back(MoveBy::create(1.f, Vec2(1.f, 0.f)));
            actions.back()->setTag(i % 2 == 0 ? 3 : 4);
            // The count is noted before the action runs and compared before the next frame is
            // stepped. A frame in between would drain the pool and change the count for a reason
            // unrelated to the manager.
            held.push_back(actions.back()->getReferenceCount());
            node->runAction(actions.back().get());
        }
        node->stopAllActionsByTag(3);
        EXPECT_EQ(node->getNumberOfRunningActions(), count / 2);
        node->stopAllActions();
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(actions[i]->getTarget(), nullptr);
            EXPECT_EQ(actions[i]->getReferenceCount(), held[i]) << "the manager let go";
        }
        stepTime(0.5);
        EXPECT_EQ(node->getPositionX(), 0.f);
    }
}

TEST_F(ActionTest, ReversesUndoTheByActionsAndTheToActionsHaveNone) {
    FiniteTimeAction* there =
        Sequence::create(MoveBy::create(0.5f, Vec2(40.f, 0.f)), RotateBy::create(0.5f, 30.f),
                         ScaleBy::create(0.5f, 2.f), nullptr);
    // The reverse plays the inverse steps in the opposite order: scale, rotation, then move. Each
    // half lasts 1.5 s, and the node must be back at its starting state after the second.
    node->runAction(Sequence::create(there, there->reverse(), nullptr));
    stepTime(1.5);
    EXPECT_NEAR(node->getPositionX(), 40.f, 1e-3);
    EXPECT_NEAR(node->getScale(), 2.f, 1e-4);
    stepTime(1.5);
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-3);
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-3);
    EXPECT_NEAR(node->getScale(), 1.f, 1e-4);

    // A "to" action knows only its destination, not where it will start, so there is nothing to
    // build a reverse from and callers must expect null.
    EXPECT_EQ(MoveTo::create(1.f, Vec2::ZERO)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1.f)->reverse()), nullptr);
}

// From 350 to 10 the short way is 20 degrees up through 360, so half way the angle is a multiple
// of 360; the long way would be at 180 there. Taking fmod keeps the check independent of whether
// the engine wraps its angles.
TEST_F(ActionTest, RotateToTurnsTheShortWayRound) {
    node->setRotation(350.f);
    node->runAction(RotateTo::create(1.f, 10.f));
    stepTime(0.5);
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.f), 0.f, 1e-3);
    stepTime(0.5);
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.f), 10.f, 1e-3);
}

// Four frames of 0.25 s give four reports. The first comes after the first frame, so the start
// value 100 itself is not reported; quarters are exact in binary, which permits the exact
// comparison.
TEST_F(ActionTest, ActionFloatReportsEveryValueFromStartToEnd) {
    std::vector<float> values;
    node->runAction(
        ActionFloat::create(1.f, 100.f, 200.f, [&values](float v) { values.push_back(v); }));
    stepTime(1.0, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{125.f, 150.f, 175.f, 200.f}));
}

// Two blinks in one second make slices of 0.5 s, hidden in the first half and shown in the second.
// The samples fall at 0.125, 0.375, 0.625 and 1.0 s: hidden, shown, hidden, then restored.
TEST_F(ActionTest, BlinkTogglesVisibilityAndRestoresIt) {
    node->runAction(Blink::create(1.f, 2));
    stepTime(0.125, 0.125f);
    EXPECT_FALSE(node->isVisible());
    stepTime(0.25, 0.25f);
    EXPECT_TRUE(node->isVisible());
    stepTime(0.25, 0.25f);
    EXPECT_FALSE(node->isVisible());
    stepTime(0.375, 0.375f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ASubclassOverridingExecuteRunsOnceAsAnInstant) {
    struct Mark : ActionInstant {
        int* count;
        explicit Mark(int* c) : count(c) {}
        void execute() override { ++*count; }
        Mark* clone() const override {
            // The copy is on the heap and owned by the pool until something retains it. The Mark
            // objects below are temporaries that die with their statement, so only such a copy can
            // be handed to runAction or a sequence.
            auto* copy = new Mark(count);
            copy->autorelease();
            return copy;
        }
    };
    int count = 0;
    node->runAction(Mark(&count).clone());
    node->runAction(Sequence::create(DelayTime::create(0.1f), Mark(&count).clone(), nullptr));
    stepTime(0.5);
    EXPECT_EQ(count, 2);
}

// An action stores a single target and its own progress, so it cannot serve two nodes. The second
// runAction must leave both the new node and the existing run unchanged.
TEST_F(ActionTest, AnActionAlreadyRunningIsNotRunASecondTime) {
    Action* move = MoveBy::create(1.f, Vec2(100.f, 0.f));
    node->runAction(move);
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), node);
}

}  // namespace
}  // namespace engine_core_test
