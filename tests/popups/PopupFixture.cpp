/*
 * Sets up and clears away what the popup tests share, and gives them helpers for touches and
 * texts. Set-up starts the engine, installs the screen services and runs an empty scene for one
 * frame; the tests then hang their layers on that scene. Tear-down resets the engine first and the
 * module counters after it, since those live outside the scene and would carry over into the next
 * test.
 */
#include "PopupFixture.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/testing/WidgetHelpers.h"
#include "framework/GModuleID.h"
#include "framework/ModuleIdDefine.h"
#include "framework/ScreenServiceUi.h"

namespace popups_test {

void PopupFixture::SetUp() {
    EngineTest::SetUp();
    ScreenServiceUi::install();  // as the app's start-up does
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::testing::stepTime(kFrame);
}

void PopupFixture::TearDown() {
    EngineTest::TearDown();
    // Counters a test left raised by hand belong to no layer the reset could clear.
    ModuleIdDefine::LOADING_LAYER->showCounter = 0;
    ModuleIdDefine::CONFIRM_POPUP->showCounter = 0;
}

// The listener keeps the caller's pointer, so the list must outlive every touch the widget can
// get.
engine::ui::Widget* PopupFixture::addWidgetBeneath(
    std::vector<engine::ui::Widget::TouchEventType>* got) {
    engine::ui::Widget* widget = engine::ui::Widget::create();
    widget->setTouchEnabled(true);
    widget->setContentSize(engine::Director::getInstance()->getVisibleSize());
    // With the anchor at the corner the widget spans the whole visible area from the origin.
    // Anchored at its middle, it would cover only a quarter of it.
    widget->setAnchorPoint(engine::Vec2::ZERO);
    widget->addTouchEventListener(
        [got](engine::Ref*, engine::ui::Widget::TouchEventType type) { got->push_back(type); });
    scene->addChild(widget);
    return widget;
}

engine::Vec2 PopupFixture::centreOf(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The point is given in the node's own space, so a 200 by 80 button uses (100, 40) whatever
    // its anchor, and the conversion adds the parents' placement.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::vector<std::string> PopupFixture::screenTexts() const {
    return engine::testing::visibleTexts(engine::Director::getInstance()->getRunningScene());
}

// Matches a whole text exactly; a part of a longer one does not count.
bool PopupFixture::onScreen(const std::string& text) const {
    std::vector<std::string> texts = screenTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace popups_test
