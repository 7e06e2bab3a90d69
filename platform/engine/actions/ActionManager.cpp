#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The actions taken off the manager, in the order taken. Stopping and
// releasing them may run arbitrary code (an action's destructor releases what
// its callbacks captured), so it happens only once the manager's own lists are
// consistent again. A node removed from the board takes one or two actions
// with it: those are held without the heap.
using Removed = boost::container::small_vector<Action*, 4>;

void stopAndRelease(const Removed& removed) {
    for (Action* action : removed) {
        if (action->getTarget()) action->stop();
        action->release();
    }
}

// A frame walks each target's action and node, which with many targets live
// beyond the core's caches; asking for them a few targets ahead overlaps the
// misses.
constexpr size_t kPrefetchAhead = 4;

}  // namespace

void ActionManager::Element::push(const Running& running) {
    if (count == 0) {
        first = running;
    } else {
        more.push_back(running);
    }
    ++count;
}

void ActionManager::Element::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (at(i).action) at(kept++) = at(i);
    }
    count = kept;
    more.resize(kept > 0 ? kept - 1 : 0);
}

size_t ActionManager::Element::runningCount() const {
    size_t running = 0;
    for (size_t i = 0; i < count; ++i) {
        if (at(i).action) ++running;
    }
    return running;
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    if (!target) return nullptr;
    const size_t slot = target->actionSlot_;
    return slot < elements_.size() && elements_[slot].target == target ? &elements_[slot] : nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        Log::once("action-running-twice",
                  "ActionManager::addAction: the action is already running");
        return;
    }
    Element* element = find(target);
    if (!element) {
        target->retain();
        target->actionSlot_ = elements_.size();
        elements_.emplace_back();
        element = &elements_.back();
        element->target = target;
        element->paused = paused;
    }
    action->retain();
    element->push(Running{action, inPass_ ? pass_ : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getTarget() ? action->getTarget() : action->getOriginalTarget();
    removeMatching(target, [action](Action* running) { return running == action; }, true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeMatching(target, [tag](Action* running) { return running->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    removeMatching(target, [tag](Action* running) { return running->getTag() == tag; }, false);
}

void ActionManager::removeMatching(Node* target, const std::function<bool(Action*)>& matches,
                                   bool firstOnly) {
    Element* element = find(target);
    if (!element) return;
    Removed removed;
    for (size_t i = 0; i < element->count; ++i) {
        Running& running = element->at(i);
        if (!running.action || !matches(running.action)) continue;
        removed.push_back(running.action);
        running.action = nullptr;
        needsSweep_ = true;
        if (firstOnly) break;
    }
    sweep();
    stopAndRelease(removed);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    Removed removed;
    for (size_t i = 0; i < element->count; ++i) {
        Running& running = element->at(i);
        if (running.action) {
            removed.push_back(running.action);
            running.action = nullptr;
            needsSweep_ = true;
        }
    }
    sweep();
    stopAndRelease(removed);
}

void ActionManager::removeAllActions() {
    Removed removed;
    for (Element& element : elements_) {
        for (size_t i = 0; i < element.count; ++i) {
            Running& running = element.at(i);
            if (running.action) {
                removed.push_back(running.action);
                running.action = nullptr;
                needsSweep_ = true;
            }
        }
    }
    sweep();
    stopAndRelease(removed);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) return nullptr;
    for (size_t i = 0; i < element->count; ++i) {
        Action* action = element->at(i).action;
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    return element ? element->runningCount() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const Element& element : elements_) count += element.runningCount();
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    ++pass_;
    inPass_ = true;
    // Elements are only appended during the pass and their actions only
    // appended or nulled, so indices stay valid; every target is retained.
    // A step may grow the lists and move them, so entries are looked up
    // again after it.
    for (size_t e = 0; e < elements_.size(); ++e) {
        if (e + kPrefetchAhead < elements_.size()) {
            const Element& ahead = elements_[e + kPrefetchAhead];
            __builtin_prefetch(ahead.first.action);
            __builtin_prefetch(ahead.target);
        }
        for (size_t i = 0; i < elements_[e].count && !elements_[e].paused; ++i) {
            const Running& running = elements_[e].at(i);
            Action* action = running.action;
            if (!action || running.addedInPass == pass_) continue;
            action->retain();  // survives being removed from inside its own step
            action->step(dt);
            Running& after = elements_[e].at(i);
            if (after.action == action && action->isDone()) {
                after.action = nullptr;
                needsSweep_ = true;
                action->stop();
                action->release();
            }
            action->release();
        }
    }
    inPass_ = false;
    sweep();
}

void ActionManager::sweep() {
    if (inPass_ || !needsSweep_) return;
    needsSweep_ = false;
    size_t deadCount = 0;
    for (Element& element : elements_) {
        // Most targets run one action that is still running: nothing to close up.
        if (element.count == 1 && element.first.action) continue;
        element.compact();
        if (element.count == 0) ++deadCount;
    }
    if (deadCount == 0) return;
    std::vector<Node*> dead;
    dead.reserve(deadCount);
    size_t kept = 0;
    for (size_t e = 0; e < elements_.size(); ++e) {
        Node* target = elements_[e].target;
        if (elements_[e].count == 0) {
            dead.push_back(target);
            continue;
        }
        if (kept != e) {
            elements_[kept] = std::move(elements_[e]);
            target->actionSlot_ = kept;
        }
        ++kept;
    }
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(kept), elements_.end());
    // Releasing a target may destroy it, and its destructor calls back in.
    for (Node* target : dead) target->release();
}

}  // namespace engine
