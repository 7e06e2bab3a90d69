#pragma once

#include <new>
#include <utility>

#include "framework/GScene.h"

// The single-instance part of a scene class T deriving from Base (GScene, or a shared scene
// implementation that two sibling scene classes build on):
//     class HomeScene : public GSceneSingleton<HomeScene> { ... };
// createScene() builds the scene on first use, autoreleased; the destructor clears the
// instance, so the first call after the director has let the scene go builds a new one.
template <class T, class Base = GScene>
class GSceneSingleton : public Base {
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
    template <class... BaseArgs>
    explicit GSceneSingleton(BaseArgs&&... args) : Base(std::forward<BaseArgs>(args)...) {
        this->detachInstance_ = &detach;
    }
    ~GSceneSingleton() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static void detach(GScene* scene) {
        if (instance_ && instance_ == scene) instance_ = nullptr;
    }

    static GSceneSingleton* instance_;
};

template <class T, class Base>
GSceneSingleton<T, Base>* GSceneSingleton<T, Base>::instance_ = nullptr;
