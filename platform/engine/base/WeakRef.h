#pragma once

#include <cstddef>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Points at an engine object without keeping it alive, and reads null from the moment the
// object's last reference goes. A screen that is closed and built again is a new object, so a
// weak reference to the old one stays null. Main thread only.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : object_(object), link_(object ? object->weakLink() : nullptr) { hold(); }
    WeakRef(const WeakRef& other) : object_(other.object_), link_(other.link_) { hold(); }
    WeakRef(WeakRef&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), link_(std::exchange(other.link_, nullptr)) {}
    ~WeakRef() { drop(); }

    WeakRef& operator=(WeakRef other) noexcept {
        std::swap(object_, other.object_);
        std::swap(link_, other.link_);
        return *this;
    }

    // The object while it lives, else null.
    T* get() const { return link_ && link_->target ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    void hold() {
        if (link_) ++link_->holders;
    }
    void drop() {
        if (link_ && --link_->holders == 0) delete link_;
        link_ = nullptr;
    }

    T* object_ = nullptr;
    detail::WeakLink* link_ = nullptr;
};

// Wraps `fn` so that it runs, given the object first, only while `object` lives. For deferred
// callbacks into screens: the wrapper never keeps the screen alive.
template <class T, class F>
auto whileAlive(T* object, F fn) {
    return [weak = WeakRef<T>(object), fn = std::move(fn)](auto&&... args) {
        if (T* live = weak.get()) fn(live, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
