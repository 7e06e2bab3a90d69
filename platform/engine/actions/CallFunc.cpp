/*
 * Keeps a copy of a callable and runs it on execute; an empty one is accepted and does nothing.
 */
#include "engine/actions/CallFunc.h"

#include <new>

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return initAndAutorelease(new (std::nothrow) CallFunc(), function);
}

bool CallFunc::init(const std::function<void()>& function) {
    function_ = function;
    return true;
}

void CallFunc::execute() {
    if (function_) function_();
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

}  // namespace engine
