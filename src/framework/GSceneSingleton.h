#pragma once

#include <new>

#include "framework/GScene.h"

// The single-instance part of a scene class T:
//     class HomeScene : public GSceneSingleton<HomeScene> { ... };
// createScene() builds the scene on first use, autoreleased; the destructor clears the
// instance, so the first call after the director has let the scene go builds a new one.
template <class T>
class GSceneSingleton : public GScene {
public:
    static T* createScene() {
        if (!instance_) {
            T* scene = new (std::nothrow) T();
            if (!scene) return nullptr;
            scene->autorelease();
            instance_ = scene;
        }
        return static_cast<T*>(instance_);
    }

    // The current scene, or nullptr; never builds one.
    static T* GetScene() { return static_cast<T*>(instance_); }

protected:
    GSceneSingleton() { detachInstance_ = &detach; }
    ~GSceneSingleton() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static void detach(GScene* scene) {
        if (instance_ && instance_ == scene) instance_ = nullptr;
    }

    static GSceneSingleton* instance_;
};

template <class T>
GSceneSingleton<T>* GSceneSingleton<T>::instance_ = nullptr;
