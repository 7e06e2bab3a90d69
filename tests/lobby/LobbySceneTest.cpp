/*
 * Checks the lobby scene's life: what it shows on entry, how the back key works through what is
 * open, and what remains when the scene is rebuilt or left. Each test enters through the fixture,
 * drives input, notifications or server events, and reads the result from the node tree and the
 * message box. Replies with different numbers are queued before the call that should take them, so
 * the text on screen tells which call was answered. Small counters listen beside the lobby to show
 * that an old scene went once and took only its own listeners.
 */
#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/device/AudioEngine.h"
#include "engine/device/FileUtils.h"
#include "engine/input/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/ImageView.h"
#include "framework/GModuleID.h"
#include "framework/GModuleLayer.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyTopControlLayer.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "sfs/BaseEvent.h"
#include "sfs/SFSEvent.h"
#include "util/md5.h"

namespace lobby_test {
namespace {

bool musicOn() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // A paused track counts as on, so the result doesn't depend on whether the sound is held at
    // that moment.
    return audio->getBackgroundMusicPath() == "sounds/bg_menu.mp3" &&
           (audio->isBackgroundMusicPlaying() || audio->isBackgroundMusicPaused());
}

// Counts the "userid" notifications: one per lobby scene that goes.
struct LobbyGoneCounter : engine::Ref {
    int posts = 0;
    LobbyGoneCounter() {
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref*) { ++posts; }, "userid");
    }
    // The callback holds `this`, so it must be off the notification centre before the counter
    // dies.
    ~LobbyGoneCounter() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
    }
};

class LobbySceneTest : public LobbyTest {};

// Does not settle: the modules and the music must be there after the first frame, before the
// start-up calls are answered.
TEST_F(LobbySceneTest, StartShowsTheThreeModulesAndPlaysTheLobbyMusic) {
    enterLobby();

    EXPECT_EQ(3, runningSceneId());
    struct Expected {
        GModuleID* id;
        int zOrder;
    };
    // The z-orders put the game-server layer (2) between the top bar (0) and the bottom bar (4).
    for (const Expected& module : {Expected{ModuleIdDefine::LOBBY_TOP_CONTROL, 0},
                                   Expected{ModuleIdDefine::LOBBY_BOTTOM_CONTROL, 4},
                                   Expected{ModuleIdDefine::LOBBY_SFS, 2}}) {
        ASSERT_TRUE(shownInLobby(module.id)) << module.id->csbPath;
        auto* layer = static_cast<GModuleLayer*>(module.id->factory());
        EXPECT_EQ(module.zOrder, layer->getLocalZOrder()) << module.id->csbPath;
        EXPECT_NE(nullptr, layer->root) << "layout of " << module.id->csbPath;
    }
    // Fatal on failure, because the next line uses the node.
    ASSERT_NE(nullptr, nodeAt("LobbyScene/Background"));
    EXPECT_FALSE(nodeAt("LobbyScene/Background")->isVisible());
    EXPECT_TRUE(musicOn());
}

// The steps run from the most covered state to the bare lobby, and the quit is confirmed last
// because it ends the director.
TEST_F(LobbySceneTest, BackKeyClosesTheNewestScreenElseAsksToQuit) {
    enterLobbyAndSettle();

    // Under the loading blocker the key does nothing.
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOADING_LAYER, false);
    engine::testing::pressBack();
    EXPECT_FALSE(boxUp());
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
    engine::testing::runFrames(1);

    // An open feature screen is closed, and only that.
    ASSERT_TRUE(tap("ButtonSetting"));
    ASSERT_TRUE(shownInLobby(ModuleIdDefine::LOBBY_SETTING_LAYER));
    // Stands in for the screen's word that it has opened, which takes the blocker down. With the
    // blocker still up, the back key below would be ignored.
    engine::NotificationCenter::getInstance()->postNotification("ResetButtonBottomLobby");
    ASSERT_FALSE(blockerUp());
    engine::testing::pressBack();
    stepSeconds(0.6);  // its closing animation
    EXPECT_FALSE(shownInLobby(ModuleIdDefine::LOBBY_SETTING_LAYER));
    EXPECT_FALSE(boxUp());

    // Nothing left to close: the exit question.
    engine::testing::pressBack();
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Quý khách có muốn thoát khỏi Kivra không?", boxMessage());
    // Declining must close the box and leave the director running, so that the same key can ask
    // again.
    ASSERT_TRUE(tapBoxNo());
    engine::testing::runFrames(1);
    EXPECT_FALSE(boxUp());
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());

    engine::testing::pressBack();
    ASSERT_TRUE(tapBoxYes());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

// A listener of the game-server client that counts what it hears.
struct Heard {
    int events = 0;
    // Static, because the delegate takes a plain function and a context; the context is the Heard
    // object, which must therefore live as long as events can arrive.
    static void OnEvent(sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent>) {
        ++reinterpret_cast<Heard*>(context)->events;
    }
    void listenTo(const boost::shared_ptr<std::string>& type) {
        SmartFoxConnection::AddEventListener(
            type, boost::make_shared<sfs::EventListenerDelegate>(
                      &Heard::OnEvent, reinterpret_cast<sfs::DelegateContext>(this)));
    }
};

