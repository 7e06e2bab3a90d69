#pragma once

#include "engine/base/Color3B.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

// A scene that stands between two scenes: a full-screen layer of one colour fades in over the
// first half of the duration and out over the second, after which the director replaces the
// transition with the incoming scene (from the next frame on, as every replacement). Headless:
// the layer's opacity is what drawing would use; the incoming scene enters only then.
class TransitionFade : public Scene {
public:
    // Autoreleased; null without a scene to go to.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    Scene* getInScene() const { return inScene_.get(); }
    float getDuration() const { return duration_; }
    const Color3B& getColor() const { return color_; }
    // The fading layer, once the transition runs.
    LayerColor* getFadeLayer() const { return fadeLayer_; }

    void onEnter() override;

protected:
    TransitionFade() = default;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

private:
    void finish();

    RefPtr<Scene> inScene_;
    float duration_ = 0.f;
    Color3B color_;
    LayerColor* fadeLayer_ = nullptr;  // a child
    bool started_ = false;
};

}  // namespace engine
