/*
 * Plays a one-colour fade between two scenes. create keeps the incoming scene in the transition,
 * and the first onEnter adds a transparent layer and runs one sequence on it: fade in, fade out,
 * then finish, which hands the kept scene to the director.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Color4B.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new (std::nothrow) TransitionFade();
    if (transition && transition->initWithDuration(duration, scene, color)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!scene || !Scene::init()) return false;
    inScene_ = scene;
    // A negative duration becomes 0, so both fades get a half of 0.
    duration_ = std::max(0.f, duration);
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // Entering again (replaced by itself) does not start a second fade.
    if (started_) return;
    started_ = true;
    // Alpha starts at 0, so nothing shows until FadeIn raises it.
    fadeLayer_ = LayerColor::create(Color4B(color_.r, color_.g, color_.b, 0));
    if (!fadeLayer_) {
        // Without a layer there is no sequence to call finish, and the director would stay on the
        // transition.
        finish();
        return;
    }
    addChild(fadeLayer_);
    const float half = duration_ / 2;
    fadeLayer_->runAction(Sequence::create(FadeIn::create(half), FadeOut::create(half),
                                           CallFunc::create([this] { finish(); }), nullptr));
}

void TransitionFade::finish() {
    Director::getInstance()->replaceScene(inScene_.get());
}

}  // namespace engine
