#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "net/RequestGuard.h"

// What a service call method keeps in its slot: the caller's callable and, when the caller gave
// one, the object the callable reaches into. Built from any callable (untied) or from
// (owner, callable), where owner is the screen (any engine object):
//     ServerModel::getInstance()->GetMailList(
//         ServerModel::MailListCallback(this, [this](auto list) { GetMailListCallback(list); }));
// The reply dispatch calls it only while the owner lives; the slot never keeps the owner alive,
// and an owner closed and built again is a new object, so the old reply stays out of it.
// A tied callback may also settle its owner's RequestGuard: see settling().
template <class... Args>
class ServiceCallback {
public:
    ServiceCallback() = default;
    ServiceCallback(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ServiceCallback> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_v<F&, Args...>>>
    ServiceCallback(F fn) : fn_(std::move(fn)) {}

    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
    ServiceCallback(engine::Ref* owner, F fn) : fn_(std::move(fn)), owner_(owner), tied_(true) {}

    // The request this callback goes with releases `guard` (the owner's member, already taken)
    // when it settles: just before the callback runs, or, when the request ends without
    // running it, then `unanswered` runs too, so the screen can undo what the tap did. Only for
    // tied callbacks; an untied one settles nothing.
    ServiceCallback settling(RequestGuard& guard, std::function<void()> unanswered = nullptr) && {
        if (tied_) settlement_ = RequestSettlement(owner_.get(), guard, std::move(unanswered));
        return std::move(*this);
    }
    // What the request keeps, to settle the guard when it ends unanswered.
    const RequestSettlement& settlement() const { return settlement_; }

    // Holds a callable whose owner, if any, still lives.
    bool isLive() const {
        if (!fn_) return false;
        return !(tied_ && !owner_);
    }

    // Calls it when live. The callable runs from a copy, so it may replace its own slot (a
    // callback that makes the same call again) without destroying itself mid-run.
    void operator()(Args... args) const {
        if (!isLive()) return;
        std::function<void(Args...)> fn = fn_;
        // Released first: the callback may start the screen's next request.
        RequestSettlement settlement = settlement_;
        settlement.settle(true);
        fn(std::forward<Args>(args)...);
    }

private:
    std::function<void(Args...)> fn_;
    engine::WeakRef<engine::Ref> owner_;
    bool tied_ = false;
    RequestSettlement settlement_;
};
