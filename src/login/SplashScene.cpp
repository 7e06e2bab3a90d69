/*
 * Runs the base set-up, then queues a one-shot action that waits a second and asks the scene
 * manager for the menu scene; nothing else here triggers the switch.
 */
#include "login/SplashScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "framework/GSceneManager.h"
#include "framework/SceneIdDefine.h"

namespace {

constexpr float kSplashSeconds = 1.f;

}  // namespace

bool SplashScene::init(GSceneID* id) {
    const bool ready = GScene::init(id);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kSplashSeconds),
        engine::CallFunc::create([] { GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE); }),
        nullptr));
    return ready;
}
