#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Value.h"

// An instant action that calls a function with the node it runs on and a value: the way an
// answer of the Android side reaches its screen, in the action update of the main thread.
class CallFuncNV : public engine::ActionInstant {
public:
    using Callback = std::function<void(engine::Node*, engine::Value)>;

    static CallFuncNV* create(const Callback& callback);

    bool initWithFunction(const Callback& callback);
    void setValue(const engine::Value& value) { value_ = value; }

    // Without a callback it does nothing.
    void execute() override;
    // Same callback; the value is not copied.
    CallFuncNV* clone() const override;

private:
    CallFuncNV() = default;

    Callback callback_;
    engine::Value value_;
};
