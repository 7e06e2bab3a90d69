#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Widget.h"

namespace popups_test {

constexpr double kFrame = 1.0 / 60.0;

// A fresh engine with a plain running scene to show the shared modules under.
class PopupFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A touch-enabled widget of the scene beneath the modules, counting the touches it gets.
    engine::ui::Widget* addWidgetBeneath(std::vector<engine::ui::Widget::TouchEventType>* got);
    // The world centre of a node, where a finger on it lands.
    static engine::Vec2 centreOf(engine::Node* node);
    // Every text the person sees in the running scene.
    std::vector<std::string> screenTexts() const;
    bool onScreen(const std::string& text) const;

    engine::Scene* scene = nullptr;
};

}  // namespace popups_test
