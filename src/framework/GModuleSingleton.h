#pragma once

#include <new>

#include "framework/GModuleLayer.h"

// The single-instance part of a module class T deriving from Base (GModuleLayer, or the
// three-dice class that a one-die module extends):
//     class LobbyMailLayer : public GModuleSingleton<LobbyMailLayer> { ... };
// Instance() builds the layer on first use, autoreleased, so it lasts to the end of the frame
// unless it is shown; the destructor clears the instance, so the next Instance() builds anew.
template <class T, class Base = GModuleLayer>
class GModuleSingleton : public Base {
public:
    static T* Instance() {
        if (!instance_) {
            T* layer = new (std::nothrow) T();
            if (!layer) return nullptr;
            layer->autorelease();
            instance_ = layer;
        }
        return static_cast<T*>(instance_);
    }

    // The current instance, or nullptr; never builds one.
    static T* existingInstance() { return static_cast<T*>(instance_); }

protected:
    GModuleSingleton() = default;
    ~GModuleSingleton() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    // Kept as the base type so the destructor compares without casting a half-destroyed object.
    static GModuleSingleton* instance_;
};

template <class T, class Base>
GModuleSingleton<T, Base>* GModuleSingleton<T, Base>::instance_ = nullptr;
