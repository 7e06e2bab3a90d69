#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"

// A screen's "one request at a time": taken on the tap, released when the request is settled,
// answered or not. The screen keeps it as a member and ties the call's callback to it:
//     if (!claim_.take()) return;
//     ServerModel::getInstance()->GetReward(
//         ServerModel::ResultCallback(this, fn).settling(claim_, [this] { restoreButton(); }),
//         id, type);
// A screen may also take it for work of its own after the reply (coins still flying) and
// release it when that is done.
class RequestGuard {
public:
    bool isHeld() const { return held_; }
    // False, changing nothing, while it is held.
    bool take() {
        if (held_) return false;
        held_ = true;
        return true;
    }
    void release() { held_ = false; }

private:
    bool held_ = false;
};

// What one request owes its screen's guard. Shared by the callback's copies and the request:
// it settles once, either when the callback is about to run (answered) or when the request ends
// without running it (no reply, a reply its branch could not read). Only while the owner lives,
// since the guard is the owner's member.
class RequestSettlement {
public:
    RequestSettlement() = default;
    RequestSettlement(engine::Ref* owner, RequestGuard& guard, std::function<void()> unanswered)
        : state_(std::make_shared<State>()) {
        state_->owner = owner;
        state_->guard = &guard;
        state_->unanswered = std::move(unanswered);
    }

    // Releases the guard; an unanswered request then runs the screen's `unanswered`.
    void settle(bool answered) const {
        if (!state_ || state_->done) return;
        state_->done = true;
        // The screen's follow-up may close it; it stays until the follow-up returns.
        engine::RefPtr<engine::Ref> keep(state_->owner.get());
        if (!keep) return;
        state_->guard->release();
        std::function<void()> unanswered = std::move(state_->unanswered);
        if (!answered && unanswered) unanswered();
    }

private:
    struct State {
        engine::WeakRef<engine::Ref> owner;
        RequestGuard* guard = nullptr;
        std::function<void()> unanswered;
        bool done = false;
    };
    std::shared_ptr<State> state_;
};
