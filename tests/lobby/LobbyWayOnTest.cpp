#include <string>

#include "LobbyFixture.h"
#include "engine/input/NotificationCenter.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Button.h"
#include "framework/GModuleManager.h"
#include "framework/GModuleStub.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/BlockerTimeout.h"
#include "framework/popups/MessageBox.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/LobbySFSLayer.h"
#include "lobby/LobbyTopControlLayer.h"
#include "sfs/SFSObject.h"
#include "sfs/ServerMessage.h"
#include "sfs/UserSnapshot.h"

namespace lobby_test {
namespace {

const char* const kQuitQuestion = "Quý khách có muốn thoát khỏi Kivra không?";

bool topBarVisible() {
    LobbyTopControlLayer* bar = LobbyTopControlLayer::existingInstance();
    return bar && bar->isVisible();
}

bool bottomButtonsNormal() {
    for (const engine::ui::Button* button : LobbyBottomControlLayer::Instance()->buttons) {
        if (!button->isEnabled() || !button->isBright()) return false;
    }
    return true;
}

void showBlocker() {
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOADING_LAYER, false);
}

void postScreenOpened() {
    engine::NotificationCenter::getInstance()->postNotification("ResetButtonBottomLobby");
}

// The lobby takes the player's taps and back key: the exit question comes and goes.
void expectLobbyUsable() {
    EXPECT_FALSE(LobbyTest::blockerUp());
    EXPECT_TRUE(topBarVisible());
    EXPECT_TRUE(bottomButtonsNormal());
    engine::testing::pressBack();
    ASSERT_TRUE(LobbyTest::boxUp()) << "the back key is heard again";
    EXPECT_EQ(kQuitQuestion, LobbyTest::boxMessage());
    ASSERT_TRUE(LobbyTest::tapBoxNo());
    EXPECT_FALSE(LobbyTest::boxUp());
}

// A bottom-bar screen that never says it has opened, whatever the real screen behind the id does.
class SilentScreen : public GModuleStub<SilentScreen> {
public:
    void onHide() override { closeModule(); }
};

// Puts the silent screen behind `id` for the life of the object.
class SilentScreenAt {
public:
    explicit SilentScreenAt(GModuleID* id) : id_(id), factory_(id->factory) {
        id_->factory = [] { return static_cast<void*>(SilentScreen::Instance()); };
    }
    ~SilentScreenAt() { id_->factory = factory_; }

private:
    GModuleID* id_;
    GModuleFactory factory_;
};

class LobbyWayOnTest : public LobbyTest {
protected:
    void sendJoin() {
        auto params = sfs::SFSObject::NewInstance();
        params->PutUtfString("roomName", "BanKhongTraLoi");
        LobbySFSLayer::SendZoneRequest("join", params);
    }
    void reply(const std::string& command, std::int32_t error) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt("error", error);
        params->PutUtfString("message", "");
        gameServer().Server().SendExtensionResponse(kUserId, command, params);
        syncServer();
    }
    void expectTimeoutBox() {
        ASSERT_TRUE(boxUp());
        EXPECT_EQ(MessageBox::kTitleNotice, boxTitle());
        EXPECT_EQ(BlockerTimeout::kMessage, boxMessage());
        ASSERT_TRUE(tapBoxYes());
        engine::testing::runFrames(1);
        EXPECT_FALSE(boxUp());
    }
};

// A feature screen that never says it has opened: after the time-out the blocker goes, the
// screen closes, the bars come back and the lobby takes taps and the back key again.
TEST_F(LobbyWayOnTest, BottomBarTapWhoseScreenNeverAnswersEndsAfterTheTimeOut) {
    enterLobbyAndSettle();
    SilentScreenAt silent(ModuleIdDefine::LOBBY_HELP_LAYER);
    ASSERT_TRUE(tap("ButtonHelp"));
    ASSERT_TRUE(shownInLobby(ModuleIdDefine::LOBBY_HELP_LAYER));
    stepSeconds(BlockerTimeout::kSeconds - 0.1);
    EXPECT_TRUE(blockerUp()) << "the screen still has time";
    EXPECT_FALSE(boxUp());
    stepSeconds(0.2);
    EXPECT_FALSE(blockerUp());
    EXPECT_FALSE(shownInLobby(ModuleIdDefine::LOBBY_HELP_LAYER));
    expectTimeoutBox();
    expectLobbyUsable();

    // The screen's word coming late does not take down a blocker someone else put up.
    showBlocker();
    postScreenOpened();
    EXPECT_TRUE(blockerUp());
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);

    // The next tap waits afresh, and a screen that answers in time keeps its place.
    ASSERT_TRUE(tap("ButtonTop"));
    stepSeconds(0.5);
    postScreenOpened();
    EXPECT_FALSE(blockerUp());
    stepSeconds(BlockerTimeout::kSeconds + 1);
    EXPECT_FALSE(boxUp()) << "no time-out once the screen is up";
    EXPECT_TRUE(shownInLobby(ModuleIdDefine::LOBBY_LEADER_BOARD_LAYER));
    EXPECT_FALSE(topBarVisible());
}

