#pragma once

#include <functional>
#include <string>
#include <vector>

class Transcript;

// A session script: steps taken in order, one frame at a time. Each step waits for its moment
// (polled once per frame, bounded in frames), then acts once, as a person would: waiting for a
// screen to appear, then tapping or typing. A step that does not come within its bound, or whose
// poll reports a failure (an error box instead of the next screen), ends the script with a
// message that says which step it was and what was on screen.
class PlayScript {
public:
    struct Poll {
        enum class State { Wait, Ready, Fail };
        State state = State::Wait;
        std::string failure;

        static Poll wait() { return Poll(); }
        static Poll ready() { return Poll{State::Ready, {}}; }
        static Poll fail(std::string why) { return Poll{State::Fail, std::move(why)}; }
        static Poll readyIf(bool condition) { return condition ? ready() : wait(); }
    };

    struct Step {
        // What the step waits for, as the transcript shows it ("the lobby scene shows").
        std::string what;
        int boundFrames = 0;
        std::function<Poll()> poll;
        // Runs once, in the frame the poll is ready; a non-empty result fails the script. May be
        // empty (a step that only waits).
        std::function<std::string()> act;
        // Extra words for a step that times out (the status line on screen, a likely cause).
        std::function<std::string()> hint;
    };

    enum class State { Running, Done, Failed };

    explicit PlayScript(Transcript& transcript);

    void add(Step step);
    // A step that, when `skip` is true at its turn, does not apply (an entry a list turned out
    // not to have) and is passed over without a line.
    void add(Step step, std::function<bool()> skip);
    // Checked every frame before the current step: a non-empty answer (the scene the session
    // was in is gone) ends the script at once with it, whatever the step waits for.
    void setGuard(std::function<std::string()> guard) { guard_ = std::move(guard); }
    // While `held` is true a waiting step's frames do not count against its bound, up to
    // `stretch` times the bound in all: frames that run faster than the time-outs of what is
    // awaited (a service call, in real seconds) leave those time-outs their time.
    void setHold(std::function<bool()> held, int stretch) {
        held_ = std::move(held);
        stretch_ = stretch;
    }

    // One frame of the script: polls the current step and acts when it is ready. The next step
    // is first polled in the next frame, so every action has a frame to take effect.
    State onFrame();

    State state() const { return state_; }
    const std::string& failure() const { return failure_; }
    size_t stepCount() const { return steps_.size(); }

private:
    void fail(const std::string& why);

    Transcript& transcript_;
    std::vector<Step> steps_;
    std::vector<std::function<bool()>> skips_;  // one per step, mostly empty
    std::function<std::string()> guard_;
    std::function<bool()> held_;
    int stretch_ = 1;
    int heldFrames_ = 0;  // of the current step
    size_t current_ = 0;
    int waited_ = 0;
    State state_ = State::Running;
    std::string failure_;
};
