// A table scene on the game-server simulator: the seat check after the bet sync seats a
// standing user, other clients sit and leave, and a refused seat shows its text.
#include <boost/make_shared.hpp>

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
#include "sfs/LeaveRoomRequest.h"
#include "sfs/SmartFox.h"
#include "table/ClientClock.h"
#include "table/InGameNguoiChoiLayer.h"
#include "table/NguoiChoi.h"
#include "table/RoomAnnoun.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"

namespace {

namespace P = TableProtocol;

class SeatFlowTest : public TableFixture, public ::testing::WithParamInterface<std::int32_t> {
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

TEST_P(SeatFlowTest, AStandingUserIsSeatedAfterTheBetSync) {
    enterAs(kPlayer);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->mySeat, 0);
    EXPECT_EQ(seat(0)->playerId, std::to_string(kPlayer.id));
    EXPECT_EQ(seat(0)->nameText->getString(), "Người Chơi");
    EXPECT_EQ(standing(), "0");

    // Seated, a tap on another free seat is refused by the server with its text.
    scene()->SitDown(4);
    pump();
    EXPECT_EQ(scene()->roomBanner()->text->getString(), "Bạn đã ngồi tại vị trí khác, không thể ngồi.");
    EXPECT_FALSE(seat(4)->occupied);
}

TEST_P(SeatFlowTest, AnotherClientSitsAndLeaves) {
    enterAs(kPlayer);
    Player& other = login(kGuest);
    ASSERT_TRUE(join(other, table));
    pump();

    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_SLOT, 5);
    sendToTable(other, P::SIT_DOWN, params);
    pump();
    ASSERT_TRUE(seat(5)->occupied);
    EXPECT_EQ(seat(5)->nameText->getString(), "Khách");
    EXPECT_EQ(standing(), "0");

    other.client->Send(boost::make_shared<sfs::LeaveRoomRequest>(other.client->LastJoinedRoom()));
    pump();
    EXPECT_FALSE(seat(5)->occupied);
    EXPECT_EQ(standing(), "0");
    EXPECT_EQ(scene()->mySeat, 0) << "the user stays at the table";
}

INSTANTIATE_TEST_SUITE_P(BothModes, SeatFlowTest,
                         ::testing::Values(sim::GameplaySettings::kThreeDice, sim::GameplaySettings::kOneDie));

}  // namespace
