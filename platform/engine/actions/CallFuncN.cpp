/*
 * Runs a stored callable with the action's current target as argument; an empty callable is
 * skipped, and a clone carries its own copy.
 */
#include "engine/actions/CallFuncN.h"

#include <new>

namespace engine {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return initAndAutorelease(new (std::nothrow) CallFuncN(), function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    function_ = function;
    return true;
}

void CallFuncN::execute() {
    if (function_) function_(target_);
}

CallFuncN* CallFuncN::clone() const {
    return create(function_);
}

}  // namespace engine
