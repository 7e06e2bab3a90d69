/*
 * Keeps per-frame updates in priority order and timers in arrival order, each entry owned by one
 * list. Scheduling goes through add and place, which parks new entries in added_ while a pass
 * runs; update moves them into the real lists afterwards. Unscheduling only marks an entry through
 * remove, and sweep later takes marked entries out, doing nothing during a pass. Lookups therefore
 * skip removed entries and search added_ too, while entriesOf_ counts entries per target so that
 * whole-target calls can return early.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/MainThreadQueue.h"

namespace engine {
namespace {

// Frames carry float dt, so accumulated time may fall a hair short of an
// interval that it has really reached.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// One scheduled callback, either a per-frame update or a timer. Updates are looked up by target
// alone and use priority; timers are looked up by target and key.
struct Scheduler::Entry {
    void* target = nullptr;
    Callback callback;
    bool isUpdate = false;
    int priority = 0;
    std::string key;
    float interval = 0.f;
    // Runs allowed after the first, so a timer ends once timesExecuted exceeds this: with 2 it
    // fires three times.
    unsigned int repeat = 0;
    float delay = 0.f;
    // True until the initial delay has passed; runTimer then clears it and continues with the
    // interval.
    bool useDelay = false;
    double elapsed = 0.0;
    unsigned int timesExecuted = 0;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdateCallback(Callback callback, void* target, int priority, bool paused) {
    if (!target || !callback) return;
    if (Entry* existing = findUpdate(target)) {
        // At an unchanged priority the existing entry stays as it is, and the new callback and
        // paused flag are dropped.
        if (existing->priority == priority) return;
        remove(existing);
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->isUpdate = true;
    entry->priority = priority;
    entry->paused = paused;
    add(std::move(entry));
    sweep();
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Entry* entry = findUpdate(target)) remove(entry);
    sweep();
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!target || !callback) return;
    // Marking the old entry before adding the new one keeps at most one live timer per key and
    // target.
    if (Entry* existing = findTimer(key, target)) remove(existing);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->key = key;
    entry->interval = std::max(interval, 0.f);
    entry->repeat = repeat;
    entry->delay = delay;
    entry->useDelay = delay > 0.f;
    entry->paused = paused;
    add(std::move(entry));
    sweep();
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, void* target, float delay, const std::string& key) {
    // No repeats and a zero interval: the timer ends after one run, which without a positive delay
    // comes at the timer's first unpaused step.
    schedule(std::move(callback), target, 0.f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Entry* entry = findTimer(key, target)) remove(entry);
    sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (!hasEntriesOf(target)) return;
    for (auto* list : {&updates_, &timers_, &added_}) {
        for (auto& entry : *list) {
            if (entry->target == target && !entry->removed) remove(entry.get());
        }
    }
    sweep();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &timers_, &added_}) {
        for (auto& entry : *list) {
            if (!entry->removed) remove(entry.get());
        }
    }
    sweep();
}

void Scheduler::pauseTarget(void* target) {
    if (!hasEntriesOf(target)) return;
    for (auto* list : {&updates_, &timers_, &added_}) {
        for (auto& entry : *list) {
            if (entry->target == target) entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(void* target) {
    if (!hasEntriesOf(target)) return;
    for (auto* list : {&updates_, &timers_, &added_}) {
        for (auto& entry : *list) {
            if (entry->target == target) entry->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    if (!hasEntriesOf(target)) return false;
    for (const auto* list : {&updates_, &timers_, &added_}) {
        for (const auto& entry : *list) {
            // The first live entry answers for the target. The count also covers removed entries,
            // so the early check alone cannot decide this.
            if (entry->target == target && !entry->removed) return entry->paused;
        }
    }
    return false;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    MainThreadQueue::instance().post(std::move(fn));
}

void Scheduler::update(float dt) {
    inPass_ = true;
    // Neither list grows during the pass (new entries wait in added_) and
    // removed entries stay in place until the sweep, so indices stay valid.
    for (size_t i = 0; i < updates_.size(); ++i) {
        Entry& entry = *updates_[i];
        if (!entry.removed && !entry.paused) entry.callback(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry& entry = *timers_[i];
        if (!entry.removed && !entry.paused) runTimer(entry, dt);
    }
    // Cleared before placing, since place would otherwise put the entries straight back into
    // added_.
    inPass_ = false;

    std::vector<std::unique_ptr<Entry>> added;
    // Moving entries out leaves null pointers behind. The swap keeps those in a local vector, away
    // from added_, whose elements the lookups dereference.
    added.swap(added_);
    for (auto& entry : added) place(std::move(entry));
    sweep();
}

// Advances one timer by dt and fires it as often as is due. A callback may unschedule its own
// timer, so finished is checked after each run.
void Scheduler::runTimer(Entry& entry, float dt) {
    entry.elapsed += dt;
    auto fire = [&entry](float covered) {
        entry.callback(covered);
        ++entry.timesExecuted;
    };
    auto finished = [this, &entry]() {
        if (entry.removed) return true;
        if (entry.repeat != REPEAT_FOREVER && entry.timesExecuted > entry.repeat) {
            remove(&entry);
            return true;
        }
        return false;
    };

    if (entry.useDelay) {
        if (entry.elapsed + kTimeTolerance < entry.delay) return;
        entry.useDelay = false;
        entry.elapsed -= entry.delay;
        fire(entry.delay);
        // An every-frame timer stops here, or the branch below would fire it a second time in the
        // same step.
        if (finished() || entry.interval <= 0.f) return;
    }
    if (entry.interval <= 0.f) {
        // Every frame, covering the time since the previous run.
        float covered = static_cast<float>(entry.elapsed);
        entry.elapsed = 0.0;
        fire(covered);
        finished();
        return;
    }
    // Time left over carries into the next step: with an interval of 0.5 and 1.2 elapsed it fires
    // twice and keeps 0.2. If the first callback pauses the target, 0.7 stays for after the
    // resume.
    while (entry.elapsed + kTimeTolerance >= entry.interval) {
        entry.elapsed -= entry.interval;
        fire(entry.interval);
        if (finished() || entry.paused) return;
    }
}

Scheduler::Entry* Scheduler::findUpdate(const void* target) const {
    for (const auto* list : {&updates_, &added_}) {
        for (const auto& entry : *list) {
            if (entry->isUpdate && entry->target == target && !entry->removed) return entry.get();
        }
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto* list : {&timers_, &added_}) {
        for (const auto& entry : *list) {
            if (!entry->isUpdate && entry->target == target && entry->key == key &&
                !entry->removed) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

void Scheduler::add(std::unique_ptr<Entry> entry) {
    // Counted here and not in place, because an entry added during a pass goes through place
    // twice.
    entriesOf_.add(entry->target);
    place(std::move(entry));
}

void Scheduler::place(std::unique_ptr<Entry> entry) {
    // Reached when an entry was scheduled and unscheduled within the same pass; its count is
    // dropped and it is destroyed on return.
    if (entry->removed) {
        forget(*entry);
        return;
    }
    if (inPass_) {
        added_.push_back(std::move(entry));
    } else if (entry->isUpdate) {
        // Inserts behind equal priorities: a new 0 among 0, 0, 5 lands third, so equals keep their
        // scheduling order.
        auto pos = std::upper_bound(
            updates_.begin(), updates_.end(), entry->priority,
            [](int priority, const std::unique_ptr<Entry>& e) { return priority < e->priority; });
        updates_.insert(pos, std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

void Scheduler::remove(Entry* entry) {
    entry->removed = true;
    needsSweep_ = true;
}

void Scheduler::sweep() {
    if (!needsSweep_ || inPass_) return;
    // Cleared first, so that a removal made while the dead entries are destroyed can ask for a
    // sweep of its own.
    needsSweep_ = false;
    // Entries are moved out before they are destroyed: destroying a callback
    // may release objects whose destructors unschedule.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto* list : {&updates_, &timers_, &added_}) {
        auto keep =
            std::stable_partition(list->begin(), list->end(),
                                  [](const std::unique_ptr<Entry>& e) { return !e->removed; });
        for (auto it = keep; it != list->end(); ++it) dead.push_back(std::move(*it));
        list->erase(keep, list->end());
    }
    // Counts are dropped while the entries still exist; they are destroyed when dead goes out of
    // scope, with the lists already closed up.
    for (const auto& entry : dead) forget(*entry);
}

void Scheduler::forget(const Entry& entry) {
    entriesOf_.drop(entry.target);
}

}  // namespace engine
