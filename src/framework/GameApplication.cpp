/*
 * Carries the game from the engine's launch call to its splash scene, then follows the system as
 * the app leaves and regains the foreground. Launch readies the view first, then the service's
 * screens and the game-server connection, and starts the first scene last, so that scene finds
 * them in place. The background and foreground handlers mirror each other, and both consult the
 * music switch.
 */
#include "framework/GameApplication.h"

#include "engine/device/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "framework/GSceneManager.h"
#include "framework/SceneIdDefine.h"
#include "framework/ScreenServiceUi.h"
#include "framework/SoundConfig.h"
#include "model/SmartFoxConnection.h"

namespace {

constexpr engine::Size designResolutionSize(640.f, 1136.f);

}  // namespace

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        // On the device the engine's glue has made the view already.
        view = engine::GLView::create("My Game");
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    // A floating-point division: the integer 1 / 60 would give an interval of 0.
    director->setAnimationInterval(1.0 / 60);
    view->setDesignResolutionSize(designResolutionSize.width, designResolutionSize.height,
                                  engine::ResolutionPolicy::FIXED_HEIGHT);

    ScreenServiceUi::install();
    SmartFoxConnection::Instance();
    GSceneManager::Instance()->StartWithScene(SceneIdDefine::SPLASH_SCENE);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    if (SoundConfig::getInstance()->isMusicEnable()) {
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    }
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    // With the switch off, SoundConfig has already paused its track, and resuming here would make
    // it audible.
    if (SoundConfig::getInstance()->isMusicEnable()) {
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
}
