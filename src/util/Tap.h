#pragma once

#include <functional>
#include <utility>

#include "engine/ui/Widget.h"

// The one way a screen takes a tap: `action` runs when a touch on the widget ends inside it
// (lifted outside, cancelled or turned into a drag, it does not run). Replaces the widget's
// touch callback. A null widget (missing from its layout) is ignored, so a screen never fails on
// a layout that lacks a button.
namespace Tap {

using Action = std::function<void(engine::ui::Widget* sender)>;

inline void onTap(engine::ui::Widget* widget, Action action) {
    if (!widget) return;
    widget->addTouchEventListener(
        [action = std::move(action)](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED || !action) return;
            action(static_cast<engine::ui::Widget*>(sender));
        });
}

// The handler form the screens' named handlers use: `owner->handler(sender)`.
template <class Owner>
void onTap(engine::ui::Widget* widget, Owner* owner, void (Owner::*handler)(engine::Ref* sender)) {
    onTap(widget, [owner, handler](engine::ui::Widget* sender) { (owner->*handler)(sender); });
}

}  // namespace Tap
