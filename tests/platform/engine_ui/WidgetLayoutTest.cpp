/*
 * Checks how widgets get their size and position from percentages of the parent. Resizing a widget
 * must carry down to its descendants at once, while a plain node needs an explicit layout pass.
 * Absolute widgets still report the share they take up, which lets a test switch them to
 * percentages without a jump. The last test covers text that sizes itself from its content and
 * ignores a set size until adaptation is turned off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Text.h"

namespace engine_ui_test {
namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::Widget;

Layout* addPanel(engine::Node* parent, const Size& size) {
    Layout* panel = Layout::create();
    panel->setContentSize(size);
    parent->addChild(panel);
    return panel;
}

class WidgetLayoutTest : public UiTest {};

TEST_F(WidgetLayoutTest, PercentagesFollowEveryParentSizeChange) {
    Layout* parent = addPanel(scene, Size(200, 100));
    // The 10 x 10 here and the 1 x 1 of the grandchild are starting sizes that the percentages
    // replace.
    Layout* child = addPanel(parent, Size(10, 10));
    child->setSizePercent(Vec2(0.5f, 0.25f));
    child->setPositionPercent(Vec2(0.5f, 1.f));
    Layout* grandchild = addPanel(child, Size(1, 1));
    grandchild->setSizePercent(Vec2(1.f, 0.5f));
    Layout* fixed = addPanel(parent, Size(30, 40));
    fixed->setPosition(Vec2(5, 6));

    struct Case {
        Size parent;
        Size child;
        Vec2 childPosition;
        Size grandchild;
    };
    // With a 400 x 300 parent, the child is 200 x 75 at (200, 300) and the grandchild 200 x 37.5.
    // The zero size comes before a normal one on purpose: shares worked out again from a collapsed
    // parent would be lost, and the last row would fail.
    for (const Case& c : std::vector<Case>{
             {Size(200, 100), Size(100, 25), Vec2(100, 100), Size(100, 12.5f)},
             {Size(400, 300), Size(200, 75), Vec2(200, 300), Size(200, 37.5f)},
             {Size(0, 0), Size(0, 0), Vec2(0, 0), Size(0, 0)},
             {Size(640, 1136), Size(320, 284), Vec2(320, 1136), Size(320, 142)},
         }) {
        // No layout pass is called; the resize alone must reach two levels down.
        parent->setContentSize(c.parent);
        EXPECT_EQ(child->getContentSize(), c.child);
        EXPECT_EQ(child->getPosition(), c.childPosition);
        EXPECT_EQ(grandchild->getContentSize(), c.grandchild);
        EXPECT_EQ(fixed->getContentSize(), Size(30, 40));
        EXPECT_EQ(fixed->getPosition(), Vec2(5, 6));
        EXPECT_EQ(child->getSizePercent(), Vec2(0.5f, 0.25f));
    }
}

TEST_F(WidgetLayoutTest, WidgetsBehindRenderersAndPlainNodesFollowTheirParent) {
    auto* button = engine::ui::Button::create();
    scene->addChild(button);
    button->setTitleText("Mời");  // the title renderer is the button's first child
    // A child that is no widget, placed ahead of the badge: layout must step over it and go on.
    button->addChild(engine::Node::create());
    Layout* badge = Layout::create();
    badge->setSizePercent(Vec2(0.5f, 0.5f));
    badge->setPositionPercent(Vec2(1.f, 1.f));
    button->addChild(badge);

    // Adaptation must be off for the 120 x 60 to hold.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(120, 60));
    EXPECT_EQ(badge->getContentSize(), Size(60, 30));
    EXPECT_EQ(badge->getPosition(), Vec2(120, 60));
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(60, 30));
}

TEST_F(WidgetLayoutTest, AbsoluteWidgetsReportAndKeepTheirShareWhenSwitched) {
    Layout* parent = addPanel(scene, Size(400, 200));
    Layout* row = addPanel(parent, Size(100, 50));
    row->setPosition(Vec2(200, 50));
    EXPECT_EQ(row->getSizeType(), Widget::SizeType::ABSOLUTE);
    // 100 of 400 and 50 of 200 are both a quarter. The shares are reported although the size type
    // is still absolute.
    EXPECT_EQ(row->getSizePercent(), Vec2(0.25f, 0.25f));
    EXPECT_EQ(row->getPositionPercent(), Vec2(0.5f, 0.25f));

    // The pattern of the list screens: full width, the present height share.
    row->setSizePercent(Vec2(1.f, row->getSizePercent().y));
    EXPECT_EQ(row->getContentSize(), Size(400, 50));
    // The switch keeps the present place, (200, 50) in 400 x 200, as the share (0.5, 0.25), so the
    // doubled parent puts the row at (400, 100).
    row->setPositionType(Widget::PositionType::PERCENT);
    parent->setContentSize(Size(800, 400));
    EXPECT_EQ(row->getContentSize(), Size(800, 100));
    EXPECT_EQ(row->getPosition(), Vec2(400, 100));

    // A move of a percentage-placed widget moves its share with it.
    row->setPosition(Vec2(200, 200));
    parent->setContentSize(Size(400, 200));
    EXPECT_EQ(row->getPosition(), Vec2(100, 100));
}

TEST_F(WidgetLayoutTest, LayoutPassSizesWidgetsUnderPlainNodes) {
    engine::Node* root = engine::Node::create();
    scene->addChild(root);
    engine::Node* group = engine::Node::create();
    group->setContentSize(Size(100, 100));
    root->addChild(group);
    Layout* top = Layout::create();
    top->setSizePercent(Vec2(1.f, 0.1f));
    top->setPositionPercent(Vec2(0.f, 0.9f));
    root->addChild(top);
    Layout* inGroup = Layout::create();
    inGroup->setSizePercent(Vec2(0.5f, 0.5f));
    group->addChild(inGroup);

    root->setContentSize(Size(640, 1136));  // a plain node does not lay out by itself
    EXPECT_EQ(top->getContentSize(), Size(0, 0));
    // The pass goes down through plain nodes too: `inGroup` sits under one and gets half of its
    // 100 x 100.
    engine::ui::doLayout(root);
    EXPECT_EQ(top->getContentSize(), Size(640, 113.6f));
    EXPECT_EQ(top->getPosition(), Vec2(0, 1136 * 0.9f));
    EXPECT_EQ(inGroup->getContentSize(), Size(50, 50));
}

TEST_F(WidgetLayoutTest, AdaptingTextKeepsItsOwnSizeUntilAdaptationIsOff) {
    auto* text = engine::ui::Text::create("abcd", "fonts/Roboto_Regular.ttf", 20);
    scene->addChild(text);
    EXPECT_EQ(text->getContentSize(), Size(40, 20));  // 4 characters of half the font size
    // Remembered but not applied: this is the size that appears further down when adaptation is
    // switched off.
    text->setContentSize(Size(300, 60));
    EXPECT_EQ(text->getContentSize(), Size(40, 20));
    text->setString("Thông báo");  // 9 characters
    EXPECT_EQ(text->getContentSize(), Size(90, 20));
    text->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(text->getContentSize(), Size(300, 60));

    text->ignoreContentAdaptWithSize(true);
    // Ten units a character leave 5 to a line, so the 9 characters take two lines of 20. The 0
    // leaves the height open.
    text->setTextAreaSize(Size(50, 0));  // wraps at 5 characters
    EXPECT_EQ(text->getContentSize(), Size(50, 40));
}

}  // namespace
}  // namespace engine_ui_test
