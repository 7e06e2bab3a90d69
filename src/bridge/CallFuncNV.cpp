#include "bridge/CallFuncNV.h"

#include <new>

CallFuncNV* CallFuncNV::create(const Callback& callback) {
    auto* action = new (std::nothrow) CallFuncNV();
    if (action != nullptr && action->initWithFunction(callback)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool CallFuncNV::initWithFunction(const Callback& callback) {
    callback_ = callback;
    return true;
}

void CallFuncNV::execute() {
    if (!callback_) return;
    // Copies first: the callback may stop this action and so let it go.
    const Callback callback = callback_;
    callback(target_, value_);
}

CallFuncNV* CallFuncNV::clone() const {
    return create(callback_);
}
