/*
 * Drives the frame scheduler by registering callbacks and then advancing virtual time, either with
 * a single Director step or with stepTime over several frames, and checks which callbacks ran and
 * how often. The scheduler comes from the Director singleton, so a callback registered in a test
 * runs when that Director steps. Callbacks report through counters or a shared journal that live
 * in the test or its fixture. A timer is found again by its key and target together, while a
 * per-frame update is found by its target alone. Several tests change the schedule from inside a
 * running callback, where the order of entries within the pass decides the result.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Probes.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/testing/EngineTest.h"

namespace engine_core_test {
namespace {

using engine::Director;
using engine::Scheduler;
using engine::testing::stepTime;

constexpr float kDt = 1.f / 60.f;

// Serves as an update target that appends its name to the journal, so the journal's contents show
// the order of the calls. It holds only a pointer, so the journal must outlive it.
struct Recorder {
    std::string name;
    Journal* journal;
    void update(float) { journal->push_back(name); }
};

class SchedulerTest : public engine::testing::EngineTest {
protected:
    // The base fixture is constructed before this initializer runs, so the Director is first asked
    // for its scheduler after the EngineTest constructor has finished.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    Journal journal;
    int target = 0;  // any address names a target
};

// The scheduling order is deliberately mixed: the system entry is added last and must still run
// first, while 0a and 0b share priority 0 and can be told apart only by which was scheduled
// earlier.
TEST_F(SchedulerTest, UpdatesRunByPriorityWithTheSystemPriorityFirstAndTiesInSchedulingOrder) {
    Recorder late{"5", &journal}, early{"-3", &journal}, zeroA{"0a", &journal},
        zeroB{"0b", &journal}, system{"system", &journal};
    scheduler->scheduleUpdate(&late, 5, false);
    scheduler->scheduleUpdate(&zeroA, 0, false);
    scheduler->scheduleUpdate(&early, -3, false);
    scheduler->scheduleUpdate(&zeroB, 0, false);
    scheduler->scheduleUpdate(&system, Scheduler::PRIORITY_SYSTEM, false);

    Director::getInstance()->step(kDt);

    EXPECT_EQ(journal, (Journal{"system", "-3", "0a", "0b", "5"}));
    // The recorders are locals of this test, so they have to leave the scheduler before the scope
    // ends; a later step would otherwise call update on dead objects.
    for (Recorder* r : {&late, &early, &zeroA, &zeroB, &system}) scheduler->unscheduleUpdate(r);
}

TEST_F(SchedulerTest, SchedulingTheSameTargetTwiceAtOnePriorityKeepsOneSchedule) {
    Recorder recorder{"r", &journal};
    scheduler->scheduleUpdate(&recorder, 0, false);
    scheduler->scheduleUpdate(&recorder, 0, false);
    Director::getInstance()->step(kDt);
    // Two separate registrations would have written two names in this one frame.
    EXPECT_EQ(journal.size(), 1u);

    // At another priority the one update moves.
    scheduler->scheduleUpdate(&recorder, 7, false);
    Director::getInstance()->step(kDt);
    // One name from the first frame and one from this frame make 2; if the old priority 0 entry
    // had stayed beside the new one at 7, the journal would hold 3.
    EXPECT_EQ(journal.size(), 2u);
    scheduler->unscheduleUpdate(&recorder);
    EXPECT_FALSE(scheduler->isUpdateScheduled(&recorder));
}

// Holds one row of the timer table. The repeat field counts the runs after the first, so 2 gives
// three runs, and a non-zero delay takes the place of the first interval: delay 0.25 with interval
// 1 fires at 0.25, 1.25 and 2.25 s.
struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    double seconds;  // virtual time stepped
    float frameDt;   // frame length used
    int expectedFires;
};

class TimerFiring : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFiring, FiresByTheElapsedTimeOnTheVirtualClock) {
    const TimerCase& c = GetParam();
    int fires = 0;
    scheduler->schedule([&fires](float) { ++fires; }, &target, c.interval, c.repeat, c.delay, false,
                        "timer");
    // The frame length matters as well as the total time. A single 1.6 s frame has to catch up on
    // the runs due at 0.5, 1.0 and 1.5 s, which gives 3 calls within one step.
    stepTime(c.seconds, c.frameDt);
    EXPECT_EQ(fires, c.expectedFires) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFiring,
    ::testing::Values(
        TimerCase{"half a second, just short", 0.5f, Scheduler::REPEAT_FOREVER, 0.f, 0.49, kDt, 0},
        TimerCase{"half a second, reached", 0.5f, Scheduler::REPEAT_FOREVER, 0.f, 0.5, kDt, 1},
        TimerCase{"half a second for 2.1 s", 0.5f, Scheduler::REPEAT_FOREVER, 0.f, 2.1, kDt, 4},
        TimerCase{"one long step fires several times", 0.5f, Scheduler::REPEAT_FOREVER, 0.f, 1.6,
                  1.6f, 3},
        TimerCase{"repeat 2 means three runs", 0.1f, 2, 0.f, 5.0, kDt, 3},
        TimerCase{"delay, then the interval", 1.f, Scheduler::REPEAT_FOREVER, 0.25f, 2.25, kDt, 3},
        TimerCase{"once after a delay", 0.f, 0, 0.3f, 2.0, kDt, 1},
        TimerCase{"once, not yet", 0.f, 0, 0.3f, 0.28, kDt, 0},
        TimerCase{"every frame", 0.f, Scheduler::REPEAT_FOREVER, 0.f, 0.5, kDt, 30}),
    [](const ::testing::TestParamInfo<TimerCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so the
        // descriptive text with its spaces and commas is printed on failure and the index names
        // the case.
        return "Case" + std::to_string(info.index);
    });

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAndIsThenGone) {
    int fires = 0;
    scheduler->scheduleOnce([&fires](float) { ++fires; }, &target, 0.5f, "once");
    EXPECT_TRUE(scheduler->isScheduled("once", &target));
    stepTime(0.5);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(scheduler->isScheduled("once", &target));
}

// Both timers use the same key and target, so the second call takes over the entry before any time
// has passed. The first callback therefore stays at 0, and the second runs at 0.1, 0.2 and 0.3 s.
TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimer) {
    int first = 0, second = 0;
    scheduler->schedule([&first](float) { ++first; }, &target, 0.1f, false, "key");
    scheduler->schedule([&second](float) { ++second; }, &target, 0.1f, false, "key");
    stepTime(0.3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, UnschedulingEverythingFromInsideItsOwnCallbackIsSafe) {
    int own = 0, other = 0, otherTarget = 0;
    scheduler->scheduleUpdateCallback([&own](float) { ++own; }, &target, 0, false);
    scheduler->schedule(
        [this, &own](float) {
            ++own;
            // This removes the target's update, the entry now running and the one still waiting in
            // the same pass, so the scheduler has to cope with its lists changing while it walks
            // them.
            scheduler->unscheduleAllForTarget(&target);
        },
        &target, 0.f, false, "self");
    scheduler->schedule([&own](float) { ++own; }, &target, 0.f, false, "after");
    // A different address makes this a different target. Its 3 runs in 3 frames show that the
    // removal neither cut the pass short nor touched other targets.
    scheduler->schedule([&other](float) { ++other; }, &otherTarget, 0.f, false, "other");

    stepTime(3 * kDt);

    // The first frame ran the update and "self"; "after" was unscheduled
    // before its turn.
    EXPECT_EQ(own, 2);
    EXPECT_EQ(other, 3);
    EXPECT_FALSE(scheduler->isScheduled("self", &target));
    EXPECT_FALSE(scheduler->isUpdateScheduled(&target));
}

TEST_F(SchedulerTest, ANodeMayDestroyItselfFromInsideItsOwnSchedule) {
    auto* scene = SceneProbe::create("scene", &journal);
    runScene(scene);
    bool alive = false;
    auto* node = NodeProbe::create("node", &journal, &alive);
    scene->addChild(node);
    int ticks = 0;
    node->schedule(
        [node, &ticks](float) {
            ++ticks;
            // The node may be gone once this call returns, so the counter is raised first and
            // nothing after it uses the captured pointer.
            node->removeFromParent();  // the parent held the last reference
        },
        "remover");
    // Due in the same frame as the remover. If it still ran after the node had gone, ticks would
    // go beyond 1.
    node->schedule([&ticks](float) { ++ticks; }, "second");

    stepTime(3 * kDt);

    EXPECT_FALSE(alive);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, WorkScheduledDuringAPassFirstRunsInTheNextFrame) {
    int later = 0;
    // The starter is due after one frame, so it runs inside the first step. The timer it adds has
    // interval 0 and would be due at once, yet it must wait for the second step.
    scheduler->scheduleOnce(
        [this, &later](float) {
            scheduler->schedule([&later](float) { ++later; }, &target, 0.f, false, "later");
        },
        &target, kDt, "starter");
    Director::getInstance()->step(kDt);
    EXPECT_EQ(later, 0);
    Director::getInstance()->step(kDt);
    EXPECT_EQ(later, 1);
}

// Time spent paused does not count towards the interval: 0.25 s before the pause and 0.25 s after
// it make up the 0.5 s, and the 1.0 s between them adds nothing.
TEST_F(SchedulerTest, PausedTargetsWaitAndResumeWhereTheyWere) {
    int fires = 0;
    scheduler->schedule([&fires](float) { ++fires; }, &target, 0.5f, false, "timer");
    stepTime(0.25);
    scheduler->pauseTarget(&target);
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    stepTime(1.0);
    EXPECT_EQ(fires, 0);
    scheduler->resumeTarget(&target);
    stepTime(0.25);
    EXPECT_EQ(fires, 1);
}

// The scheduler walks its lists only for targets that have entries: a target keeps its due
// however its entries came and went, one unscheduled while another stays, one scheduled and
// unscheduled again inside a pass, one scheduled inside a pass and run after it.
TEST_F(SchedulerTest, ATargetsEntriesArePausedAndUnscheduledHoweverTheyCameAndWent) {
    int stays = 0, added = 0, dropped = 0;
    scheduler->schedule([&stays](float) { ++stays; }, &target, 0.f, false, "stays");
    scheduler->schedule([](float) {}, &target, 0.f, false, "gone");
    scheduler->unschedule("gone", &target);
    scheduler->scheduleOnce(
        [this, &added, &dropped](float) {
            // This entry is added and removed within one pass, so its counter must stay 0 to the
            // end of the test, while the next one stays registered and first runs in a later
            // frame.
            scheduler->schedule([&dropped](float) { ++dropped; }, &target, 0.f, false, "dropped");
            scheduler->unschedule("dropped", &target);
            scheduler->schedule([&added](float) { ++added; }, &target, 0.f, false, "added");
        },
        &target, kDt, "starter");
    Director::getInstance()->step(kDt);
    EXPECT_EQ(stays, 1);

    // The pause must also reach the entry added during the last pass, which has not run yet; both
    // counters stand still for three frames and then each rise by one after the resume.
    scheduler->pauseTarget(&target);
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    stepTime(3 * kDt);
    EXPECT_EQ(stays, 1);
    EXPECT_EQ(added, 0);
    scheduler->resumeTarget(&target);
    Director::getInstance()->step(kDt);
    EXPECT_EQ(stays, 2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(dropped, 0);

    scheduler->unscheduleAllForTarget(&target);
    stepTime(3 * kDt);
    EXPECT_EQ(stays, 2);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(scheduler->isTargetPaused(&target));
    EXPECT_FALSE(scheduler->isScheduled("stays", &target));

    // The target has no entries left at this point, so passing true for the paused argument is
    // what makes it report as paused again. The callback raises the same counter, which goes from
    // 2 to 3 after the resume.
    scheduler->schedule([&stays](float) { ++stays; }, &target, 0.f, true, "again");
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    scheduler->resumeTarget(&target);
    Director::getInstance()->step(kDt);
    EXPECT_EQ(stays, 3);
}

TEST_F(SchedulerTest, PerformFunctionInMainThreadRunsInTheFrameAfterThePass) {
    bool ran = false;
    scheduler->performFunctionInMainThread([&ran] { ran = true; });
    // The function is only queued here. A count of exactly 1 also relies on the queue being empty
    // when the test starts.
    EXPECT_EQ(engine::MainThreadQueue::instance().pending(), 1u);
    Director::getInstance()->step(kDt);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine_core_test
