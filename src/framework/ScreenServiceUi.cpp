/*
 * Turns the service layer's requests for user interface into calls on the module manager, the
 * message box and the scene manager. It keeps no state of its own, so one object can serve the
 * whole run.
 */
#include "framework/ScreenServiceUi.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/popups/MessageBox.h"

void ScreenServiceUi::install() {
    static ScreenServiceUi ui;  // kept for the whole run
    ServiceUi::install(&ui);
}

bool ScreenServiceUi::showBlocker() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The blocker needs a running scene to sit on; false tells the caller that nothing was shown.
    if (!scene) return false;
    GModuleManager::showModuleID(scene, ModuleIdDefine::LOADING_LAYER, false);
    return true;
}

void ScreenServiceUi::hideBlocker() {
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
}

void ScreenServiceUi::showNotice(const std::string& message) {
    MessageBox::notice(MessageBox::kTitleNotice, message);
}

void ScreenServiceUi::showLoginScreen() {
    GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE);
}
