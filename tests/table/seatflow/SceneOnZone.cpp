/*
 * Runs a real table scene inside the test process against the simulated zone. SetUp resets the
 * engine and hands it the zone's clock before a table is picked; enterAs then logs an account in,
 * joins the table and opens the scene of the parameter's mode, and pump alternates server answers
 * with frames. The shared connection must hold the entering client before the scene opens, and
 * TearDown drops that client before the engine shuts down.
 */
#include "SceneOnZone.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "framework/GSceneManager.h"
#include "framework/SceneIdDefine.h"
#include "model/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "sfs/SmartFox.h"
#include "support/ScreenTest.h"
#include "table/TableScene.h"
#include "table/round/ClientClock.h"

void SceneOnZoneTest::SetUp() {
    TableFixture::SetUp();
    if (HasFatalFailure()) return;
    engine::testing::resetEngine();
    ClientClock::setSource([this] { return nowMs(); });
    GameplayConfig::resetForTesting();
    test_support::ScreenTest::keepServiceOffline();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    table = tableOf(1000, GetParam());
}

void SceneOnZoneTest::TearDown() {
    EXPECT_TRUE(test_support::ScreenTest::awaitServiceCalls());
    SmartFoxConnection::Instance()->client.reset();
    engine::testing::shutDownEngine();
    // The clock source captures this fixture, so it is cleared before the fixture is gone.
    ClientClock::setSource(nullptr);
    TableFixture::TearDown();
}

Player& SceneOnZoneTest::enterAs(const Account& account) {
    Player& me = login(account);
    EXPECT_TRUE(join(me, table));
    SmartFoxConnection::initServer();
    SmartFoxConnection::Instance()->client = me.client;
    GSceneManager::goSceneID(GetParam() ? SceneIdDefine::INGAME_SCENE_1_XINGAU : SceneIdDefine::INGAME_SCENE);
    pump();
    return me;
}

void SceneOnZoneTest::pump() {
    for (int i = 0; i < 4; ++i) {
        settle();
        engine::testing::runFrames(1, 0.f);
    }
}

TableScene* SceneOnZoneTest::scene() const { return TableScene::current(mode()); }
