#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Layout.h"
#include "util/Tap.h"

namespace helpers_test {
namespace {

class TapTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::testing::runFrames(1);
        button = engine::ui::Layout::create();
        button->setContentSize(engine::Size(100, 50));
        button->setPosition(engine::Vec2(200, 200));
        button->setTouchEnabled(true);
        scene->addChild(button);
        engine::testing::runFrames(1);
    }

    engine::ui::Layout* button = nullptr;
};

TEST_F(TapTest, RunsWhenTheTouchEndsInsideOnly) {
    int taps = 0;
    engine::ui::Widget* seen = nullptr;
    Tap::onTap(button, [&](engine::ui::Widget* sender) {
        ++taps;
        seen = sender;
    });
    ASSERT_TRUE(engine::testing::tapWidget(button));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(seen, button);

    // Lifted outside: the touch is cancelled and nothing runs.
    engine::testing::touchBegan(engine::Vec2(200, 200));
    engine::testing::touchMoved(engine::Vec2(500, 500));
    engine::testing::touchEnded(engine::Vec2(500, 500));
    EXPECT_EQ(taps, 1);
}

struct TapOwner : engine::Node {
    void Handle(engine::Ref* sender) { senders.push_back(sender); }
    std::vector<engine::Ref*> senders;
};

// A widget that outlives the screen whose handler it runs (a shared box's button) holds the
// screen weakly: the tap reaches it while it lives and nothing once it is gone.
TEST_F(TapTest, TheHandlerFormRunsOnlyWhileItsOwnerLives) {
    auto* owner = new TapOwner();
    Tap::onTap(button, owner, &TapOwner::Handle);
    ASSERT_TRUE(engine::testing::tapWidget(button));
    EXPECT_EQ(owner->senders, std::vector<engine::Ref*>{button});
    EXPECT_EQ(owner->getReferenceCount(), 1u) << "the widget does not keep its owner";
    owner->release();
    EXPECT_TRUE(engine::testing::tapWidget(button));
}

TEST_F(TapTest, AMissingWidgetIsIgnored) {
    Tap::onTap(nullptr, [](engine::ui::Widget*) { FAIL(); });
}

}  // namespace
}  // namespace helpers_test
