#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "framework/GModuleLayer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// A module shown over the screen beneath it: it swallows the touches meant for what lies below,
// may dim it, comes in and goes out with the popup's animations, and lets its replies through
// only while it is shown and not on its way out. A modal that was closed (or closed and opened
// again, which makes a new one) ignores every reply meant for it.
class ModalLayer : public GModuleLayer {
public:
    enum class Show { POPUP, SLIDE };
    enum class Motion { SCALE_OUT, SLIDE_OUT, INSTANT };

    // The layout and the touch listener that keeps touches from the screen beneath.
    bool init(GModuleID* id) override;

    // Shown, initialised and not on its way out: the only state in which replies count.
    bool acceptsReplies() const { return getIsInit() && !closing_; }
    bool isClosing() const { return closing_; }

    // The swallowing listener's handlers: every touch is taken, none acts.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    ModalLayer() = default;

    // A black layer at `opacity` behind the layout.
    void dim(std::uint8_t opacity);
    // Centres the root (POPUP) or puts it beyond the right edge (SLIDE) and runs its coming in.
    void open(Show show);
    // Marks the modal as on its way out; false when it already is or was never initialised.
    bool beginClose();
    // Runs the going-out animation of the root, then `then` (at once for INSTANT or no root).
    void animateOut(Motion motion, std::function<void()> then);
    // Straight to the module's hide, which destroys this modal.
    void closeNow();
    // Turns the touch swallowing on or off (a modal kept hidden lets touches through).
    void setSwallowing(bool on);

    // The one place a modal's callbacks are tied to it. `whileShown(fn)` wraps `fn` to run only
    // while this very modal lives and acceptsReplies() holds; `reply<Callback>(fn)` makes the
    // service callback of type `Callback` from it.
    template <class F>
    auto whileShown(F fn) {
        return [weak = engine::WeakRef<ModalLayer>(this), fn = std::move(fn)](auto&&... args) {
            ModalLayer* modal = weak.get();
            if (!modal || !modal->acceptsReplies()) return;
            fn(std::forward<decltype(args)>(args)...);
        };
    }
    template <class Callback, class F>
    Callback reply(F fn) {
        return Callback(this, whileShown(std::move(fn)));
    }

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    bool closing_ = false;
};
