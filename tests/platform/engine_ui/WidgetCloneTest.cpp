/*
 * Checks that cloning a widget yields a full, separate copy of its subtree. One builder makes a
 * row whose children differ in type, draw order, visibility and enabled state, and the tests clone
 * it and compare, change or tap the two sides. Properties and children must come across, while
 * touch callbacks must stay behind. After cloning, neither side may see changes made to the other.
 * List views get a test of their own, since their items are reached through the list's item calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine_ui_test {
namespace {

using engine::Size;
using engine::Vec2;
using engine::testing::findWidgetAs;
namespace ui = engine::ui;

// Names come in the order the node holds its children, so comparing two results checks the order
// as well as the presence of each child.
std::vector<std::string> childNames(const engine::Node* node) {
    std::vector<std::string> names;
    for (engine::Node* child : node->getChildren()) names.push_back(child->getName());
    return names;
}

// A list row as the screens build them: a panel with a text, a picture, a
// button, a hidden hint, a sprite below everything and a label.
ui::Layout* makeRow() {
    ui::Layout* row = ui::Layout::create();
    row->setName("Row");
    row->setTag(7);
    row->setContentSize(Size(300, 80));
    row->setTouchEnabled(true);
    row->setBackGroundColor(engine::Color3B(30, 144, 255));

    auto* name = ui::Text::create("An", "fonts/Roboto_Regular.ttf", 24);
    name->setName("Name");
    name->enableOutline(engine::Color4B::BLACK, 2);
    // A quarter of 300 and half of 80 put the text at (75, 40), the position the tests expect in
    // the copy.
    name->setPositionPercent(Vec2(0.25f, 0.5f));
    row->addChild(name);

    auto* icon = ui::ImageView::create("test/images/avatar.png");
    icon->setName("Icon");
    icon->setTag(3);
    row->addChild(icon);

    auto* go = ui::Button::create("test/images/button_normal.png");
    go->setName("Go");
    go->setTitleText("Chơi");
    // Disabled here, as the hint is hidden below, so that the copy has a state to carry over that
    // a newly made widget would not show.
    go->setEnabled(false);
    row->addChild(go, 2);

    auto* hint = ui::Text::create("gợi ý", "", 20);
    hint->setName("Hint");
    hint->setVisible(false);
    row->addChild(hint);

    auto* star = engine::Sprite::create("test/images/avatar.png");
    star->setName("Star");
    // Added fifth but drawn first: the negative order puts it ahead of the children at 0.
    row->addChild(star, -1);

    auto* score = engine::Label::createWithTTF("1.000 Xu", "fonts/Roboto_Regular.ttf", 18);
    score->setName("Score");
    row->addChild(score);
    return row;
}

class WidgetCloneTest : public UiTest {};

TEST_F(WidgetCloneTest, CopiesTheWholeSubtree) {
    ui::Layout* row = makeRow();
    // clone() hands back a base widget pointer; the cast proves that the copy is a Layout again.
    auto* copy = dynamic_cast<ui::Layout*>(row->clone());
    ASSERT_NE(copy, nullptr);

    EXPECT_EQ(copy->getName(), "Row");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), Size(300, 80));
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getBackGroundColor(), engine::Color3B(30, 144, 255));
    EXPECT_EQ(childNames(copy), childNames(row));
    // Ascending draw order, with ties in the order of adding: Star at -1, then Name, Icon, Hint
    // and Score at 0, then Go at 2, although Go was added third.
    EXPECT_EQ(childNames(copy),
              (std::vector<std::string>{"Star", "Name", "Icon", "Hint", "Score", "Go"}));

    auto* name = findWidgetAs<ui::Text>(copy, "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "An");
    EXPECT_EQ(name->getFontSize(), 24.f);
    EXPECT_TRUE(name->isOutlineEnabled());
    // The kind of placement must be copied along with the coordinates, or the text would stop
    // following its parent's size.
    EXPECT_EQ(name->getPositionType(), ui::Widget::PositionType::PERCENT);
    EXPECT_EQ(name->getPosition(), Vec2(75, 40));
    auto* icon = findWidgetAs<ui::ImageView>(copy, "Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTag(), 3);
    EXPECT_EQ(icon->getTextureFile(), "test/images/avatar.png");
    // makeRow sets no size on the icon, so this is the size its picture gives it.
    EXPECT_EQ(icon->getContentSize(), Size(64, 64));
    auto* go = findWidgetAs<ui::Button>(copy, "Go");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getTitleText(), "Chơi");
    EXPECT_FALSE(go->isEnabled());
    EXPECT_EQ(go->getLocalZOrder(), 2);
    EXPECT_FALSE(copy->getChildByName("Hint")->isVisible());
    // The sprite and the label are fetched by plain child lookup and a checked cast, so a copy of
    // the wrong type fails here instead of being used.
    auto* star = dynamic_cast<engine::Sprite*>(copy->getChildByName("Star"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getTextureFile(), "test/images/avatar.png");
    auto* score = dynamic_cast<engine::Label*>(copy->getChildByName("Score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "1.000 Xu");
    EXPECT_EQ(score->getFontName(), "fonts/Roboto_Regular.ttf");
}

TEST_F(WidgetCloneTest, CloneAndOriginalAreIndependent) {
    ui::Layout* row = makeRow();
    ui::Widget* copy = row->clone();
    ASSERT_NE(copy, nullptr);

    // Four kinds of change are made to the copy first: text, visibility, removal of a child and a
    // button title. The original is then checked for each of them.
    findWidgetAs<ui::Text>(copy, "Name")->setString("Bình");
    copy->getChildByName("Hint")->setVisible(true);
    copy->removeChildByName("Icon");
    findWidgetAs<ui::Button>(copy, "Go")->setTitleText("Xem");
    EXPECT_EQ(findWidgetAs<ui::Text>(row, "Name")->getString(), "An");
    EXPECT_FALSE(row->getChildByName("Hint")->isVisible());
    EXPECT_NE(row->getChildByName("Icon"), nullptr);
    EXPECT_EQ(findWidgetAs<ui::Button>(row, "Go")->getTitleText(), "Chơi");

    // The other direction: doubling the original would put its own text at (150, 80), while the
    // copy's text must stay at (75, 40).
    row->setContentSize(Size(600, 160));
    EXPECT_EQ(copy->getContentSize(), Size(300, 80));
    EXPECT_EQ(findWidgetAs<ui::Text>(copy, "Name")->getPosition(), Vec2(75, 40));
}

TEST_F(WidgetCloneTest, CallbacksStayWithTheOriginal) {
    ui::Layout* row = makeRow();
    int taps = 0;
    row->addTouchEventListener([&](engine::Ref*, ui::Widget::TouchEventType type) {
        // A tap also reports its start, so counting ENDED alone makes one tap count as 1.
        if (type == ui::Widget::TouchEventType::ENDED) ++taps;
    });
    ui::Widget* copy = row->clone();
    // The original is not in the scene yet, so a tap counted now could come just from a listener
    // carried over to the copy.
    scene->addChild(copy);

    engine::testing::tapWidget(copy);
    EXPECT_EQ(taps, 0);
    scene->addChild(row);
    // Lifted clear of the copy, which is 80 high and still at the bottom, so that the two do not
    // share the tapped point.
    row->setPosition(Vec2(0, 500));
    engine::testing::tapWidget(row);
    EXPECT_EQ(taps, 1);
}

TEST_F(WidgetCloneTest, ListViewCloneHasItsOwnItems) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(300, 200));
    for (const char* name : {"A", "B", "C"}) {
        ui::Layout* item = ui::Layout::create();
        item->setName(name);
        item->setContentSize(Size(300, 50));
        list->pushBackCustomItem(item);
    }
    auto* copy = dynamic_cast<ui::ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getItems().size(), 3u);
    EXPECT_EQ(copy->getItem(2)->getName(), "C");
    // Different pointers: the items themselves are cloned, not shared between the lists.
    EXPECT_NE(copy->getItem(0), list->getItem(0));
    // Three items of 50 make 150, although the list itself is 200 high.
    EXPECT_EQ(copy->getInnerContainerSize(), Size(300, 150));

    copy->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(0)->getName(), "A");
}

}  // namespace
}  // namespace engine_ui_test
