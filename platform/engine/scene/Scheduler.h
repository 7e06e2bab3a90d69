#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TargetCounts.h"

namespace engine {

// Per-frame updates and timers, keyed by a target pointer (any object; nodes
// pass themselves). One frame of the scheduler runs, in this order: the
// per-frame updates by priority (lowest first; PRIORITY_SYSTEM, where the
// action manager sits, before all others; equal priorities in the order they
// were scheduled), then the timers in the order they were scheduled.
//
// Work scheduled during a frame's pass first runs in the next frame. Anything
// may be unscheduled, and a target destroyed, from inside any callback,
// including its own: the entries are only marked and swept after the pass.
// Timers fire by the time that passed on the director's clock: a step longer
// than an interval fires a repeating timer as many times as the elapsed time
// allows.
class Scheduler {
public:
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

    using Callback = std::function<void(float)>;

    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Calls target->update(dt) every frame. Scheduling a target that already
    // has an update at the same priority keeps the one schedule; at another
    // priority the update moves there.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdateCallback([target](float dt) { target->update(dt); }, target, priority,
                               paused);
    }
    void scheduleUpdateCallback(Callback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    // Fires every `interval` seconds (0: every frame), `repeat` more times
    // after the first (REPEAT_FOREVER: no end); the first time after `delay`
    // when it is above 0, otherwise after `interval`. A key already scheduled
    // for the target is replaced (and starts over).
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused,
                  const std::string& key);
    void scheduleOnce(Callback callback, void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    bool isUpdateScheduled(const void* target) const;

    // The update and every timer of the target.
    void unscheduleAllForTarget(void* target);
    // Everything, the system-priority updates included (test set-up).
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    // True when the target has entries and they are paused.
    bool isTargetPaused(const void* target) const;

    // Runs `fn` on the main thread in a coming frame (after the scheduler's
    // pass); callable from any thread.
    void performFunctionInMainThread(std::function<void()> fn);

    // One frame of the scheduler; called by the director.
    void update(float dt);

private:
    struct Entry;

    Entry* findUpdate(const void* target) const;
    Entry* findTimer(const std::string& key, const void* target) const;
    // A new entry: counted for its target, then placed.
    void add(std::unique_ptr<Entry> entry);
    // Puts an entry into its list (or, removed already, lets it go).
    void place(std::unique_ptr<Entry> entry);
    void forget(const Entry& entry);
    bool hasEntriesOf(const void* target) const { return entriesOf_.has(target); }
    void remove(Entry* entry);
    void runTimer(Entry& entry, float dt);
    void sweep();

    std::vector<std::unique_ptr<Entry>> updates_;  // sorted by priority, stable
    std::vector<std::unique_ptr<Entry>> timers_;   // in scheduling order
    std::vector<std::unique_ptr<Entry>> added_;    // scheduled during a pass
    TargetCounts entriesOf_;  // entries of the lists, removed or not, of each target
    bool inPass_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
