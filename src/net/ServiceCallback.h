#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "net/ReplyGuard.h"

// What a service call method keeps in its slot: the caller's callable and, when the caller gave
// one, the guard of the object the callable reaches into. Built from any callable (unguarded)
// or from (guard, callable); the reply dispatch calls it only while it is live.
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
    ServiceCallback(const ReplyGuard& guard, F fn)
        : fn_(std::move(fn)), life_(guard.token()), guarded_(true) {}

    // Holds a callable whose guard, if any, has not expired.
    bool isLive() const { return fn_ && !(guarded_ && life_.expired()); }

    // Calls it when live. The callable runs from a copy, so it may replace its own slot (a
    // callback that makes the same call again) without destroying itself mid-run.
    void operator()(Args... args) const {
        if (!isLive()) return;
        std::function<void(Args...)> fn = fn_;
        fn(std::forward<Args>(args)...);
    }

private:
    std::function<void(Args...)> fn_;
    std::weak_ptr<const void> life_;
    bool guarded_ = false;
};
