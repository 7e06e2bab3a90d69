#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame, at the scheduler's system
// priority. Targets are visited in the order they got their first action, and
// each target's actions in the order they were run.
//
// A target is retained while it has actions, so a node may remove itself from
// its parent, or drop its last other reference, from inside its own action:
// it lives until the manager lets go after the step. An action removed while
// it runs is stopped and not stepped again; an action run during the manager's
// pass is first stepped in the next frame. Actions of paused targets do not
// advance.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target` (now: it reads its starting state here).
    // `paused` applies when the target has no actions yet. An action already
    // running is refused (and logged).
    void addAction(Action* action, Node* target, bool paused);

    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame; called by the scheduler.
    void update(float dt);

private:
    struct Running {
        Action* action;
        uint64_t addedInPass;
    };
    // Elements are stored by value, one after another, and most targets run
    // a single action, kept inline: a frame walks memory in order instead of
    // chasing a heap object and a heap list per target.
    struct Element {
        Node* target = nullptr;
        Running first{nullptr, 0};
        size_t count = 0;  // removed entries are null until swept
        bool paused = false;
        std::vector<Running> more;  // entries after the first

        Running& at(size_t i) { return i == 0 ? first : more[i - 1]; }
        const Running& at(size_t i) const { return i == 0 ? first : more[i - 1]; }
        void push(const Running& running);
        void compact();
        size_t runningCount() const;
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    // Takes the target's actions that `matches` accepts (only the first when `firstOnly`) off
    // the manager, then stops and releases them.
    void removeMatching(Node* target, const std::function<bool(Action*)>& matches,
                        bool firstOnly);
    void sweep();

    // In order of first action; each target knows its own place, so finding a target's
    // actions (every add, pause, resume and removal) takes no search.
    std::vector<Element> elements_;
    uint64_t pass_ = 0;
    bool inPass_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
