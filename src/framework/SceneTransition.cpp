/*
 * Builds a white fade into a scene; the depth test it turns off is not turned on again here.
 */
#include "framework/SceneTransition.h"

#include "engine/base/Color3B.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

engine::TransitionFade* createTransition(int /*type*/, float duration, engine::Scene* scene) {
    engine::Director::getInstance()->setDepthTest(false);
    return engine::TransitionFade::create(duration, scene, engine::Color3B::WHITE);
}
