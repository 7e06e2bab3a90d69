#pragma once

// The countdown of one phase of the round: the phase started at `startMs` on the server clock
// (the room's "lastTimeUpdateState") and lasts `lengthMs`. The label counts the whole seconds left
// on the server clock; the ring runs on the frame times from the elapsed time it finds in its
// first frame, so it moves smoothly while the server clock steps. The ring's elapsed seconds stay
// with the caller, which resets them to kRingNotStarted when a phase is to measure afresh.
class PhaseClock {
public:
    static constexpr float kRingNotStarted = -1.f;

    PhaseClock(double startMs, double lengthMs) : startMs_(startMs), lengthMs_(lengthMs) {}

    // Milliseconds left at server time nowMs; negative once the phase is over.
    double msLeft(double nowMs) const { return lengthMs_ - (nowMs - startMs_); }
    // Whole seconds left as the label shows them: rounded up, never below 0.
    int secondsLeft(double nowMs) const;
    // One frame of the ring: a ring not started takes the elapsed server time, then the frame's
    // time is added.
    void advanceRing(float& ringElapsedSeconds, double nowMs, float dt) const;
    // The part of the phase still to run by the ring's elapsed seconds: 1 at the start, 0 at the
    // end, beyond both outside the phase.
    float ringFraction(float ringElapsedSeconds) const;

private:
    double startMs_;
    double lengthMs_;
};
