#pragma once

#include <string>

#include "TableFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "framework/GSceneManager.h"
#include "framework/SceneIdDefine.h"
#include "login/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "sfs/SmartFox.h"
#include "table/ClientClock.h"
#include "table/NguoiChoi.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"

// A table scene of the mode given as the parameter, for one client of the in-process game-server
// simulator, beside other clients at the same table that the test drives by hand. The zone's
// rounds and the client's clock follow the test's virtual clock.
class SimTableScene : public TableFixture, public ::testing::WithParamInterface<std::int32_t> {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::testing::resetEngine();
        ClientClock::setSource([this] { return nowMs(); });
        GameplayConfig::resetForTesting();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        table = tableOf(1000, GetParam());
    }
    void TearDown() override {
        SmartFoxConnection::Instance()->client.reset();
        engine::testing::shutDownEngine();
        ClientClock::setSource(nullptr);
        TableFixture::TearDown();
    }

    // The user's client becomes the connection's, joins the table and enters its scene.
    Player& enterAs(const Account& account) {
        Player& me = login(account);
        EXPECT_TRUE(join(me, table));
        SmartFoxConnection::initServer();
        SmartFoxConnection::Instance()->client = me.client;
        GSceneManager::goSceneID(GetParam() ? SceneIdDefine::INGAME_SCENE_1_XINGAU : SceneIdDefine::INGAME_SCENE);
        pump();
        return me;
    }
    // Lets the server answer and the scene take the answers, a few times over.
    void pump() {
        for (int i = 0; i < 4; ++i) {
            settle();
            engine::testing::runFrames(1, 0.f);
        }
    }
    // Moves the zone phase by phase to `state`, the scene taking every phase as it comes.
    void playToState(Player& viewer, std::int32_t state) {
        for (int step = 0; step < 4 * (TableProtocol::State::LAST + 1); ++step) {
            if (matchState(viewer) == state) return;
            const std::int32_t before = matchState(viewer);
            advanceToStateAfter(viewer, before);
            pump();
        }
        FAIL() << "the table never reached state " << state;
    }
    TableScene* scene() const {
        return TableScene::current(GetParam() ? TableMode::OneDie() : TableMode::ThreeDice());
    }
    NguoiChoi* seat(int i) const { return scene()->seats.at(static_cast<std::size_t>(i)).get(); }

    std::string table;

private:
    // One phase on.
    void advanceToStateAfter(Player& viewer, std::int32_t current) {
        auto room = viewer.client->LastJoinedRoom();
        ASSERT_TRUE(room);
        const auto since = room->GetVariable(TableProtocol::RoomVar::LAST_TIME_UPDATE_STATE.name);
        double left = timings.firstRoundDelayMs;
        if (current != TableProtocol::State::IDLE && since && since->GetDoubleValue())
            left = *since->GetDoubleValue() + timings.phaseMs[current] - nowMs();
        advance(left > 1 ? left : 1);
    }
};
