#pragma once

#include <cstddef>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

// One interface of an engine object, held without keeping the object alive: it reads null
// before it is given and from the moment the object is gone, so a late tap or a chip still in
// flight reaches nothing. For a widget that its owner hands what it may ask of the owner.
template <class I>
class WeakInterface {
public:
    WeakInterface() = default;
    WeakInterface(std::nullptr_t) {}
    // `object` is an engine object that offers I.
    template <class T>
    WeakInterface(T* object) : alive_(object), interface_(object) {}
    WeakInterface(engine::Ref* owner, I* offered) : alive_(offered ? owner : nullptr), interface_(offered) {}

    I* get() const { return alive_.get() ? interface_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::WeakRef<engine::Ref> alive_;
    I* interface_ = nullptr;
};

// The nearest of `node` and its parents that offers I: what a screen shown onto an owner asks
// of that owner. Empty when none does.
template <class I>
WeakInterface<I> nearestOffering(const engine::Node* from) {
    for (engine::Node* node = const_cast<engine::Node*>(from); node; node = node->getParent()) {
        if (I* offered = dynamic_cast<I*>(node)) return WeakInterface<I>(node, offered);
    }
    return nullptr;
}
