#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs its actions one after another; time left over when one ends goes to
// the next, and instants on the way run in order within the same step. If the
// sequence is stopped from inside one of its actions (its node cleaned up, for
// example), the actions after it do not run.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the list ends at the first nullptr.
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        std::vector<FiniteTimeAction*> list;
        bool ended = false;
        (void)std::initializer_list<int>{(collect(list, ended, actions), 0)...};
        return create(list);
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const RefVector<FiniteTimeAction>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    static void collect(std::vector<FiniteTimeAction*>& list, bool& ended,
                        FiniteTimeAction* action) {
        if (!action) ended = true;
        if (!ended) list.push_back(action);
    }

    // One action with the time it ends at; the list is one block so that a
    // change of action reads a single buffer.
    struct Step {
        FiniteTimeAction* action;  // retained
        double end;
    };

    double startOf(size_t index) const { return index == 0 ? 0.0 : steps_[index - 1].end; }
    void setCurrent(int index);

    // Read every frame, so kept beside the base class's fields: the action
    // started last (-1 before any) and the span it owns.
    int current_ = -1;
    bool currentDone_ = false;  // the current action is an instant that ran
    FiniteTimeAction* currentAction_ = nullptr;
    double currentStart_ = 0.0;
    double currentEnd_ = 0.0;
    std::vector<Step> steps_;
};

}  // namespace engine
