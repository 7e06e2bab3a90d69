/*
 * Drives GSceneManager through scene switches and checks what GetScene() and the director report
 * on either side of a frame. A switch builds and initialises the target scene at once, so
 * GetScene() already returns it, while the director goes on running the old scene until
 * runFrames(1). The tests therefore read GetScene() straight after goSceneID and running() before
 * and after the frame. Layouts come from writeLayout, which has to run before the switch because
 * the scene loads its layout while it is being initialised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameworkTest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/GSceneID.h"
#include "framework/GSceneManager.h"
#include "framework/GSceneSingleton.h"
#include "framework/SceneIdDefine.h"
#include "lobby/HomeScene.h"
#include "login/MenuScene.h"
#include "login/SplashScene.h"
#include "table/InGameScene.h"

namespace {

engine::Scene* running() {
    return engine::Director::getInstance()->getRunningScene();
}

class SceneFrameworkTest : public FrameworkTest {};

// A scene that only loads its layout: none of a real scene's calls outlive the test.
class BareScene : public GSceneSingleton<BareScene> {};

TEST_F(SceneFrameworkTest, SwitchByIdTakesEffectOnTheNextFrame) {
    GSceneManager::StartWithScene(SceneIdDefine::SPLASH_SCENE);
    engine::testing::runFrames(1);
    SplashScene* splash = SplashScene::GetScene();
    ASSERT_NE(nullptr, splash);
    ASSERT_EQ(splash, running());
    EXPECT_EQ(SceneIdDefine::SPLASH_SCENE, splash->sceneId);

    GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE);
    MenuScene* menu = MenuScene::GetScene();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(SceneIdDefine::MENU_SCENE, menu->sceneId) << "initialised at once";
    EXPECT_EQ(splash, running()) << "the old scene runs until the next frame";

    engine::testing::runFrames(1);
    EXPECT_EQ(menu, running());
    // After the frame the old splash pointer may dangle, so the check asks GetScene() instead of
    // following it.
    EXPECT_EQ(nullptr, SplashScene::GetScene()) << "let go and destroyed";
}

TEST_F(SceneFrameworkTest, LeavingAndComingBackBuildsANewScene) {
    GSceneManager::StartWithScene(SceneIdDefine::HOME_SCENE);
    engine::testing::runFrames(1);
    ASSERT_NE(nullptr, HomeScene::GetScene());

    GSceneManager::goSceneID(SceneIdDefine::INGAME_SCENE);
    engine::testing::runFrames(1);
    // This null is what proves that the later HomeScene is a new one. Comparing addresses would
    // prove nothing, as freed memory can be handed out again.
    EXPECT_EQ(nullptr, HomeScene::GetScene());
    EXPECT_EQ(InGameScene::GetScene(), running());

    GSceneManager::goSceneID(SceneIdDefine::HOME_SCENE);
    engine::testing::runFrames(1);
    ASSERT_NE(nullptr, HomeScene::GetScene());
    EXPECT_EQ(HomeScene::GetScene(), running());
    EXPECT_EQ(nullptr, InGameScene::GetScene());
}

// A switch to the scene that is running builds a new one rather than initialising it twice.
TEST_F(SceneFrameworkTest, SwitchToTheRunningSceneRebuildsIt) {
    // Written before the first scene starts, so that both MenuScene objects find the layout.
    writeLayout("resStudio/scene/Login/LoginScene.csb", R"({"type": "Panel", "name": "Login"})");
    GSceneManager::StartWithScene(SceneIdDefine::MENU_SCENE);
    engine::testing::runFrames(1);
    MenuScene* first = MenuScene::GetScene();
    ASSERT_NE(nullptr, first);

    GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE);
    MenuScene* second = MenuScene::GetScene();
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    // Until the next frame two MenuScene objects exist: GetScene() names the new one while the
    // director still runs the old one.
    EXPECT_EQ(first, running());
    ASSERT_NE(nullptr, second->root);
    int layouts = 0;
    // Adds 1 for a child named "Login" and 0 for another; a scene initialised twice would count 2.
    for (engine::Node* child : second->getChildren()) layouts += child->getName() == "Login";
    EXPECT_EQ(1, layouts) << "one layout, loaded once";

    engine::testing::runFrames(1);
    EXPECT_EQ(second, running());
    // The first scene ends after the second has registered itself. If that end cleared the
    // registration without checking whose it was, GetScene() would return null here.
    EXPECT_EQ(second, MenuScene::GetScene()) << "the old scene's end leaves the new one alone";
}

TEST_F(SceneFrameworkTest, LayoutIsSizedToTheVisibleArea) {
    engine::testing::resetEngine(engine::Size(1440.f, 2960.f));
    writeLayout("resStudio/scene/Login/LoginScene.csb",
                R"({"type": "Panel", "name": "Login", "children": [
                    {"type": "Panel", "name": "Bar", "sizePercent": [1.0, 0.1]}]})");
    GSceneManager::StartWithScene(SceneIdDefine::MENU_SCENE);
    // No frame has run yet: the switch alone loads the layout and sizes it.
    MenuScene* menu = MenuScene::GetScene();
    ASSERT_NE(nullptr, menu->root);
    EXPECT_EQ(0, menu->root->getLocalZOrder());
    // The height is 1136 and the width keeps the screen's shape: 1440 * 1136 / 2960 = 552.6, which
    // becomes 553.
    EXPECT_EQ(engine::Size(553.f, 1136.f), menu->root->getContentSize());
    engine::Node* bar = menu->root->getChildByName("Bar");
    ASSERT_NE(nullptr, bar);
    EXPECT_FLOAT_EQ(553.f, bar->getContentSize().width) << "percentages follow the visible size";
}

TEST_F(SceneFrameworkTest, SceneWithoutALoadableLayoutHasNoRoot) {
    // The JSON stops inside the children array, so the file exists but cannot be parsed.
    writeLayout("resStudio/scene/Test/Broken.csb", R"({"type": "Panel", "children": [)");
    struct Case {
        const char* csbPath;
    };
    std::vector<GSceneID*> ids;
    for (const Case& c : {Case{""}, Case{"resStudio/scene/Test/Missing.csb"},
                          Case{"resStudio/scene/Test/Broken.csb"}}) {
        SCOPED_TRACE(c.csbPath);
        GSceneID* id =
            new GSceneID(4, c.csbPath, [] { return static_cast<void*>(BareScene::createScene()); });
        // Scenes point at their id through sceneId, so the ids are collected here and not released
        // inside the loop.
        ids.push_back(id);
        GSceneManager::goSceneID(id);
        BareScene* table = BareScene::GetScene();
        ASSERT_NE(nullptr, table);
        // From the second round on a BareScene is already running; matching the new id shows that
        // GetScene() returns the new scene, not the previous one.
        EXPECT_EQ(id, table->sceneId);
        EXPECT_EQ(nullptr, table->root);
        EXPECT_EQ(0u, table->getChildrenCount());
        engine::testing::runFrames(1);
    }
    // The last scene is still running and refers to its id, so the engine goes down before the ids
    // are released.
    engine::testing::shutDownEngine();
    for (GSceneID* id : ids) id->release();
}

}  // namespace