TEST_F(LobbySceneTest, EnteringTheLobbyWhileItRunsRebuildsItCleanly) {
    enterLobbyAndSettle();
    // Created once the first lobby is up, so the count covers only what goes from here on.
    LobbyGoneCounter gone;
    // Registered beside the first lobby's listeners: the lobby that goes takes its own listeners
    // off the client and leaves this one.
    Heard beside;
    beside.listenTo(sfs::SFSEvent::LOGOUT);

    // Queued before the entry so that the new lobby's start-up call takes it; the badge reading 4
    // further down shows that the call was made.
    answer("GetLobbyInfo", R"({"status":1,"unread":4})");
    enterLobby();
    // With the frame inside enterLobby this makes two, giving the old scene time to go before the
    // counts are read.
    engine::testing::runFrames(1);

    HomeScene* lobby = HomeScene::GetScene();
    ASSERT_NE(nullptr, lobby);
    EXPECT_EQ(lobby, running());
    EXPECT_EQ(1, gone.posts) << "the old lobby went, once";
    // The scene's layout and its three modules, each once.
    EXPECT_EQ(4u, lobby->getChildren().size());
    for (GModuleID* id : {ModuleIdDefine::LOBBY_TOP_CONTROL, ModuleIdDefine::LOBBY_BOTTOM_CONTROL,
                          ModuleIdDefine::LOBBY_SFS}) {
        EXPECT_TRUE(shownInLobby(id)) << id->csbPath;
        EXPECT_EQ(0, id->showCounter) << id->csbPath;
    }
    EXPECT_TRUE(musicOn()) << "the old lobby's end leaves the new lobby's music on";
    stepSeconds(0.6);
    ASSERT_TRUE(settle());
    EXPECT_EQ("4", textAt("ButtonMail/Icon/IconNotifi/Text"));

    // One observer of the counters notification: one call, which takes the first reply.
    answer("GetLobbyInfo", R"({"status":1,"unread":7})");
    answer("GetLobbyInfo", R"({"status":1,"unread":9})");
    engine::NotificationCenter::getInstance()->postNotification("UpdateMailUnread");
    ASSERT_TRUE(settle());
    EXPECT_EQ("7", textAt("ButtonMail/Icon/IconNotifi/Text"));

    // One key listener and one set of game-server listeners: each event makes one box.
    engine::testing::pressBack();
    ASSERT_TRUE(boxUp());
    // A box on show with its counter at 0 means the key was heard once.
    EXPECT_EQ(0, ModuleIdDefine::CONFIRM_POPUP->showCounter);
    ASSERT_TRUE(tapBoxNo());
    engine::testing::runFrames(1);
    // The server ends the session itself, which the client hears as a logout. The box proves the
    // new lobby listens, and the count of 1 below proves the outside listener survived the
    // rebuild.
    gameServer().Server().LogoutUser(kUserId);
    syncServer();
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Bạn đã đăng nhập từ một thiết bị khác, vui lòng đăng nhập lại", boxMessage());
    EXPECT_EQ(0, ModuleIdDefine::CONFIRM_POPUP->showCounter);
    EXPECT_EQ(1, beside.events);
}

TEST_F(LobbySceneTest, ALobbyEnteredWhileAPictureIsStillComingStartsAfresh) {
    // The length is given because the literal contains zero bytes; without it the string would end
    // after the first 8 of its 24 bytes.
    const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x40", 24);
    pictures().set("slow.jpg", kPicture);
    // Held before the avatar address is set, so the first lobby's download can't finish early.
    pictures().hold("slow.jpg");
    UserModel::Instance()->getUserInfo()->avatarUrl = pictures().url("slow.jpg");
    enterLobbyAndSettle();
    // Waits until the request has reached the host, so a download is truly under way when the
    // lobby is replaced.
    ASSERT_TRUE(stepUntil([&] { return pictures().requests("slow.jpg") >= 1; }));

    // Again while it runs, and back from a table: each lobby makes its own start-up calls.
    answer("GetUserOnline", R"({"status":1,"onlineusers":777})");
    enterLobbyAndSettle();
    EXPECT_EQ("777", textAt("ListOnlineLayerPanel/NumOnlineText"));
    GSceneManager::goSceneID(SceneIdDefine::INGAME_SCENE);
    engine::testing::runFrames(2);
    answer("GetUserOnline", R"({"status":1,"onlineusers":888})");
    enterLobbyAndSettle();
    EXPECT_EQ("888", textAt("ListOnlineLayerPanel/NumOnlineText"));

    // The late pictures reach only the bar on show.
    pictures().release();
    // The downloaded picture is expected under the MD5 of its address in the writable folder, so
    // the name can be worked out here.
    const std::string cached = engine::FileUtils::getInstance()->getWritablePath() +
                               md5(pictures().url("slow.jpg")) + ".jpg";
    EXPECT_TRUE(stepUntil([&] {
        // The cast gives null for a missing node or another type, and the poll then tries again on
        // a later frame.
        auto* avatar = dynamic_cast<engine::ui::ImageView*>(nodeAt("TopBackGround/AvatarImage"));
        return avatar && avatar->getTextureFile() == cached;
    }));
}

// The counterpart of the rebuild test: no new lobby follows, so the scene pointer must be null and
// the music silent.
TEST_F(LobbySceneTest, LeavingTheLobbyStopsTheMusicAndTellsTheMenu) {
    enterLobbyAndSettle();
    LobbyGoneCounter gone;

    GSceneManager::goSceneID(SceneIdDefine::INGAME_SCENE);
    engine::testing::runFrames(2);

    EXPECT_EQ(nullptr, HomeScene::GetScene());
    EXPECT_EQ(1, gone.posts);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    // The bars went with it (once their last picture downloads have answered).
    EXPECT_TRUE(stepUntil([] { return LobbyTopControlLayer::existingInstance() == nullptr; }));
}

}  // namespace
}  // namespace lobby_test
