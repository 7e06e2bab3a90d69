#pragma once

#include <new>
#include <utility>

namespace engine {

// The create() idiom: construct without throwing, run init with the given
// arguments, hand the object to the autorelease pool. When construction or
// init fails the object is deleted and the caller gets nullptr.

// Finishes a create() for an object constructed by the caller (who may reach
// a protected constructor): init(args...) must be callable and return bool.
template <class T, class... InitArgs>
T* initAndAutorelease(T* object, InitArgs&&... initArgs) {
    if (object && object->init(std::forward<InitArgs>(initArgs)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// For classes whose default constructor is public.
template <class T, class... InitArgs>
T* createRef(InitArgs&&... initArgs) {
    return initAndAutorelease(new (std::nothrow) T(), std::forward<InitArgs>(initArgs)...);
}

}  // namespace engine

// Declares `static Type* create()` inside a class body (the constructor may be
// protected).
#define ENGINE_CREATE_FUNC(Type)                                        \
    static Type* create() {                                             \
        return ::engine::initAndAutorelease(new (std::nothrow) Type()); \
    }
