/*
 * Declares an instant action that owns a copy of its function, so values the function captured
 * live as long as the action.
 */
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);

    bool init(const std::function<void()>& function);

    void execute() override;
    CallFunc* clone() const override;

private:
    std::function<void()> function_;
};

}  // namespace engine
