#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Stopping and releasing may run arbitrary code (an action's destructor
// releases what its callbacks captured), so it happens only once the
// manager's own lists are consistent again.
void stopAndRelease(std::vector<Action*>& removed) {
    for (Action* action : removed) {
        if (action->getTarget()) action->stop();
        action->release();
    }
}

}  // namespace

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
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
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        byTarget_[target] = element;
        elements_.push_back(element);
    }
    action->retain();
    element->actions.push_back(Running{action, inPass_ ? pass_ : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getTarget() ? action->getTarget() : action->getOriginalTarget();
    Element* element = find(target);
    if (!element) return;
    std::vector<Action*> removed;
    for (auto& running : element->actions) {
        if (running.action == action) {
            removed.push_back(action);
            running.action = nullptr;
            needsSweep_ = true;
            break;
        }
    }
    sweep();
    stopAndRelease(removed);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<Action*> removed;
    for (auto& running : element->actions) {
        if (running.action && running.action->getTag() == tag) {
            removed.push_back(running.action);
            running.action = nullptr;
            needsSweep_ = true;
            break;
        }
    }
    sweep();
    stopAndRelease(removed);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<Action*> removed;
    for (auto& running : element->actions) {
        if (running.action && running.action->getTag() == tag) {
            removed.push_back(running.action);
            running.action = nullptr;
            needsSweep_ = true;
        }
    }
    sweep();
    stopAndRelease(removed);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<Action*> removed;
    for (auto& running : element->actions) {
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
    std::vector<Action*> removed;
    for (Element* element : elements_) {
        for (auto& running : element->actions) {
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
    Element* element = find(target);
    if (!element) return nullptr;
    for (const auto& running : element->actions) {
        if (running.action && running.action->getTag() == tag) return running.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Running& r) { return r.action != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const Element* element : elements_)
        count += getNumberOfRunningActionsInTarget(element->target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    ++pass_;
    inPass_ = true;
    // Elements are only appended during the pass and their actions only
    // appended or nulled, so indices stay valid; every target is retained.
    for (size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e];
        for (size_t i = 0; i < element->actions.size() && !element->paused; ++i) {
            Action* action = element->actions[i].action;
            if (!action || element->actions[i].addedInPass == pass_) continue;
            action->retain();  // survives being removed from inside its own step
            action->step(dt);
            if (element->actions[i].action == action && action->isDone()) {
                element->actions[i].action = nullptr;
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
    std::vector<Element*> dead;
    for (Element* element : elements_) {
        auto& actions = element->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(),
                                     [](const Running& r) { return r.action == nullptr; }),
                      actions.end());
        if (actions.empty()) dead.push_back(element);
    }
    if (dead.empty()) return;
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const Element* element) { return element->actions.empty(); }),
                    elements_.end());
    for (Element* element : dead) byTarget_.erase(element->target);
    // Releasing a target may destroy it, and its destructor calls back in.
    for (Element* element : dead) {
        Node* target = element->target;
        delete element;
        target->release();
    }
}

}  // namespace engine