// Whatever opened the screen and whatever the screen is, the bars come back when it closes.
TEST_F(LobbyWayOnTest, BarsComeBackWhenTheScreenThatHidThemCloses) {
    enterLobbyAndSettle();
    struct Row {
        const char* button;
        GModuleID** screen;
    };
    for (const Row& row : {Row{"ButtonMail", &ModuleIdDefine::LOBBY_MAIL_LAYER},
                           Row{"ButtonReward", &ModuleIdDefine::LOBBY_REWARD_LAYER},
                           Row{"TopBackGround/ButtonAvatar", &ModuleIdDefine::LOBBY_PROFILE_LAYER},
                           Row{"TopBackGround/MoneyInfoBorder/ButtonBuyMoney",
                               &ModuleIdDefine::BUY_CARD_LAYER}}) {
        SCOPED_TRACE(row.button);
        ASSERT_TRUE(tap(row.button));
        postScreenOpened();
        engine::testing::runFrames(2);
        ASSERT_TRUE(shownInLobby(*row.screen));
        EXPECT_FALSE(topBarVisible()) << "stays hidden while the screen is open";
        // A built screen loads after its opening delay; the back key waits for its reply.
        stepSeconds(0.6);
        ASSERT_TRUE(settle());
        engine::testing::pressBack();
        // Long enough for a screen's closing animation; a load it had due goes out meanwhile.
        stepSeconds(0.6);
        ASSERT_TRUE(settle());
        EXPECT_FALSE(shownInLobby(*row.screen));
        expectLobbyUsable();
    }
}

// One screen replacing another within a tap keeps the bars as the new screen wants them.
TEST_F(LobbyWayOnTest, AScreenReplacingAnotherKeepsTheBarsHidden) {
    enterLobbyAndSettle();
    ASSERT_TRUE(tap("ButtonSetting"));
    postScreenOpened();
    engine::testing::runFrames(1);
    ASSERT_TRUE(tap("ButtonNew"));
    postScreenOpened();
    engine::testing::runFrames(2);
    EXPECT_TRUE(shownInLobby(ModuleIdDefine::LOBBY_NEW_GAME_LAYER));
    EXPECT_FALSE(topBarVisible());
    EXPECT_FALSE(bottomButtonsNormal()) << "the new screen's button stays selected";
}

// A "join" sent behind the blocker (a tile, an invitation) whose reply never comes.
TEST_F(LobbyWayOnTest, LostJoinReplyEndsAfterTheTimeOut) {
    enterLobbyAndSettle();
    showBlocker();
    sendJoin();
    stepSeconds(BlockerTimeout::kSeconds + 0.1);
    EXPECT_FALSE(blockerUp());
    expectTimeoutBox();
    expectLobbyUsable();

    // Its reply coming late leaves another caller's blocker alone.
    showBlocker();
    reply("join_response", 0);
    EXPECT_TRUE(blockerUp());
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);

    // A reply in time ends the wait.
    showBlocker();
    sendJoin();
    reply("join_response", 0);
    EXPECT_FALSE(blockerUp());
    stepSeconds(BlockerTimeout::kSeconds + 1);
    EXPECT_FALSE(boxUp());
}

TEST_F(LobbyWayOnTest, AcceptedInvitationWithoutAReplyEndsAfterTheTimeOut) {
    enterLobbyAndSettle();
    sfs::UserSnapshot inviter;
    inviter.id = 200002;
    inviter.name = "200002";
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("roombalance", 50000);
    params->PutInt("roomMode", 0);
    params->PutUtfString("roomName", "BanMoi");
    gameServer().Server().PushToUser(kUserId, sfs::ServerMessage::Invitation(7, inviter, params));
    syncServer();
    ASSERT_TRUE(boxUp());
    ASSERT_TRUE(tapBoxYes());
    engine::testing::runFrames(1);
    ASSERT_TRUE(blockerUp());
    stepSeconds(BlockerTimeout::kSeconds + 0.1);
    EXPECT_FALSE(blockerUp());
    expectTimeoutBox();
    expectLobbyUsable();
}

}  // namespace
}  // namespace lobby_test
