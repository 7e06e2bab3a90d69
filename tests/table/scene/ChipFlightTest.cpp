/*
 * Holds ChipFlight, a single action, to the behaviour of the engine's own composed actions. One
 * test runs both on twin chips in the same scene and compares them after each director step. The
 * other removes chips during the flight and from inside the end callback. The scene has to be
 * running first, which the fixture's SetUp sees to, and time moves just when a test steps it.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "table/round/ChipFlight.h"

namespace table_test {
namespace {

using engine::Node;
using engine::Vec2;

constexpr float kSeconds = 0.3f;
constexpr float kRestScale = 0.75f;

// A chip's flight as a wait, a spawn of three eased moves and a call: the one action must move
// a chip exactly as these do, frame for frame, and end in the same frame.
engine::Action* composedFlight(float delay, const Vec2& target, float angle, int* ended) {
    // The sequence runs the wait, then the three moves side by side, then the callback, so the
    // count rises once the moves are done. Each argument list must end in nullptr. The counter is
    // held by pointer and has to outlive the action.
    return engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(
            engine::EaseQuadraticActionOut::create(engine::MoveTo::create(kSeconds, target)),
            engine::EaseQuadraticActionInOut::create(engine::ScaleTo::create(kSeconds, kRestScale)),
            engine::EaseQuadraticActionInOut::create(engine::RotateTo::create(kSeconds, angle)),
            nullptr),
        engine::CallFunc::create([ended] { ++*ended; }), nullptr);
}

class ChipFlightTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        // One step brings the scene up before any chip is added, so the frames a test counts are
        // all frames of its chips.
        engine::Director::getInstance()->step(1.f / 60.f);
    }

    // The chip is attached to the running scene before it is returned, so an action run on it
    // advances with the director's steps.
    Node* chipAt(const Vec2& at, float rotation, float scale) {
        Node* chip = Node::create();
        chip->setPosition(at);
        chip->setRotation(rotation);
        chip->setScale(scale);
        scene_->addChild(chip);
        return chip;
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(ChipFlightTest, MovesAsTheWaitAndTheEasedMovesItStandsFor) {
    struct Case {
        const char* name;
        float delay;
        float frame;
        float rotation;  // at the start
        float angle;     // at the end
        float scale;     // at the start
        bool movedBeforeFlight;  // the chip is put elsewhere during its wait
    };
    // Each row strains one rule. From 350 to 10 degrees the chip must turn 20 forward, not 340
    // back. A frame of 0.8 s outlasts the 0.25 s wait and the 0.3 s flight together, so one step
    // may have to cross both.
    const Case cases[] = {
        {"no wait", 0.f, 1.f / 60.f, 0.f, 90.f, 1.f, false},
        {"a wait", 0.5f, 1.f / 60.f, 30.f, 0.f, 0.f, false},
        {"the short way round", 0.2f, 1.f / 60.f, 350.f, 10.f, 1.f, false},
        {"uneven frames", 1.5f, 0.07f, -200.f, 90.f, 0.5f, false},
        {"a frame longer than the flight", 0.25f, 0.8f, 0.f, 45.f, 1.f, false},
        {"the start is read on setting off", 0.5f, 1.f / 60.f, 0.f, 90.f, 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 from(10, 20);
        const Vec2 to(300, -40);
        Node* expected = chipAt(from, c.rotation, c.scale);
        Node* actual = chipAt(from, c.rotation, c.scale);
        int expectedEnds = 0;
        int actualEnds = 0;
        expected->runAction(composedFlight(c.delay, to, c.angle, &expectedEnds));
        actual->runAction(
            ChipFlight::create(c.delay, kSeconds, to, kRestScale, c.angle, [&actualEnds] { ++actualEnds; }));
        // Stops when both flights have ended. The cap of 200 frames keeps a flight that does not
        // end from hanging the test, and at 60 frames a second it leaves over 3 s for a longest
        // wait and flight of 0.8 s.
        for (int frame = 0; frame < 200 && (expectedEnds == 0 || actualEnds == 0); ++frame) {
            // Frame 3 falls well within the 0.5 s wait, so both chips must set off from (-50, 60).
            // An action that stored its start when it was created would fly from (10, 20).
            if (c.movedBeforeFlight && frame == 3) {
                expected->setPosition(Vec2(-50, 60));
                actual->setPosition(Vec2(-50, 60));
            }
            engine::Director::getInstance()->step(c.frame);
            // Fatal, because once the ends fall in different frames the comparisons below mean
            // little.
            ASSERT_EQ(actualEnds, expectedEnds) << "frame " << frame;
            EXPECT_NEAR(actual->getPositionX(), expected->getPositionX(), 1e-3) << "frame " << frame;
            EXPECT_NEAR(actual->getPositionY(), expected->getPositionY(), 1e-3) << "frame " << frame;
            EXPECT_NEAR(actual->getScaleX(), expected->getScaleX(), 1e-5) << "frame " << frame;
            EXPECT_NEAR(actual->getScaleY(), expected->getScaleY(), 1e-5) << "frame " << frame;
            EXPECT_NEAR(actual->getRotation(), expected->getRotation(), 1e-3) << "frame " << frame;
        }
        // Also shows that the loop ended by landing and not by reaching its cap.
        EXPECT_EQ(actualEnds, 1);
        // Exact, unlike the checks along the way: the chip must rest on the target with no
        // rounding left over.
        EXPECT_EQ(actual->getPosition(), to);
        EXPECT_EQ(actual->getNumberOfRunningActions(), 0u);
        engine::Director::getInstance()->step(1.f / 60.f);
        EXPECT_EQ(actualEnds, 1) << "the end runs once";
        expected->removeFromParent();
        actual->removeFromParent();
    }
}

TEST_F(ChipFlightTest, AChipRemovedByItsEndOrBeforeItLandsIsLeftAlone) {
    Node* removedAtTheEnd = chipAt(Vec2::ZERO, 0, 1);
    Node* removedInFlight = chipAt(Vec2::ZERO, 0, 1);
    int ends = 0;
    // The callback removes the very chip whose action is running it, so the action must not need
    // the chip once the callback returns.
    removedAtTheEnd->runAction(ChipFlight::create(0.1f, kSeconds, Vec2(50, 50), kRestScale, 0,
                                                  [removedAtTheEnd, &ends] {
                                                      ++ends;
                                                      removedAtTheEnd->removeFromParentAndCleanup(true);
                                                  }));
    removedInFlight->runAction(
        ChipFlight::create(0.1f, kSeconds, Vec2(50, 50), kRestScale, 0, [&ends] { ends += 10; }));
    // 0.2 s is past the 0.1 s wait and short of landing at 0.4 s, so the second chip is removed in
    // mid-flight.
    engine::testing::stepTime(0.2);
    removedInFlight->removeFromParentAndCleanup(true);
    engine::testing::stepTime(1.0);
    // The callbacks add different amounts to tell them apart: 1 means just the landed chip's ran,
    // 11 would mean both did.
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace table_test
