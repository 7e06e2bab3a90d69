/*
 * Runs a list of steps as a state machine that moves on by at most one step per onFrame() call. A
 * step goes from its skip test through the guard and its poll to its act, and the wait counters
 * are back at zero when the next one starts. Done and Failed are final: later calls return the
 * state without polling anything.
 */
#include "PlayScript.h"

#include "Transcript.h"

PlayScript::PlayScript(Transcript& transcript) : transcript_(transcript) {}

void PlayScript::add(Step step) {
    add(std::move(step), nullptr);
}

void PlayScript::add(Step step, std::function<bool()> skip) {
    // Both vectors grow together, so one index serves a step and its skip test; a null test means
    // the step applies.
    steps_.push_back(std::move(step));
    skips_.push_back(std::move(skip));
}

PlayScript::State PlayScript::onFrame() {
    if (state_ != State::Running) return state_;
    if (current_ >= steps_.size()) {
        state_ = State::Done;
        return state_;
    }
    // Asked until the step's first waiting frame, so a step that has begun to wait is no longer
    // skipped.
    if (waited_ == 0 && heldFrames_ == 0 && skips_[current_] && skips_[current_]()) {
        ++current_;
        if (current_ >= steps_.size()) state_ = State::Done;
        return state_;
    }
    Step& step = steps_[current_];
    if (guard_) {
        if (const std::string why = guard_(); !why.empty()) {
            fail(step.what + ": " + why);
            return state_;
        }
    }
    const Poll poll = step.poll ? step.poll() : Poll::ready();
    if (poll.state == Poll::State::Fail) {
        fail(step.what + ": " + poll.failure);
        return state_;
    }
    if (poll.state == Poll::State::Wait) {
        // With a bound of 600 and a stretch of 10, up to 5400 frames can be held on top of the 600
        // counted ones; a stretch of 1 holds none.
        if (held_ && heldFrames_ < step.boundFrames * (stretch_ - 1) && held_()) {
            ++heldFrames_;
            return state_;
        }
        // A bound of 3 allows three counted waits and fails on the fourth.
        if (++waited_ > step.boundFrames) {
            std::string why = step.what + ": did not happen within " +
                              std::to_string(step.boundFrames) + " frames";
            const std::string hint = step.hint ? step.hint() : std::string();
            if (!hint.empty()) why += " (" + hint + ")";
            fail(why);
        }
        return state_;
    }
    transcript_.line("step", step.what + " (after " + std::to_string(waited_) + " frames)");
    if (step.act) {
        const std::string error = step.act();
        if (!error.empty()) {
            fail(step.what + ": " + error);
            return state_;
        }
    }
    ++current_;
    waited_ = 0;
    heldFrames_ = 0;
    if (current_ >= steps_.size()) state_ = State::Done;
    return state_;
}

void PlayScript::fail(const std::string& why) {
    state_ = State::Failed;
    failure_ = why;
    transcript_.line("FAILED", why);
}
