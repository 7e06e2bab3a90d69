/*
 * Runs the coin-flying effect on a layer of a live scene and checks it against a fixed timetable
 * by stepping the engine's clock. Each test starts the effect, steps time, then counts the coins
 * in the effect's batch node and looks at what the done action recorded. The fixture holds the
 * shared record: the start time, the times the done action ran, the coins left at that moment and
 * a token whose reference count shows whether the action is still held. Tests that start several
 * effects in turn must reset the times first, since the records add up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteBatchNode.h"
#include "engine/ui/SpriteFrameCache.h"
#include "framework/effects/FlyMoneyComponent.h"

namespace popups_test {
namespace {

using engine::Vec2;
using engine::testing::stepTime;

const Vec2 kFrom(120.f, 300.f);
const Vec2 kTo(500.f, 900.f);

class FlyMoneyComponentTest : public PopupFixture {
protected:
    // The base set-up must come first, because it makes the scene that the layer is added to. The
    // start time is read last, so the recorded times count from the end of the set-up.
    void SetUp() override {
        PopupFixture::SetUp();
        screen = engine::Layer::create();
        scene->addChild(screen);
        start = now();
    }

    static double now() { return engine::Director::getInstance()->getTotalTime(); }

    // The claim screens' order: create, start, then add above the screen's content.
    FlyMoneyComponent* fly(const Vec2& from, const Vec2& to, engine::CallFunc* done) {
        FlyMoneyComponent* effect = FlyMoneyComponent::create();
        EXPECT_NE(effect, nullptr);
        effect->SetComponentInfo(from, to, done);
        screen->addChild(effect, 99);
        return effect;
    }
    // A done action that notes when it ran and how many coins were still about. The token's
    // count tells whether anything still holds the action.
    engine::CallFunc* doneAction(FlyMoneyComponent** effect) {
        // The lambda keeps this copy, so the count stays above 1 for as long as the action lives.
        // It falls back to 1, the fixture's own reference, once the action is destroyed.
        std::shared_ptr<int> held = token;
        // The effect is captured as a pointer to the caller's variable and followed only when the
        // action runs. The action has to be built before the effect it is handed to is known, so
        // the variable must outlive the run.
        return engine::CallFunc::create([this, effect, held] {
            doneAt.push_back(now() - start);
            coinsLeftAtDone = static_cast<int>(batchOf(*effect)->getChildrenCount());
        });
    }
    static engine::SpriteBatchNode* batchOf(FlyMoneyComponent* effect) {
        // The batch is taken to be the effect's first child. The result is null if that child is
        // of another type, and the effect must have at least one child.
        return dynamic_cast<engine::SpriteBatchNode*>(effect->getChildren().at(0));
    }
    // The name under which the frame cache holds the coin's frame ("" for none).
    static std::string frameOf(engine::Node* coin) {
        auto* sprite = dynamic_cast<engine::Sprite*>(coin);
        if (!sprite || !sprite->getSpriteFrame()) return "";
        // Frames are matched by pointer against the cache, as a sprite does not give its frame's
        // name here. Just these two names are tried, so a coin with a different picture gives
        // "another frame".
        for (const char* name : {"res/Global/Money/xu_10.png", "res/Global/Money/xu_100.png"}) {
            if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) ==
                sprite->getSpriteFrame()) {
                return name;
            }
        }
        return "another frame";
    }
    bool doneActionReleased() const { return token.use_count() == 1; }

    engine::Layer* screen = nullptr;
    double start = 0;
    std::vector<double> doneAt;
    int coinsLeftAtDone = -1;
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

// Coin k appears at 0.05 * k and goes 1.1 s later: the first lives from 0.05 to 1.15, the tenth
// from 0.50 to 1.60. That gives 5 coins at 0.26, all ten from 0.51 to 1.14, and only the tenth at
// 1.56.
TEST_F(FlyMoneyComponentTest, TenCoinsFlyThenTheDoneActionRunsOnce) {
    FlyMoneyComponent* effect = nullptr;
    // The variable is declared before this call because its address goes into the action while it
    // is still null. It is filled in long before the action runs.
    effect = fly(kFrom, kTo, doneAction(&effect));
    engine::SpriteBatchNode* batch = batchOf(effect);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTextureFile(), "res/Global/Money/Money.png");

    // One coin every 0.05 s, each living 1.1 s.
    struct Sample {
        double at;
        size_t coins;
    };
    for (const Sample& s : {Sample{0.04, 0}, Sample{0.06, 1}, Sample{0.26, 5}, Sample{0.51, 10},
                            Sample{1.14, 10}, Sample{1.16, 9}, Sample{1.56, 1}}) {
        // The samples are absolute times, so the step is what remains from the time already
        // passed, such as 0.20 s from 0.06 to 0.26. Rounding to frames therefore does not add up
        // from sample to sample.
        stepTime(s.at - (now() - start));
        EXPECT_EQ(batch->getChildrenCount(), s.coins) << "at " << s.at;
    }
    for (engine::Node* coin : batch->getChildren()) {
        EXPECT_EQ(frameOf(coin), "res/Global/Money/xu_100.png");
    }
    EXPECT_TRUE(doneAt.empty());

    // This goes to about 2.56 s, well past the end at 1.6 s, so a second run of the action would
    // show up in the count.
    stepTime(1.0);
    ASSERT_EQ(doneAt.size(), 1u);
    // Two frames of slack are about 0.033 s, which allows for the end falling between frames.
    EXPECT_NEAR(doneAt[0], 1.6, 2 * kFrame);
    EXPECT_EQ(coinsLeftAtDone, 0);
    EXPECT_TRUE(doneActionReleased());
    EXPECT_EQ(effect->getParent(), screen) << "the empty layer stays in the screen";
}

// Follows one coin through its 1.1 s: 0.3 s growing at the start point, 0.5 s flying at full size,
// 0.3 s shrinking at the target. The checks sit on the borders between these stages, at 0.05,
// 0.35, 0.85 and 1.15 s.
TEST_F(FlyMoneyComponentTest, ACoinGrowsFliesToTheTargetAndShrinks) {
    FlyMoneyComponent* effect = fly(kFrom, kTo, nullptr);
    stepTime(0.05);
    engine::SpriteBatchNode* batch = batchOf(effect);
    ASSERT_EQ(batch->getChildrenCount(), 1u);
    engine::Node* coin = batch->getChildren().at(0);
    // Keeps the coin alive after the batch drops it, so that its parent can still be read below.
    // The release after that check balances this.
    coin->retain();
    EXPECT_EQ(coin->getPosition(), kFrom);
    EXPECT_FLOAT_EQ(coin->getScale(), 0.f);
    stepTime(0.3);
    EXPECT_FLOAT_EQ(coin->getScale(), 1.f);
    EXPECT_EQ(coin->getPosition(), kFrom);
    stepTime(0.5);
    EXPECT_EQ(coin->getPosition(), kTo);
    stepTime(0.3);
    EXPECT_FLOAT_EQ(coin->getScale(), 0.f);
    // The scale reaches zero at the end of the shrinking, and one more frame is allowed for the
    // coin to leave the batch.
    stepTime(kFrame);
    EXPECT_EQ(coin->getParent(), nullptr);
    coin->release();

    stepTime(1.0);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

// The timing must not depend on the form of the call, the distance or the picture. A flight of no
// length and a frame name that is not known still have to end at 1.6 s with the done action run
// once, or a caller waiting for it would hang.
TEST_F(FlyMoneyComponentTest, TheDoneActionComesInEveryForm) {
    struct Case {
        const char* name;
        Vec2 to;
        std::string frame;  // "" for the form without a frame name
    };
    const std::vector<Case> cases = {
        {"default coin", kTo, ""},
        {"start and end alike", kFrom, ""},
        {"named coin", kTo, "res/Global/Money/xu_5000.png"},
        {"unknown coin", kTo, "res/Global/Money/no_such_coin.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doneAt.clear();
        start = now();
        // Declared inside the loop, as the action points at it; the 2 s step below lets the action
        // finish before the variable goes out of scope.
        FlyMoneyComponent* effect = FlyMoneyComponent::create();
        ASSERT_NE(effect, nullptr);
        if (c.frame.empty()) {
            effect->SetComponentInfo(kFrom, c.to, doneAction(&effect));
        } else {
            effect->SetComponentInfo(kFrom, c.to, c.frame, doneAction(&effect));
        }
        screen->addChild(effect, 99);
        stepTime(2.0);
        ASSERT_EQ(doneAt.size(), 1u);
        EXPECT_NEAR(doneAt[0], 1.6, 2 * kFrame);
        EXPECT_TRUE(doneActionReleased());
        effect->removeFromParent();
    }
}

// Two effects run side by side, one for each form that leaves the done action out. At 0.6 s all
// ten coins of each are in flight, and at 2.1 s both batches must be empty with no action left on
// the plain layer.
TEST_F(FlyMoneyComponentTest, WithoutADoneActionTheCoinsJustFly) {
    FlyMoneyComponent* plain = FlyMoneyComponent::create();
    plain->SetComponentInfo(kFrom, kTo);
    screen->addChild(plain, 99);
    FlyMoneyComponent* named = FlyMoneyComponent::create();
    named->SetComponentInfo(kFrom, kTo, "res/Global/Money/xu_10.png");
    screen->addChild(named, 99);
    stepTime(0.6);
    EXPECT_EQ(batchOf(plain)->getChildrenCount(), 10u);
    EXPECT_EQ(frameOf(batchOf(named)->getChildren().at(0)), "res/Global/Money/xu_10.png");
    stepTime(1.5);
    EXPECT_EQ(batchOf(plain)->getChildrenCount(), 0u);
    EXPECT_EQ(batchOf(named)->getChildrenCount(), 0u);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(FlyMoneyComponentTest, RemovedEarlyItStopsAndLetsGoOfTheDoneAction) {
    struct Case {
        const char* name;
        // Plain function pointers are enough, since the lambdas below capture nothing. Both
        // arguments are passed to each, and each uses the one it needs.
        void (*remove)(FlyMoneyComponent* effect, engine::Layer* screen);
    };
    const std::vector<Case> cases = {
        {"layer removed", [](FlyMoneyComponent* e, engine::Layer*) { e->removeFromParent(); }},
        {"layer taken off without clean-up",
         [](FlyMoneyComponent* e, engine::Layer*) { e->removeFromParentAndCleanup(false); }},
        {"its screen closed", [](FlyMoneyComponent*, engine::Layer* s) { s->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, because the last way of removing takes the screen itself
        // away.
        screen = engine::Layer::create();
        scene->addChild(screen);
        doneAt.clear();
        start = now();
        FlyMoneyComponent* effect = nullptr;
        effect = fly(kFrom, kTo, doneAction(&effect));
        // At 0.8 s all ten coins are out and none has finished, so the done action is still
        // waiting when the effect is taken away.
        stepTime(0.8);
        ASSERT_EQ(batchOf(effect)->getChildrenCount(), 10u);

        c.remove(effect, screen);
        // Whatever was left is freed at the end of the frame; nothing may run into it later.
        stepTime(3.0);
        // Only the fixture's own records are read from here on, as the effect may already be
        // freed. The 3 s step goes far beyond the 1.6 s at which the action would have run.
        EXPECT_TRUE(doneAt.empty());
        EXPECT_TRUE(doneActionReleased());
    }
}

// The second start comes while the effect is already in the screen. The first action must be let
// go without running, and the second must wait until the batch has no coins left from either
// start.
TEST_F(FlyMoneyComponentTest, ASecondStartReplacesTheDoneActionWithoutLeakingIt) {
    std::shared_ptr<int> firstToken = std::make_shared<int>(0);
    int firstRuns = 0;
    FlyMoneyComponent* effect = nullptr;
    effect = fly(kFrom, kTo, engine::CallFunc::create([&firstRuns, firstToken] { ++firstRuns; }));
    effect->SetComponentInfo(kFrom, kTo, doneAction(&effect));
    stepTime(0.1);
    // The test's own reference is the one left, so the lambda's copy went with the replaced
    // action.
    EXPECT_EQ(firstToken.use_count(), 1) << "the replaced action is released";

    stepTime(2.0);
    EXPECT_EQ(firstRuns, 0);
    ASSERT_EQ(doneAt.size(), 1u) << "once, after the last of all the coins";
    EXPECT_EQ(coinsLeftAtDone, 0);
}

}  // namespace
}  // namespace popups_test
