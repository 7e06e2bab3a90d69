/*
 * Drives the director one frame at a time and checks what happens within a frame and in which
 * order: scene switches, actions, updates, timers, queued work and the release of pooled objects.
 * Probe scenes and nodes log their entering, leaving and destruction in a journal and clear a flag
 * when they die. The last tests cover stopping, the real-time loop and an application's start-up,
 * where control passes to run() until the director is ended.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/testing/EngineTest.h"

namespace engine_core_test {
namespace {

using engine::Director;
using engine::MainThreadQueue;
using engine::Node;

constexpr float kDt = 1.f / 60.f;

class FrameTest : public engine::testing::EngineTest {
protected:
    Director* director = Director::getInstance();
    Journal journal;
};

// The request is only stored, so code later in the same frame can still use the running scene. At
// the switch the old scene exits and is destroyed before the new one enters, so the two never run
// together.
TEST_F(FrameTest, SceneSwitchHappensAtTheStartOfTheNextFrameWithBothScenesAliveUntilThen) {
    bool firstAlive = false, secondAlive = false;
    runScene(SceneProbe::create("first", &journal, &firstAlive));
    Node* first = director->getRunningScene();
    auto* second = SceneProbe::create("second", &journal, &secondAlive);
    journal.clear();

    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(second->isRunning());

    // The rest of this frame: the pool lets go of `second`, the director keeps it.
    director->step(kDt);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_TRUE(secondAlive);
    EXPECT_FALSE(firstAlive);
    EXPECT_EQ(journal, (Journal{"first exit", "first destroyed", "second enter"}));
}

// Only the latest request is kept, and the earlier scene loses the director's reference without
// entering. Its destruction comes after "kept enter", when the pool gives up the last reference.
TEST_F(FrameTest, TheLastReplacementOfAFrameWinsAndTheEarlierOneNeverEnters) {
    runScene(SceneProbe::create("first", &journal));
    bool droppedAlive = false;
    auto* dropped = SceneProbe::create("dropped", &journal, &droppedAlive);
    auto* kept = SceneProbe::create("kept", &journal);
    journal.clear();

    director->replaceScene(dropped);
    director->replaceScene(kept);
    director->step(kDt);

    EXPECT_EQ(director->getRunningScene(), kept);
    EXPECT_FALSE(droppedAlive);
    // The dropped scene goes with the end-of-frame drain (the pool still held it).
    EXPECT_EQ(journal,
              (Journal{"first exit", "first destroyed", "kept enter", "dropped destroyed"}));
}

// The director must hold the scene across its own exit, or replacing it by itself would destroy
// it. The schedule survives as well and fires in the switching frame too, which gives two ticks in
// two steps.
TEST_F(FrameTest, ReplacingTheRunningSceneByItselfExitsAndEntersAgainKeepingItsSchedules) {
    bool alive = false;
    auto* scene = SceneProbe::create("menu", &journal, &alive);
    runScene(scene);
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, "tick");
    journal.clear();

    director->replaceScene(scene);
    director->step(kDt);

    EXPECT_TRUE(alive);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(journal, (Journal{"menu exit", "menu enter"}));
    director->step(kDt);
    EXPECT_EQ(ticks, 2);
}

TEST_F(FrameTest, AnUnclaimedAutoreleasedObjectIsReleasedAtTheEndOfTheFrame) {
    bool unclaimedAlive = false, claimedAlive = false;
    NodeProbe::create("unclaimed", &journal, &unclaimedAlive);
    auto* claimed = NodeProbe::create("claimed", &journal, &claimedAlive);
    // This makes two references, the pool's and this one. The drain leaves one, and the release
    // below destroys the node immediately, without waiting for a frame.
    claimed->retain();

    EXPECT_TRUE(unclaimedAlive);
    director->step(kDt);
    EXPECT_FALSE(unclaimedAlive);
    EXPECT_TRUE(claimedAlive);
    EXPECT_EQ(claimed->getReferenceCount(), 1u);
    claimed->release();
    EXPECT_FALSE(claimedAlive);
}

TEST_F(FrameTest, AFrameRunsSwitchThenActionsThenUpdatesThenTimersThenQueueThenPoolDrain) {
    // A plain struct on the stack that the scheduler calls by pointer, so it has to be unscheduled
    // before the test returns.
    struct Updater {
        Journal* journal;
        void update(float) {
            journal->push_back("update " +
                               std::to_string(Director::getInstance()->getTotalFrames()));
        }
    } updater{&journal};
    auto* scene = SceneProbe::create("scene", &journal);
    // The scene is started without stepping a frame, so the first step below is frame 1 and its
    // whole course lands in the journal.
    director->runWithScene(scene);
    director->getScheduler()->scheduleUpdate(&updater, 0, false);
    scene->schedule([this](float) { journal.push_back("timer"); }, "timer");
    MainThreadQueue::instance().post([this, scene] {
        journal.push_back("queue");
        // Started from the queue: its first update is in the next frame's action pass.
        scene->runAction(FrameStamp::create(10.f, &journal));
        NodeProbe::create("temporary", &journal);
    });

    director->step(kDt);
    director->step(kDt);
    director->getScheduler()->unscheduleUpdate(&updater);

    // The queue runs after the action pass, so the action started there first appears as "action
    // 2". The temporary node is destroyed after "queue", which places the drain at the end of the
    // frame.
    EXPECT_EQ(journal, (Journal{"scene enter", "update 1", "timer", "queue", "temporary destroyed",
                                "action 2", "update 2", "timer"}));
}

TEST_F(FrameTest, AStoppedDirectorRunsNoFramesUntilStartedAgain) {
    auto* scene = SceneProbe::create("scene", &journal);
    runScene(scene);
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, "tick");
    bool queued = false;
    // Work posted before the stop is held, not dropped: it must still be pending after the refused
    // step and run in the first frame after the restart.
    MainThreadQueue::instance().post([&queued] { queued = true; });
    const double timeBefore = director->getTotalTime();

    director->stopAnimation();
    director->step(kDt);
    EXPECT_FALSE(director->isAnimationRunning());
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(queued);
    // This one frame was stepped by runScene; the refused step adds neither a frame nor time.
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_EQ(director->getTotalTime(), timeBefore);

    director->startAnimation();
    director->step(kDt);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(queued);
}

TEST_F(FrameTest, TheClockIsTheSumOfTheFramesDt) {
    director->step(0.25f);
    director->step(0.5f);
    // 0.25 and 0.5 are exact in binary, so their sum can be compared exactly. Sixty frames of 1/60
    // s carry rounding error, so the later check needs a tolerance.
    EXPECT_DOUBLE_EQ(director->getTotalTime(), 0.75);
    EXPECT_EQ(director->getTotalFrames(), 2u);
    EXPECT_EQ(engine::testing::stepTime(1.0), 60);
    EXPECT_NEAR(director->getTotalTime(), 1.75, 1e-6);
}

// The end is requested from a timer inside the third frame. The loop must finish without starting
// a fourth, and stepping by hand afterwards has no effect either; the 1 ms interval only keeps the
// wait short.
TEST_F(FrameTest, EndStopsTheRealTimeLoopAndLaterFrames) {
    auto* scene = SceneProbe::create("scene", &journal);
    director->runWithScene(scene);
    director->setAnimationInterval(0.001);
    int frames = 0;
    scene->schedule(
        [this, &frames](float) {
            if (++frames == 3) director->end();
        },
        "ender");

    director->run();  // returns once end() is called

    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(frames, 3);
    director->step(kDt);
    EXPECT_EQ(frames, 3);
}

// Logs the start-up hooks and plays either outcome. A successful launch ends the director straight
// away, because run() would otherwise stay in its loop and block the test.
class ScriptedApplication : public engine::Application {
public:
    explicit ScriptedApplication(bool launches) : launches_(launches) {}

    void initGLContextAttrs() override { calls.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        if (launches_) Director::getInstance()->end();  // the loop returns at once
        return launches_;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    Journal calls;

private:
    bool launches_;
};

TEST_F(FrameTest, TheApplicationIsSharedAndRunsItsStartUpInOrder) {
    {
        // The inner scope destroys the first application, so the shared instance is seen to clear
        // itself before a second one is made.
        ScriptedApplication failing(false);
        EXPECT_EQ(engine::Application::getInstance(), &failing);
        // A launch that returns false gives exit code 1 and skips the loop; the director is not
        // ended on this path, so entering the loop would hang.
        EXPECT_EQ(failing.run(), 1);
        EXPECT_EQ(failing.calls, (Journal{"attrs", "launch"}));
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);

    ScriptedApplication launching(true);
    EXPECT_EQ(launching.run(), 0);
    EXPECT_TRUE(director->isEnded());
}

}  // namespace
}  // namespace engine_core_test
