/*
 * Builds list views in a test scene, edits, scrolls and touches them, and compares the item order,
 * container size and offset with worked-out values. The order test runs a chain of edits on one
 * list, while the layout tests read positions in world space or as the offset of the inner
 * container, with y growing upward. Touches are injected at scene points, so they depend on where
 * the fixture places the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace engine_ui_test {
namespace {

using engine::Size;
using engine::Vec2;
namespace ui = engine::ui;
namespace input = engine::testing;

ui::Layout* makeItem(const std::string& name, float height = 50.f) {
    ui::Layout* item = ui::Layout::create();
    item->setName(name);
    item->setContentSize(Size(200, height));
    return item;
}

std::string itemNames(const ui::ListView* list) {
    std::string names;
    for (ui::Widget* item : list->getItems()) names += item->getName();
    return names;
}

class ListViewTest : public UiTest {
protected:
    // The view covers x 100 to 300 and y 100 to 400 in the scene. Being off the origin, it makes
    // world and local coordinates differ, and the touch test's points rely on this box.
    ui::ListView* makeList() {
        ui::ListView* list = ui::ListView::create();
        list->setContentSize(Size(200, 300));
        list->setPosition(Vec2(100, 100));
        scene->addChild(list);
        return list;
    }
};

TEST_F(ListViewTest, ItemOrderFollowsInsertsAndRemovals) {
    struct Step {
        const char* what;
        std::function<void(ui::ListView*)> apply;
        const char* items;
    };
    // The steps share one list, so each expected string starts from the one before, and moving a
    // step can change those after it. Inserts out of range are clamped: -4 turns ADBC into EADBC,
    // and 99 appends F. Removing index 5 of EABCF, one past its last item, changes nothing.
    const std::vector<Step> steps = {
        {"push A, B, C",
         [](ui::ListView* l) {
             for (const char* n : {"A", "B", "C"}) l->pushBackCustomItem(makeItem(n));
         },
         "ABC"},
        {"insert D at 1", [](ui::ListView* l) { l->insertCustomItem(makeItem("D"), 1); }, "ADBC"},
        {"insert E before the start",
         [](ui::ListView* l) { l->insertCustomItem(makeItem("E"), -4); }, "EADBC"},
        {"insert F past the end", [](ui::ListView* l) { l->insertCustomItem(makeItem("F"), 99); },
         "EADBCF"},
        {"remove index 2", [](ui::ListView* l) { l->removeItem(2); }, "EABCF"},
        {"remove an index out of range", [](ui::ListView* l) { l->removeItem(5); }, "EABCF"},
        {"remove the last", [](ui::ListView* l) { l->removeLastItem(); }, "EABC"},
        {"an item leaves by itself", [](ui::ListView* l) { l->getItem(1)->removeFromParent(); },
         "EBC"},
        {"push an item that has a parent",
         [](ui::ListView* l) { l->pushBackCustomItem(l->getItem(0)); }, "EBC"},
        {"an item leaves by itself, then one comes at the end and one at 1",
         [](ui::ListView* l) {
             // E leaves through its own call and not the list's, giving BC; then G makes BCG and H
             // at 1 makes BHCG. Both additions come before the test checks the list, so a position
             // still counted with E in it would show up here.
             l->getItem(0)->removeFromParent();
             l->pushBackCustomItem(makeItem("G"));
             l->insertCustomItem(makeItem("H"), 1);
         },
         "BHCG"},
        {"remove all", [](ui::ListView* l) { l->removeAllItems(); }, ""},
        {"remove the last of none", [](ui::ListView* l) { l->removeLastItem(); }, ""},
    };
    ui::ListView* list = makeList();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(list);
        EXPECT_EQ(itemNames(list), step.items);
        // Looking up an item by index and an index by item must agree after each step, and the
        // child count must match the items, even when an item removed itself.
        for (size_t i = 0; i < list->getItems().size(); ++i) {
            EXPECT_EQ(list->getIndex(list->getItem(static_cast<ssize_t>(i))), ssize_t(i));
        }
        EXPECT_EQ(list->getChildrenCount(), list->getItems().size());
    }
    EXPECT_EQ(list->getItem(0), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    EXPECT_EQ(list->getIndex(makeItem("X")), -1);
}

TEST_F(ListViewTest, StacksItemsFromTheTop) {
    ui::ListView* list = makeList();
    list->setItemsMargin(10);
    ui::Layout* a = makeItem("A", 50);
    ui::Layout* b = makeItem("B", 70);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);

    // Shorter than the view: the container is as tall as the items, at the top.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 130));
    // The view's top edge is at y 400. B's top is 400 - 50 - 10 = 340, and the container is 50 +
    // 10 + 70 = 130 tall, with no margin after the last item.
    EXPECT_EQ(a->convertToWorldSpace(Vec2(0, 50)), Vec2(100, 400));  // A's top left: the view's
    EXPECT_EQ(b->convertToWorldSpace(Vec2(0, 70)), Vec2(100, 340));

    // Each new row adds its 100 and a margin of 10, so 130 + 4 * 110 = 570. That is 270 more than
    // the view, so the offset runs from -270 at the top to 0 at the bottom, and 50 percent gives
    // -135.
    for (int i = 0; i < 4; ++i) list->pushBackCustomItem(makeItem("R", 100));
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 570));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 300 - 570));  // still at the top
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
    list->jumpToPercentVertical(50);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -135));
    list->jumpToTop();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -270));

    // Grown item, refreshed list; a list that takes its container's size fits its items.
    a->setContentSize(Size(200, 80));
    list->refreshView();
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 600));
    list->setContentSize(list->getInnerContainerSize());
    EXPECT_EQ(list->getContentSize(), Size(200, 600));
    EXPECT_EQ(b->getContentSize(), Size(200, 70));
}

// A load adds its items under a hold; they must land where adding them one by one puts them.
TEST_F(ListViewTest, ItemsAddedUnderAHoldLandWhereAddedOneByOne) {
    struct Case {
        const char* what;
        ui::ScrollView::Direction direction;
        float margin;
        std::vector<float> lengths;
        Vec2 anchor;
    } cases[] = {
        {"a short column", ui::ScrollView::Direction::VERTICAL, 4, {90, 90, 90}, Vec2(0, 0)},
        {"a column past the view", ui::ScrollView::Direction::VERTICAL, 3.3f,
         {33.3f, 71.7f, 12.1f, 90.9f, 45.5f, 66.6f, 20.2f, 99.9f}, Vec2(0.5f, 0.5f)},
        {"a row past the view", ui::ScrollView::Direction::HORIZONTAL, 7.1f,
         {61.3f, 17.9f, 88.8f, 40.4f}, Vec2(1, 0.25f)},
    };
    // With margins the short column is 278 long and fits the view's 300, the long one is about
    // 463.3, and the row is about 229.7 against a width of 200.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fill = [&c](ui::ListView* list, bool held) {
            list->setDirection(c.direction);
            list->setItemsMargin(c.margin);
            // The hold lasts until fill returns, so it has ended before the two lists are
            // compared. The list filled one by one passes null here, which lets both share this
            // code.
            ui::ListView::LayoutHold hold(held ? list : nullptr);
            for (float length : c.lengths) {
                ui::Layout* item = ui::Layout::create();
                item->setAnchorPoint(c.anchor);
                item->setContentSize(c.direction == ui::ScrollView::Direction::VERTICAL
                                         ? Size(150, length)
                                         : Size(length, 120));
                list->pushBackCustomItem(item);
            }
        };
        ui::ListView* oneByOne = makeList();
        ui::ListView* held = makeList();
        fill(oneByOne, false);
        fill(held, true);
        EXPECT_EQ(held->getInnerContainerSize(), oneByOne->getInnerContainerSize());
        EXPECT_EQ(held->getInnerContainerPosition(), oneByOne->getInnerContainerPosition());
        ASSERT_EQ(held->getItems().size(), c.lengths.size());
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            EXPECT_EQ(held->getItems().at(i)->getPosition(),
                      oneByOne->getItems().at(i)->getPosition())
                << "item " << i;
        }
    }
}

TEST_F(ListViewTest, PercentageItemsFollowTheListWidthOnly) {
    ui::ListView* list = makeList();
    ui::Layout* row = makeItem("Row", 60);
    list->pushBackCustomItem(row);
    row->setSizePercent(Vec2(1.f, row->getSizePercent().y));
    list->refreshView();
    EXPECT_EQ(row->getContentSize(), Size(200, 60));
    // The clones are taken after the width percent is set and must carry it with them: all four
    // rows widen to 320 with the list but stay 60 tall, and 4 * 60 = 240.
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(row->clone());

    list->setContentSize(Size(320, 300));
    for (ui::Widget* item : list->getItems()) EXPECT_EQ(item->getContentSize(), Size(320, 60));
    EXPECT_EQ(list->getInnerContainerSize(), Size(320, 240));
}

TEST_F(ListViewTest, DragOnAnItemScrollsAndCancelsItsTap) {
    ui::ListView* list = makeList();
    std::vector<int> events;
    for (int i = 0; i < 6; ++i) {
        ui::Button* item = ui::Button::create();
        item->ignoreContentAdaptWithSize(false);
        item->setContentSize(Size(200, 100));
        item->addTouchEventListener(
            [&](engine::Ref*, ui::Widget::TouchEventType type) { events.push_back(int(type)); });
        list->pushBackCustomItem(item);
    }
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -300));

    // The point is on the first item, which spans y 300 to 400 before the scroll. Moving up by 50
    // takes the offset from -300 to -250, and the item's last event is 3 instead of the 2 that a
    // tap gives.
    input::touchBegan(Vec2(200, 350));
    input::touchMoved(Vec2(200, 400));
    input::touchEnded(Vec2(200, 400));
    EXPECT_EQ(events, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -250));

    events.clear();
    input::tap(Vec2(200, 350));  // a plain tap still reaches the item
    EXPECT_EQ(events, (std::vector<int>{0, 2}));

    // Touches outside the view reach no item, even where the container
    // reaches on beyond the view.
    events.clear();
    // The view ends at y 100, but the container now starts at 100 - 250 = -150, so the fourth item
    // covers this point outside the visible box.
    input::tap(Vec2(200, 90));
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace engine_ui_test
