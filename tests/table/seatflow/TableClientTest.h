#pragma once

// A table scene of the mode under test entered the way a player enters it, against the
// game-server simulator in this process, with further clients of the zone beside it.
#include "TableFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Text.h"
#include "framework/GSceneManager.h"
#include "framework/SceneIdDefine.h"
#include "login/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "sfs/SmartFox.h"
#include "table/ClientClock.h"
#include "table/InGameNguoiChoiLayer.h"
#include "table/NguoiChoi.h"
#include "table/TableScene.h"

class TableClientTest : public TableFixture, public ::testing::WithParamInterface<std::int32_t> {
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
    TableScene* scene() const {
        return TableScene::current(GetParam() ? TableMode::OneDie() : TableMode::ThreeDice());
    }
    NguoiChoi* seat(int i) const { return scene()->seats.at(static_cast<std::size_t>(i)).get(); }
    std::string standing() const {
        InGameNguoiChoiLayer* layer = GetParam() ? InGameNguoiChoi_1_XiNgau_Layer::existingInstance()
                                                 : InGameNguoiChoiLayer::existingInstance();
        return layer ? layer->standNumText->getString() : "<no layer>";
    }

    std::string table;
};

