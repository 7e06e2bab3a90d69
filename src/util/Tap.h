#pragma once

#include <functional>
#include <utility>

#include "engine/base/WeakRef.h"
#include "engine/ui/Widget.h"

// The one way a screen takes a tap: `action` runs when a touch on the widget ends inside it
// (lifted outside, cancelled or turned into a drag, it does not run). Replaces the widget's
// touch callback. A null widget (missing from its layout) is ignored, so a screen never fails on
// a layout that lacks a button.
namespace Tap {

using Action = std::function<void(engine::ui::Widget* sender)>;

// A whole touch callback that runs `action` on a tap only: for the places that keep a touch
// callback of their own to bind later (the message box's yes and no buttons).
inline engine::ui::Widget::TouchCallback tapped(Action action) {
    return
        [action = std::move(action)](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED || !action) return;
            action(static_cast<engine::ui::Widget*>(sender));
        };
}

// `owner->handler(sender)` on a tap, while the owner lives: the callback holds the owner weakly,
// so a button that outlives its screen (the shared message box) neither keeps the screen alive
// nor calls into it once it is gone.
template <class Owner>
engine::ui::Widget::TouchCallback tapped(Owner* owner,
                                         void (Owner::*handler)(engine::Ref* sender)) {
    return tapped([weak = engine::WeakRef<Owner>(owner), handler](engine::ui::Widget* sender) {
        if (Owner* live = weak.get()) (live->*handler)(sender);
    });
}

inline void onTap(engine::ui::Widget* widget, Action action) {
    if (widget) widget->addTouchEventListener(tapped(std::move(action)));
}

// The handler form the screens' named handlers use: `owner->handler(sender)`.
template <class Owner>
void onTap(engine::ui::Widget* widget, Owner* owner, void (Owner::*handler)(engine::Ref* sender)) {
    if (widget) widget->addTouchEventListener(tapped(owner, handler));
}

}  // namespace Tap
