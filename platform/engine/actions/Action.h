#pragma once

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// The base of every action. The action manager starts an action on its target
// when it is run, steps it once per frame with the frame's dt until isDone(),
// then stops it. An action runs on one target at a time; once stopped it may
// be run again.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that has not been started.
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased, or nullptr where no
    // reverse is natural (the "to" actions).
    virtual Action* reverse() const;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is removed; the target is forgotten.
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt);
    // Progress from 0 (start) to 1 (end); eases may go outside that range.
    virtual void update(float progress);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was run on (kept after stop).
    Node* getOriginalTarget() const { return originalTarget_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace engine
