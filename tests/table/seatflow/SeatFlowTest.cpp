// A table scene on the game-server simulator: the seat check after the bet sync seats a
// standing user, other clients sit and leave, a refused seat shows its text, and a seated
// player's new avatar reaches the other players' seats.
#include <boost/make_shared.hpp>
#include <filesystem>

#include "TableClientTest.h"
#include "android/HostPeer.h"
#include "android/PeerAnswer.h"
#include "engine/device/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/ScreenServiceUi.h"
#include "lobby/features/LobbyProfileAvatarChangeChoseLayer.h"
#include "lobby/features/LobbyProfileLayer.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "sfs/LeaveRoomRequest.h"
#include "sfs/SmartFox.h"
#include "support/ScratchFolder.h"
#include "support/ScreenTest.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/ClientClock.h"
#include "table/seats/InGameNguoiChoiLayer.h"
#include "table/widgets/RoomAnnoun.h"
#include "util/ImageDownloader.h"

namespace {

namespace P = TableProtocol;

using SeatFlowTest = TableClientTest;

TEST_P(SeatFlowTest, AStandingUserIsSeatedAfterTheBetSync) {
    enterAs(kPlayer);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->seat(), 0);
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
    EXPECT_EQ(scene()->seat(), 0) << "the user stays at the table";
}

// Player A changes the picture while seated and player B, at the same table, sees it. The
// process is B's phone at the table; for the moments A changes the picture it stands in for
// A's phone: A's account in the user record, A's client the connection's, and the profile open
// as A opens it, with the Android side answering A's camera or gallery.
class AvatarAtTableTest : public SeatFlowTest {
protected:
    void SetUp() override {
        SeatFlowTest::SetUp();
        if (HasFatalFailure()) return;
        engine::FileUtils::getInstance()->setWritablePath(folder_.path());
        ImageDownloader::getInstance().reset();
        ScreenServiceUi::install();
        const std::string origin = "http://127.0.0.1:" + std::to_string(servicePort);
        ASSERT_TRUE(ServerModel::getInstance()->setBaseUrl(origin + "/service/"));
        GameModel::Instance()->getGameInfo()->uploadServer = origin + "/media";
    }
    void TearDown() override {
        android::HostPeer::instance().reset();
        UserModel::Instance()->getUserInfo()->ResetUserInfo();
        SeatFlowTest::TearDown();
        ImageDownloader::getInstance().reset();
    }

    static std::string avatarOf(const Player& player) {
        auto variable = player.client->MySelf()->GetVariable(P::UserVar::AVATAR.name);
        auto url = variable ? variable->GetStringValue() : nullptr;
        return url ? *url : std::string();
    }
    // What the seat's picture shows once the downloads under way have ended.
    std::string seatPictureOnceLoaded(int i) {
        EXPECT_TRUE(test_support::ScreenTest::waitUntil(
            [] { return ImageDownloader::getInstance().downloadsInFlight() == 0; }));
        return seat(i)->avatar->getTextureFile();
    }
    // On A's phone: the user record holds A's account, and the profile is open.
    void openProfileAs(const Account& account, const Player& player) {
        UserInfo& user = *UserModel::Instance()->getUserInfo();
        user.userId = account.id;
        user.userName = account.userName;
        user.sessionToken = player.sessionToken;
        user.avatarUrl = avatarOf(player);
        GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                     ModuleIdDefine::LOBBY_PROFILE_LAYER, false);
        engine::testing::stepTime(0.6);
        ASSERT_TRUE(test_support::ScreenTest::settle());
        ASSERT_NE(nullptr, LobbyProfileLayer::existingInstance());
    }
    // On A's phone: the chooser's `choice`, the Android side saving the photo as `photo`, until
    // the upload's address is A's avatar. The connection's client is A's meanwhile.
    void changePicture(Player& changer, Player& viewer, const char* choice, const char* request,
                       const std::string& photo) {
        android::HostPeer::instance().on(request, android::PeerAnswer::photoSaved(folder_.path(), photo),
                                         android::HostPeer::Delivery::onCallingThread());
        SmartFoxConnection::Instance()->client = changer.client;
        const std::string before = UserModel::Instance()->getUserInfo()->avatarUrl;
        // The last upload's blocker would take the tap.
        ASSERT_TRUE(test_support::ScreenTest::waitUntil([] { return !test_support::ScreenTest::blockerUp(); }));
        LobbyProfileLayer* profile = LobbyProfileLayer::existingInstance();
        ASSERT_TRUE(engine::testing::tapWidget(
            engine::testing::findNode(profile->root, "InfoPanel/ButtonChangeAvatar")));
        engine::testing::runFrames(1);
        LobbyProfileAvatarChangeChoseLayer* chooser = LobbyProfileAvatarChangeChoseLayer::existingInstance();
        ASSERT_NE(nullptr, chooser);
        ASSERT_TRUE(engine::testing::tapWidget(engine::testing::findNode(chooser->root, choice)));
        ASSERT_TRUE(test_support::ScreenTest::waitUntil(
            [&] { return UserModel::Instance()->getUserInfo()->avatarUrl != before; }));
        SmartFoxConnection::Instance()->client = viewer.client;
    }

    test_support::ScratchFolder folder_;
};

TEST_P(AvatarAtTableTest, ASeatedPlayersNewPictureFromCameraOrGalleryReachesTheOtherPlayersSeat) {
    Player& viewer = enterAs(kPlayer);
    Player& changer = login(kPictureChanger);
    ASSERT_TRUE(join(changer, table));
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_SLOT, 5);
    sendToTable(changer, P::SIT_DOWN, params);
    pump();
    ASSERT_EQ(seat(5)->playerId, std::to_string(kPictureChanger.id));
    const std::string first = avatarOf(changer);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(seatPictureOnceLoaded(5), ImageDownloader::cachePath(first, ".jpg")) << "the seeded picture";

    openProfileAs(kPictureChanger, changer);
    struct Case {
        const char *choice, *request, *photo;
    };
    std::string earlier = first;
    for (const Case& c : {Case{"ButtonTakePhoto", "TakePhotoByCamera", "camera1"},
                          Case{"ButtonPickImage", "TakePhotoByGallery", "gallery1"}}) {
        SCOPED_TRACE(c.request);
        changePicture(changer, viewer, c.choice, c.request, c.photo);
        const std::string uploaded = UserModel::Instance()->getUserInfo()->avatarUrl;
        ASSERT_NE(uploaded, earlier) << "each upload has an address of its own";
        pump();
        EXPECT_EQ(avatarOf(changer), uploaded) << "the game server holds the new address";
        const std::string file = ImageDownloader::cachePath(uploaded, ".jpg");
        EXPECT_EQ(seatPictureOnceLoaded(5), file) << "B's seat of A shows the new picture";
        EXPECT_TRUE(std::filesystem::exists(file)) << "downloaded from the new address";
        EXPECT_EQ(seat(5)->playerId, std::to_string(kPictureChanger.id));
        earlier = uploaded;
    }
    EXPECT_EQ(scene()->seat(), 0) << "B stays in its seat";
}

INSTANTIATE_TEST_SUITE_P(BothModes, AvatarAtTableTest,
                         ::testing::Values(sim::GameplaySettings::kThreeDice, sim::GameplaySettings::kOneDie));

INSTANTIATE_TEST_SUITE_P(BothModes, SeatFlowTest,
                         ::testing::Values(sim::GameplaySettings::kThreeDice, sim::GameplaySettings::kOneDie));

}  // namespace
