/*
 * Drives a three-page view with injected drags and taps and with direct calls, then checks which
 * page is current and how many turn events were sent. The fixture's listener adds each turn to one
 * counter, so a test compares that count with the calls it made so far. The view sits at the
 * scene's origin, so touch points are also positions within it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

namespace engine_ui_test {
namespace {

using engine::Size;
using engine::Vec2;
namespace ui = engine::ui;
namespace input = engine::testing;

class PageViewTest : public UiTest {
protected:
    // Three pages of 300 x 200 at the scene's origin.
    ui::PageView* makePages() {
        ui::PageView* view = ui::PageView::create();
        view->setContentSize(Size(300, 200));
        scene->addChild(view);
        for (const char* name : {"P0", "P1", "P2"}) {
            ui::Layout* page = ui::Layout::create();
            page->setName(name);
            view->addPage(page);
        }
        // Views made in the same test share this counter, and making a new one does not reset it.
        view->addEventListener([this](engine::Ref*, ui::PageView::EventType type) {
            if (type == ui::PageView::EventType::TURNING) ++turns;
        });
        return view;
    }

    // Moves in two steps, halfway and then the full distance, and lifts where the last move ended.
    // A dx below zero drags left, towards higher page numbers.
    static void drag(float fromX, float dx) {
        input::touchBegan(Vec2(fromX, 100));
        input::touchMoved(Vec2(fromX + dx / 2, 100));
        input::touchMoved(Vec2(fromX + dx, 100));
        input::touchEnded(Vec2(fromX + dx, 100));
    }

    int turns = 0;
};

TEST_F(PageViewTest, DragsTurnPagesOnlyPastTheThreshold) {
    struct Case {
        const char* name;
        float threshold;  // 0: the default, half the width
        ssize_t from;
        float dx;
        ssize_t to;
    };
    const std::vector<Case> cases = {
        {"left past the threshold", 30, 0, -40, 1},
        {"left short of it", 30, 0, -25, 0},
        {"right past it", 30, 1, 40, 0},
        {"right on the first page", 30, 0, 60, 0},
        {"left on the last page", 30, 2, -60, 2},
        {"default threshold, short", 0, 1, -140, 1},
        {"default threshold, past", 0, 1, -160, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::PageView* view = makePages();
        // Zero leaves the default of half the width, 150, in force: a drag of 140 falls short of
        // it and one of 160 passes it.
        if (c.threshold > 0) view->setCustomScrollThreshold(c.threshold);
        view->setCurrentPageIndex(c.from);
        turns = 0;

        drag(150, c.dx);

        EXPECT_EQ(view->getCurrentPageIndex(), c.to);
        EXPECT_EQ(turns, 1);  // every drag ends in a page-turn event
        // Pages lie side by side, 300 apart, so page 2 shows at an offset of -600.
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-300.f * c.to, 0));
        // The next case puts its view at the same place, so this one must go first or both would
        // lie under the touches.
        view->removeFromParent();
    }
}

TEST_F(PageViewTest, TapsDoNotTurnAndJumpsSendNoEvent) {
    ui::PageView* view = makePages();
    input::tap(Vec2(150, 100));
    EXPECT_EQ(turns, 0);

    view->setCurrentPageIndex(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(turns, 0);
    // The view is already on page 2, the last one, yet the call still counts as a turn. Setting
    // the index directly above sent no event.
    view->scrollToPage(7);  // clamped
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(turns, 1);
    view->scrollToPage(0);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(turns, 2);
}

TEST_F(PageViewTest, PageEditsKeepTheShownPage) {
    ui::PageView* view = makePages();
    view->setCurrentPageIndex(1);
    ui::Layout* front = ui::Layout::create();
    front->setName("F");
    view->insertPage(front, 0);
    // The new page pushes P1 from index 1 to 2, and the current index moves with it. The page was
    // given no size of its own and takes the view's.
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(view->getItem(2)->getName(), "P1");
    EXPECT_EQ(front->getContentSize(), Size(300, 200));

    view->removePageAtIndex(0);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(view->getItem(1)->getName(), "P1");
    view->removePageAtIndex(1);  // the shown page goes: the next one shows
    EXPECT_EQ(view->getItem(view->getCurrentPageIndex())->getName(), "P2");
    view->removeAllPages();
    // With no pages left the current index is -1, so it can't be used to fetch an item.
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    EXPECT_TRUE(view->getItems().empty());
}

TEST_F(PageViewTest, SwipeOverAButtonTurnsAndCancelsTheButton) {
    ui::PageView* view = makePages();
    view->setCustomScrollThreshold(30);
    ui::Button* button = ui::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(200, 100));
    button->setPosition(Vec2(150, 100));
    view->getItem(0)->addChild(button);
    std::vector<int> events;
    button->addTouchEventListener(
        [&](engine::Ref*, ui::Widget::TouchEventType type) { events.push_back(int(type)); });

    // Goes from x 200 to 120, past the threshold of 30, so the page turns and the button's last
    // event must be the cancel, with no later one to read as a click.
    drag(200, -80);

    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(events.back(), int(ui::Widget::TouchEventType::CANCELED));
    EXPECT_EQ(turns, 1);
}

}  // namespace
}  // namespace engine_ui_test
