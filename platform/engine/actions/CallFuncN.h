#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once with the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);

    bool init(const std::function<void(Node*)>& function);

    void execute() override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
