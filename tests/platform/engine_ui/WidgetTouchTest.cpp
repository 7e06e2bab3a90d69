/*
 * Sends injected touches at widgets and checks who hears of them and in what order. A widget that
 * takes the start of a touch follows it to the end, and the place of the release decides between
 * an end and a cancel. Other tests cover widgets that cannot be touched, swallowing among
 * overlapping widgets, and leaving and re-entering the scene. The last two let a callback remove
 * its own widget and let a check box turn taps into selection changes. Most of them compare plain
 * lists of event numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTest.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"

namespace engine_ui_test {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::Widget;
namespace input = engine::testing;

// The touch event types a widget received, in order.
struct Recorder {
    // In the cases below, 0 opens a touch, 1 stands for a move, 2 for a release inside, and 3 for
    // a release outside or a cancel by the system.
    std::vector<int> events;

    // The callback keeps a pointer to this recorder, so the recorder must stay in place and
    // outlive the last touch sent to the widget.
    void listenTo(Widget* widget) {
        widget->addTouchEventListener(
            [this](engine::Ref*, Widget::TouchEventType type) { events.push_back(int(type)); });
    }
};

// The rectangle is in the parent's coordinates. A box at (50, 50) in a container at (100, 100)
// starts at (150, 150) on the scene.
Layout* addBox(engine::Node* parent, const Rect& rect, int z = 0) {
    Layout* box = Layout::create();
    box->setContentSize(rect.size);
    box->setPosition(rect.origin);
    box->setTouchEnabled(true);
    parent->addChild(box, z);
    return box;
}

struct TouchPath {
    const char* name;
    // Stored now and run later in the loop; the lambdas refer to local points, which must still
    // exist then.
    std::function<void()> gesture;
    std::vector<int> expected;
};

class WidgetTouchTest : public UiTest {};

TEST_F(WidgetTouchTest, EndsInsideOrIsCanceled) {
    const Vec2 inside(150, 150);
    const Vec2 elsewhere(400, 400);
    // Moves are reported even when they leave the box, and going out does not end the touch:
    // dragged out and back in still gives 2. A touch that began elsewhere gives nothing, although
    // it is released over the box.
    const std::vector<TouchPath> paths = {
        {"released inside", [&] { input::tap(inside); }, {0, 2}},
        {"moved inside, released inside",
         [&] {
             input::touchBegan(inside);
             input::touchMoved(Vec2(160, 160));
             input::touchEnded(Vec2(160, 160));
         },
         {0, 1, 2}},
        {"released outside",
         [&] {
             input::touchBegan(inside);
             input::touchMoved(elsewhere);
             input::touchEnded(elsewhere);
         },
         {0, 1, 3}},
        {"dragged out and back in",
         [&] {
             input::touchBegan(inside);
             input::touchMoved(elsewhere);
             input::touchMoved(inside);
             input::touchEnded(inside);
         },
         {0, 1, 1, 2}},
        {"cancelled by the system",
         [&] {
             input::touchBegan(inside);
             input::touchCancelled(inside);
         },
         {0, 3}},
        {"began elsewhere",
         [&] {
             input::touchBegan(elsewhere);
             input::touchEnded(inside);
         },
         {}},
    };
    for (const TouchPath& path : paths) {
        SCOPED_TRACE(path.name);
        // Each path gets a new box and recorder, and the box is removed afterwards so that it
        // cannot take the next path's touches.
        Layout* box = addBox(scene, Rect(100, 100, 100, 100));
        Recorder recorder;
        recorder.listenTo(box);
        path.gesture();
        EXPECT_EQ(recorder.events, path.expected);
        box->removeFromParent();
    }
}

struct Blocker {
    const char* name;
    std::function<void(Layout* container, Layout* box)> apply;
    // The container covers 100 to 300 on both axes and the box 150 to 330. So (160, 160) lies in
    // both, while (320, 320) lies in the part of the box that sticks out, where clipping alone can
    // withhold the tap.
    Vec2 point;
};

TEST_F(WidgetTouchTest, BlockedWidgetsGetNothingAndDoNotSwallow) {
    const std::vector<Blocker> blockers = {
        {"disabled", [](Layout*, Layout* box) { box->setEnabled(false); }, Vec2(160, 160)},
        {"touch off", [](Layout*, Layout* box) { box->setTouchEnabled(false); }, Vec2(160, 160)},
        {"hidden", [](Layout*, Layout* box) { box->setVisible(false); }, Vec2(160, 160)},
        {"parent hidden", [](Layout* container, Layout*) { container->setVisible(false); },
         Vec2(160, 160)},
        {"parent disabled", [](Layout* container, Layout*) { container->setEnabled(false); },
         Vec2(160, 160)},
        {"cut off by a clipping parent",
         [](Layout* container, Layout*) { container->setClippingEnabled(true); }, Vec2(320, 320)},
    };
    for (const Blocker& blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        // Fills the scene at order -1, so it receives what the widgets above let through.
        Layout* below = addBox(scene, Rect(0, 0, 640, 1136), -1);
        Layout* container = Layout::create();
        container->setContentSize(engine::Size(200, 200));
        // The container is never made touchable, so it cannot be the one that takes the tap.
        container->setPosition(Vec2(100, 100));
        scene->addChild(container);
        Layout* box = addBox(container, Rect(50, 50, 180, 180));
        Recorder onBox, onBelow;
        onBox.listenTo(box);
        onBelow.listenTo(below);

        blocker.apply(container, box);
        input::tap(blocker.point);

        EXPECT_TRUE(onBox.events.empty());
        // The widget below must get the whole touch, start and end: a blocked box does not use it
        // up.
        EXPECT_EQ(onBelow.events, (std::vector<int>{0, 2}));
        container->removeFromParent();
        below->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, TopmostWidgetSwallows) {
    struct Case {
        const char* name;
        bool topSwallows;
        std::vector<int> belowGets;
    };
    for (const Case& c :
         std::vector<Case>{{"swallowing", true, {}}, {"not swallowing", false, {0, 2}}}) {
        SCOPED_TRACE(c.name);
        Layout* parent = addBox(scene, Rect(100, 100, 200, 200));
        Layout* laterSibling = addBox(scene, Rect(100, 100, 200, 200));
        // Placed inside the sibling, so it covers 100 to 150 on the scene, and the tap at (120,
        // 120) hits all three.
        Layout* child = addBox(laterSibling, Rect(0, 0, 50, 50));
        // Both upper widgets need the same setting; a sibling that still swallowed would keep the
        // tap from `parent`.
        child->setSwallowTouches(c.topSwallows);
        laterSibling->setSwallowTouches(c.topSwallows);
        Recorder onParent, onSibling, onChild;
        onParent.listenTo(parent);
        onSibling.listenTo(laterSibling);
        onChild.listenTo(child);

        input::tap(Vec2(120, 120));  // on all three; the child is drawn last

        EXPECT_EQ(onChild.events, (std::vector<int>{0, 2}));
        EXPECT_EQ(onSibling.events, c.belowGets);
        EXPECT_EQ(onParent.events, c.belowGets);
        parent->removeFromParent();
        laterSibling->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, ListensOnlyWhileInTheRunningScene) {
    Layout* box = addBox(scene, Rect(100, 100, 100, 100));
    // Leaving the scene drops the scene's reference, so the test holds one of its own while the
    // box is outside.
    box->retain();
    Recorder recorder;
    recorder.listenTo(box);

    // Without cleanup, as the box is to come back with its listener still in place.
    box->removeFromParentAndCleanup(false);
    input::tap(Vec2(150, 150));
    EXPECT_TRUE(recorder.events.empty());

    scene->addChild(box);
    input::tap(Vec2(150, 150));
    EXPECT_EQ(recorder.events, (std::vector<int>{0, 2}));  // once, not once per entry
    // Gives back the test's reference; the scene holds the box again by now.
    box->release();
}

TEST_F(WidgetTouchTest, CallbackMayReplaceItselfAndRemoveItsWidget) {
    Layout* box = addBox(scene, Rect(100, 100, 100, 100));
    int calls = 0;
    int clicks = 0;
    box->addClickEventListener([&](engine::Ref*) { ++clicks; });
    box->addTouchEventListener([&](engine::Ref* sender, Widget::TouchEventType type) {
        ++calls;
        if (type != Widget::TouchEventType::ENDED) return;
        auto* self = static_cast<Widget*>(sender);
        // Replaces the callback while it is running, so the old one must stay valid until it
        // returns. A call to the new one would show as a jump of 100.
        self->addTouchEventListener([&](engine::Ref*, Widget::TouchEventType) { calls += 100; });
        // Takes the box out of the scene in the middle of its own touch.
        self->removeFromParent();
    });

    input::tap(Vec2(150, 150));
    // One call for the start and one for the end.
    EXPECT_EQ(calls, 2);
    // The removal does not cost the click that belongs to the same tap.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    input::tap(Vec2(150, 150));  // gone from the scene: nothing more
    engine::testing::runFrames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(WidgetTouchTest, CheckBoxFlipsOnTapsThatEndInside) {
    auto* box = engine::ui::CheckBox::create();
    box->setContentSize(engine::Size(50, 50));
    // The size set just before takes hold now that adaptation is off.
    box->ignoreContentAdaptWithSize(false);
    box->setPosition(Vec2(100, 100));
    scene->addChild(box);
    std::vector<engine::ui::CheckBox::EventType> events;
    box->addEventListener(
        [&](engine::Ref*, engine::ui::CheckBox::EventType type) { events.push_back(type); });

    input::tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    input::touchBegan(Vec2(100, 100));
    input::touchMoved(Vec2(300, 300));
    input::touchEnded(Vec2(300, 300));  // released outside: no flip
    EXPECT_TRUE(box->isSelected());
    // This point is below the box's position and still hits, so the box extends downwards from it
    // as well.
    input::tap(Vec2(110, 90));
    EXPECT_FALSE(box->isSelected());
    // Two changes for three gestures: the release outside reports nothing.
    EXPECT_EQ(events, (std::vector<engine::ui::CheckBox::EventType>{
                          engine::ui::CheckBox::EventType::SELECTED,
                          engine::ui::CheckBox::EventType::UNSELECTED}));
}

}  // namespace
}  // namespace engine_ui_test
