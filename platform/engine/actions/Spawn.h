/*
 * Declares a parallel group that can be built from an argument list, a vector or a pair. All three
 * forms end in the vector create(), which hands the list to init().
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, nullptr): the list ends at the first nullptr.
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        std::vector<FiniteTimeAction*> list;
        bool ended = false;
        (void)std::initializer_list<int>{(collect(list, ended, actions), 0)...};
        return create(list);
    }
    // A nullptr in this list is skipped and later entries still count, unlike in the form above.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    // Once ended is set it stays set, so a, nullptr, b gives a list holding only a.
    static void collect(std::vector<FiniteTimeAction*>& list, bool& ended,
                        FiniteTimeAction* action) {
        if (!action) ended = true;
        if (!ended) list.push_back(action);
    }

    RefVector<FiniteTimeAction> actions_;
    // One flag per action, at the same index as in actions_; reset at every start.
    std::vector<bool> finished_;
};

}  // namespace engine
