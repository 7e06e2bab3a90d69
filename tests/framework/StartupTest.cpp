/*
 * Replays the application's launch in the order the platform uses: loadLibrary runs the native
 * entry that creates the GameApplication, then the tests call the engine's callbacks on that
 * object. They check the GL attributes, the view, the visible size, the connection and the splash
 * scene, and then how animation and sound follow the activity into the background and back. The
 * application and other singletons carry state between calls, so the tests first set the values
 * they mean to see changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTest.h"
#include "android/AndroidLog.h"
#include "engine/device/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scheduler.h"
#include "framework/AppInit.h"
#include "framework/GameApplication.h"
#include "framework/SoundConfig.h"
#include "login/SplashScene.h"
#include "model/SmartFoxConnection.h"

namespace {

const char* const kMusic = "sounds/bg_menu.mp3";
const char* const kEffect = "sounds/bell.mp3";

// What the Android side and the engine do when the library loads: the app-init entry (once a
// process), then the engine's calls on the application object.
engine::Application* loadLibrary() {
    android::JniEnv env;
    tolvane_app_init(&env);
    return engine::Application::getInstance();
}

class StartupTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Ensures that a missing client after launch says something about the launch and not about
        // an earlier test.
        SmartFoxConnection::Instance()->client.reset();
    }
};

TEST_F(StartupTest, AppInitLogsItsNameAndCreatesTheApplicationOnce) {
    // Drops lines logged earlier, so that the count below covers only the two loads of this test.
    android::AndroidLog::clear();
    engine::Application* app = loadLibrary();
    ASSERT_NE(nullptr, dynamic_cast<GameApplication*>(app));
    EXPECT_EQ(app, loadLibrary()) << "a second load keeps the one application";

    const std::vector<android::AndroidLog::Line> lines = android::AndroidLog::lines();
    // One line for each of the two loads: the entry logs its name again even when it keeps the
    // existing application.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ((android::AndroidLog::Line{android::LogPriority::Debug, "main", "tolvane_app_init"}),
              lines[0]);
}

TEST_F(StartupTest, LaunchSetsUpTheViewTheConnectionAndTheSplashScene) {
    engine::testing::resetEngine(engine::Size(1440.f, 2960.f));
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // These starting values all differ from the ones expected below (stats on, 30 frames a second,
    // one bit per channel, no stencil), so the checks pass only if the launch sets them itself.
    director->setDisplayStats(true);
    director->setAnimationInterval(1.0 / 30);
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{1, 1, 1, 1, 1, 1, 0});

    engine::Application* app = loadLibrary();
    // The attributes are set before launching, since a GL context takes them when it is created.
    app->initGLContextAttrs();
    ASSERT_TRUE(app->applicationDidFinishLaunching());

    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(8, attrs.redBits);
    EXPECT_EQ(8, attrs.greenBits);
    EXPECT_EQ(8, attrs.blueBits);
    EXPECT_EQ(8, attrs.alphaBits);
    EXPECT_EQ(24, attrs.depthBits);
    EXPECT_EQ(8, attrs.stencilBits);

    EXPECT_EQ(view, director->getOpenGLView()) << "the view of the glue is kept";
    EXPECT_EQ("tolvane", view->getViewName());
    // The width follows the screen's shape at a height of 1136: 1440 * 1136 / 2960 = 552.6, which
    // becomes 553.
    EXPECT_EQ(engine::Size(553.f, 1136.f), director->getVisibleSize());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(1.0 / 60, director->getAnimationInterval());

    // The connection exists, but nothing is built or pumped until the login asks.
    EXPECT_TRUE(SmartFoxConnection::IsInitialized());
    EXPECT_FALSE(SmartFoxConnection::Instance()->client);
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(SmartFoxConnection::Instance()));

    // The launch only hands the splash scene to the director; it becomes the running scene on this
    // frame.
    engine::testing::runFrames(1);
    SplashScene* splash = SplashScene::GetScene();
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ(splash, director->getRunningScene());
    ASSERT_NE(nullptr, splash->root) << "the splash layout loads";
    EXPECT_EQ("SplashScene", splash->root->getName());
    EXPECT_EQ(engine::Size(553.f, 1136.f), splash->root->getContentSize());
}

TEST_F(StartupTest, LaunchWithoutAViewCreatesOne) {
    // Takes the view away so that the launch has to make its own, which then carries a different
    // name from a view that was already there.
    engine::Director::getInstance()->setOpenGLView(nullptr);
    ASSERT_TRUE(loadLibrary()->applicationDidFinishLaunching());
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ("My Game", view->getViewName());
    EXPECT_EQ(engine::Size(640.f, 1136.f), engine::Director::getInstance()->getVisibleSize());
}

// Reduces the recorded audio calls to their names, in order, so that a whole sequence can be
// compared at once.
std::vector<std::string> operations(const engine::AudioEngine* audio) {
    std::vector<std::string> names;
    for (const engine::AudioCall& call : audio->getCalls()) names.push_back(call.operation);
    return names;
}

// Only the animation and, while the music switch is on, the music follow the activity.
TEST_F(StartupTest, BackgroundAndForegroundPauseOnlyTheMusicWhenItIsOn) {
    using Calls = std::vector<std::string>;
    // The recorded calls are not cleared between the two steps, so backInForeground repeats what
    // inBackground already holds.
    struct Case {
        bool musicOn;
        Calls inBackground;
        Calls backInForeground;
    };
    const Case cases[] = {
        {true, {"pauseBackgroundMusic"}, {"pauseBackgroundMusic", "resumeBackgroundMusic"}},
        {false, {}, {}},
    };
    engine::Application* app = loadLibrary();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicOn);
        // The music starts before the switch is set, so the case with music off has a track for
        // the switch to pause.
        SoundConfig::getInstance()->playMusic(kMusic, true);
        SoundConfig::getInstance()->setMusicEnable(c.musicOn);
        const unsigned int effect = audio->playEffect(kEffect, true);
        ASSERT_NE(0u, effect);
        // Forgets the calls made while setting up, leaving only those caused by the activity
        // changes.
        audio->clearCalls();

        app->applicationDidEnterBackground();
        EXPECT_FALSE(engine::Director::getInstance()->isAnimationRunning());
        EXPECT_EQ(c.inBackground, operations(audio));
        EXPECT_TRUE(audio->isEffectPlaying(effect));

        app->applicationWillEnterForeground();
        EXPECT_TRUE(engine::Director::getInstance()->isAnimationRunning());
        EXPECT_EQ(c.backInForeground, operations(audio));
        EXPECT_TRUE(audio->isEffectPlaying(effect));
        // With the switch on, the music has been resumed by now. With it off, the track was paused
        // by the switch, and returning to the foreground must not start it.
        EXPECT_EQ(!c.musicOn, audio->isBackgroundMusicPaused())
            << "a track the switch paused stays";
        // Ends this round's effect so that it does not play on into the next case.
        audio->stopAllEffects();
    }
}

}  // namespace
