/*
 * Drives the menu scene from the splash onwards: the version check and its replies, the automatic
 * login from saved data, the rebuilding of the scene, the help screen and the back key. A test
 * first prepares what the outside will answer, through the service simulator or the Android peer,
 * then launches, steps the virtual clock and reads the result from named nodes, the message box
 * and the peer's recorded messages. Preparation has to come before the launch, because the scene
 * asks on its own shortly after it appears. Tests that walk a table call restart() for each row,
 * so no row sees the scene or models of the one before.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoginFlowFixture.h"
#include "android/HostPeer.h"
#include "android/PeerAnswer.h"
#include "android/SigningKey.h"
#include "engine/base/WeakRef.h"
#include "engine/device/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "lobby/HomeScene.h"
#include "login/MenuHelpLayer.h"
#include "login/MenuScene.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"

namespace login_test {
namespace {

using android::HostPeer;

// A missing node, or one that is not a Text, gives "<missing>", so a comparison fails with a
// readable value instead of crashing on a null pointer.
std::string text(const std::string& name) {
    auto* label = dynamic_cast<engine::ui::Text*>(LoginFlowTest::nodeAt(name));
    return label ? label->getString() : "<missing>";
}

// A button that cannot be found counts as disabled, so true means that all three are present and
// usable.
bool loginButtonsEnabled() {
    for (const char* name : {"btnFbLogin", "btnAccLogin", "btnRegister"}) {
        auto* button = dynamic_cast<engine::ui::Widget*>(LoginFlowTest::node(name));
        if (!button || !button->isEnabled()) return false;
    }
    return true;
}

// Counts the starting node itself and then its whole subtree, so two copies of a layout give 2
// however deep the second one hangs.
int countNamed(engine::Node* from, const std::string& name) {
    int count = from->getName() == name ? 1 : 0;
    for (engine::Node* child : from->getChildren()) count += countNamed(child, name);
    return count;
}

// Compared before and after a scene switch, this shows whether the old scene left listeners behind
// or the new one registered twice.
size_t listenerCount() {
    return engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
}

// Returns the seed as raw text, so a test can change one value and hand the rest to startService()
// untouched.
std::string defaultSeed() {
    std::ifstream file(sim::ServiceSimulator::defaultSeedPath());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class MenuSceneTest : public LoginFlowTest {};

// The device answers at once, with an app version the service no longer takes: the version
// line and the check use it, and the forced update opens the store and ends the app.
TEST_F(MenuSceneTest, FirstEntryChecksTheVersionTheDeviceReports) {
    android::PeerAnswer::Device device{"dev-1", "wifi", "sn-1", "Pixel 7", "14", "1.20"};
    // Has to be in place before launch(). Delivery on the calling thread answers within the
    // request itself, so the version is not left to the timing of another thread.
    HostPeer::instance().answer("GetDeviceInfo", android::PeerAnswer::deviceInfo(device),
                                HostPeer::Delivery::onCallingThread());
    launch();
    ASSERT_NE(nullptr, MenuScene::GetScene());
    EXPECT_EQ(MenuScene::GetScene(), running());
    EXPECT_TRUE(onScreen("Đăng nhập")) << "the login menu is shown at once";
    EXPECT_EQ("Ver", text("VerText")) << "the layout's text for the first 0.25 s";
    // The tap itself succeeds because the button is already on screen, yet nothing opens: its
    // handler is attached with the rest of the work after 0.25 s.
    ASSERT_TRUE(tap("ButtonHelp"));
    EXPECT_EQ(nullptr, MenuHelpLayer::existingInstance()) << "not bound yet";

    // Passes the 0.25 s mark, after which the reported version replaces the layout's text and is
    // stored in the game model.
    stepSeconds(0.3);
    EXPECT_EQ("Ver 1.20", text("VerText"));
    EXPECT_EQ("1.20", GameModel::Instance()->getGameInfo()->appVersion);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Đã có phiên bản mới, vui lòng cập nhật để tiếp tục chơi.", boxMessage());
    EXPECT_TRUE(onScreen("Đóng"));
    EXPECT_TRUE(loginButtonsEnabled());

    ASSERT_TRUE(tapBoxYes());
    EXPECT_EQ(std::vector<std::string>{"https://store.example.com/android/tolvane"},
              peerTexts("OpenWebURL", "url"));
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

// The store link comes from the server: a secure address (or plain http to this machine) or a
// link of the store's own scheme is opened and the app ends; any other link is refused, and the
// player is told the update cannot be opened instead of the app closing on every start.
TEST_F(MenuSceneTest, ForcedUpdateOpensASecureOrStoreLinkAndRefusesTheRest) {
    struct Case {
        const char* link;
        bool opened;
    };
    const Case cases[] = {
        {"https://store.example.com/android/tolvane", true},
        {"http://127.0.0.1:8080/store", true},
        {"market://details?id=vn.kivra", true},
        {"MARKET://details?id=vn.kivra", true},
        {"market://", false},
        {"market://details?id=vn kivra", false},
        {"http://store.example.com/android/tolvane", false},
        {"javascript:alert(1)", false},
        {"intent://details?id=vn.kivra", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        restart();
        // The peer keeps its messages over restart(), so without this reset the links opened by
        // earlier rows would show up in this row's comparison.
        HostPeer::instance().reset();
        // The link is spliced into the raw JSON unescaped, so a new row must not contain quotes or
        // backslashes. Code "1100" is what brings up the update box, with "android" as the link to
        // open.
        service().injectRawReply("CheckAppVersion",
                                 {std::string(R"({"status":0,"code":"1100","msg":"Cập nhật",)") +
                                  R"("android":")" + c.link + R"("})"});
        launchAndSettle();
        ASSERT_TRUE(boxUp());
        EXPECT_EQ("Cập nhật", boxMessage());
        ASSERT_TRUE(tapBoxYes());
        // Compares the whole list: an accepted link is passed on exactly as it came, capitals
        // included, and a refused one leaves no message at all.
        EXPECT_EQ(c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{},
                  peerTexts("OpenWebURL", "url"));
        EXPECT_EQ(c.opened, engine::Director::getInstance()->isEnded());
        // An accepted link has ended the director, so there is nothing further to tap; the refused
        // rows go on to the second box.
        if (c.opened) continue;
        ASSERT_TRUE(boxUp());
        EXPECT_EQ("Không thể mở trang cập nhật. Vui lòng cập nhật ứng dụng từ cửa hàng.",
                  boxMessage());
        ASSERT_TRUE(tapBoxYes());
        EXPECT_FALSE(boxUp());
        EXPECT_TRUE(loginButtonsEnabled()) << "the player can go on";
        EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    }
}

// A new service address from the server is taken only when it is secure; otherwise the player
// gets the retry notice, which says why, and whose button asks again.
TEST_F(MenuSceneTest, UnsuccessfulVersionRepliesWaitForThePlayer) {
    struct Case {
        const char* name;
        std::string reply;
        const char* notice;  // nullptr: no box
    };
    // For a refused move the notice is the server's message, a line break and the reason; with no
    // message the reason stands alone, without an empty first line. A reply that has no code shows
    // no box, even though it carries a message.
    const std::vector<Case> cases = {
        {"moved to plain http elsewhere",
         R"({"status":0,"code":"2200","msg":"Máy chủ đã chuyển","ipserver":"http://evil.example.com/service/"})",
         "Máy chủ đã chuyển\nĐịa chỉ máy chủ mới không hợp lệ."},
        {"moved to an address with a user name",
         R"({"status":0,"code":"2200","msg":"Máy chủ đã chuyển","ipserver":"https://me@evil.example.com/"})",
         "Máy chủ đã chuyển\nĐịa chỉ máy chủ mới không hợp lệ."},
        {"moved nowhere", R"({"status":0,"code":"2200","msg":"Máy chủ đã chuyển"})",
         "Máy chủ đã chuyển\nĐịa chỉ máy chủ mới không hợp lệ."},
        {"moved nowhere, without a message", R"({"status":0,"code":"2200"})",
         "Địa chỉ máy chủ mới không hợp lệ."},
        {"another code", R"({"status":0,"code":"3300","msg":"Hệ thống đang bảo trì"})",
         "Hệ thống đang bảo trì"},
        {"no code", R"({"status":0,"msg":"Không dùng"})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        service().injectRawReply("CheckAppVersion", {c.reply});
        launchAndSettle();
        // A refused address must not have been stored, not even for the time until the retry.
        EXPECT_EQ(baseAddress(), ServerModel::getInstance()->getBaseUrl());
        EXPECT_TRUE(loginButtonsEnabled());
        if (!c.notice) {
            EXPECT_FALSE(boxUp());
            continue;
        }
        ASSERT_TRUE(boxUp());
        EXPECT_EQ("Thông báo", boxTitle());
        EXPECT_EQ(c.notice, boxMessage());
        // The injected reply was used up by the first check, so the one this tap starts gets the
        // simulator's ordinary answer.
        ASSERT_TRUE(tapBoxYes());
        EXPECT_FALSE(boxUp());
        EXPECT_TRUE(blockerUp()) << "asked again";
        ASSERT_TRUE(settle());
        EXPECT_FALSE(boxUp()) << "the service's own answer lets the player in";
    }
}

TEST_F(MenuSceneTest, ServiceMovedToALocalAddressIsFollowed) {
    std::string seed = defaultSeed();
    // Has to match the seed file to the character, spaces included; the assertion below stops the
    // test if the seed is ever written differently, before replace() would be given a bad
    // position.
    const std::string unmoved = R"("newServicePath": "")";
    const std::size_t at = seed.find(unmoved);
    ASSERT_NE(std::string::npos, at);
    seed.replace(at, unmoved.size(), R"("newServicePath": "/service2/")");
    // Replaces the simulator that SetUp started and updates baseAddress() too, so the comparison
    // below is with the new simulator's own address.
    startService(seed);

    launchAndSettle();
    const std::string moved = ServerModel::getInstance()->getBaseUrl();
    EXPECT_NE(baseAddress(), moved);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(0u, moved.rfind("http://127.0.0.1:", 0));
    // "/service2/" is 10 characters long, so the last 10 characters of the address are compared.
    EXPECT_EQ("/service2/", moved.substr(moved.size() - 10));
    EXPECT_FALSE(boxUp()) << "the check at the new address passed";
    EXPECT_TRUE(loginButtonsEnabled());
}

// A service that keeps moving is followed a few times in a row, then the player is told and
// retries by hand, which starts the count afresh.
TEST_F(MenuSceneTest, ServiceMovesWithoutEndStopForThePlayer) {
    // The move points back to the address already in use, so each one followed sends the next
    // check to the same simulator, which takes the next injected reply.
    const std::string move = std::string(R"({"status":0,"code":"2200","msg":"Máy chủ đã chuyển",)") +
                             R"("ipserver":")" + baseAddress() + R"("})";
    for (int i = 0; i < 4; ++i) service().injectRawReply("CheckAppVersion", {move});
    launchAndSettle();
    ASSERT_TRUE(boxUp()) << "three moves followed, the fourth stops";
    EXPECT_EQ("Máy chủ đã chuyển\nMáy chủ liên tục chuyển địa chỉ, vui lòng thử lại sau.",
              boxMessage());
    // No reply is left over, so all four checks were really made: the first one and one after each
    // of the three followed moves.
    EXPECT_EQ(0u, service().heldReplyCount());
    EXPECT_TRUE(loginButtonsEnabled());

    // This passes only if the retry set the count back to zero. Three moves are followed again and
    // the fourth check finds no injected reply; had the count gone on from before, the first move
    // would have stopped with a box.
    for (int i = 0; i < 3; ++i) service().injectRawReply("CheckAppVersion", {move});
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(boxUp()) << "three moves after the retry, then the service's own answer";
}

// Walks through the saved login kinds and checks where the start ends, whether the device was
// asked for a Facebook token, and that the stored kind is unchanged afterwards. A null
// facebookUser marks the account rows; an empty one marks a Facebook login that comes back without
// a token.
TEST_F(MenuSceneTest, SavedLoginIsTriedByItsKind) {
    struct Case {
        const char* name;
        int type;
        const char* facebookUser;  // whose token the Android side answers with; "": cancelled
        bool reachesLobby;
    };
    const Case cases[] = {
        {"account", 0, nullptr, true},
        {"an unknown kind counts as an account", 2, nullptr, true},
        {"Facebook", 1, "100000000000004", true},
        {"Facebook cancelled on the device", 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        HostPeer::instance().reset();
        if (c.facebookUser) {
            const std::string token =
                *c.facebookUser ? android::SigningKey::instance().facebookToken(c.facebookUser)
                                : "";
            HostPeer::instance().answer("LoginFacebook", android::PeerAnswer::facebookLogin(token),
                                        HostPeer::Delivery::onCallingThread());
            GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::FACEBOOK, "", "");
        } else {
            GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, kPlayer,
                                                        kPlayerPassword);
            // Written after saveLogInInfo(), which stores a kind of its own; the other way round
            // the 2 of the unknown kind would be lost.
            engine::UserDefault::getInstance()->setIntegerForKey("logedInType", c.type);
        }
        launchAndSettle();
        if (c.reachesLobby) {
            // Scene 3 is the lobby and 2 the menu. The switch also depends on the game server's
            // thread, so the test polls for it instead of counting on a fixed time.
            ASSERT_TRUE(stepUntil([] { return runningSceneId() == 3; }));
        } else {
            // Staying in place is harder to show than arriving: the extra second gives a wrongly
            // started login time to change the scene.
            stepSeconds(1.0);
            EXPECT_EQ(2, runningSceneId());
            EXPECT_FALSE(boxUp());
            EXPECT_TRUE(onScreen("Đăng nhập"));
        }
        EXPECT_EQ(c.facebookUser ? 1u : 0u,
                  HostPeer::instance().messagesNamed("LoginFacebook").size());
        // The unknown kind stays 2: logging in as an account does not rewrite it to 0.
        EXPECT_EQ(c.type, engine::UserDefault::getInstance()->getIntegerForKey("logedInType"));
    }
}

// Coming back from the lobby while it is still being torn down: the version check waits for the
// lobby's "userid", and runs once.
TEST_F(MenuSceneTest, VersionCheckWaitsForTheLobbyToGo) {
    // The lobby is created but never made the running scene; that it exists is enough to hold the
    // check back. The extra reference keeps it alive through the frames that follow and is given
    // back by release() near the end.
    HomeScene* lobby = HomeScene::createScene();  // a lobby that has not gone yet
    ASSERT_NE(nullptr, lobby);
    lobby->retain();
    launch();
    // Well past the 0.25 s after which the check would normally begin, so a missing blocker means
    // that it is waiting and not merely late.
    stepSeconds(0.5);
    EXPECT_EQ(MenuScene::GetScene(), running());
    EXPECT_FALSE(blockerUp()) << "no check yet";

    // The notification is handled during the call, so the blocker is already up when it returns,
    // without a frame in between.
    engine::NotificationCenter::getInstance()->postNotification("userid");
    EXPECT_TRUE(blockerUp());
    ASSERT_TRUE(settle());
    // A second "userid" finds nothing waiting and must not start another check.
    engine::NotificationCenter::getInstance()->postNotification("userid");
    EXPECT_FALSE(blockerUp()) << "asked once";
    EXPECT_TRUE(loginButtonsEnabled());
    lobby->release();
    ASSERT_TRUE(settle());
}

// A switch to the menu scene while it runs builds one fresh scene: one layout, the same
// listeners, and no automatic login behind the player's back.
TEST_F(MenuSceneTest, SwitchToTheRunningMenuSceneRebuildsItCleanly) {
    struct Case {
        const char* name;
        const char* savedPassword;  // nullptr: nothing saved
    };
    // The second row's password is not the account's, so the automatic login runs once at the
    // start and is refused. That leaves a saved login which a rebuilt scene could wrongly try
    // again.
    const Case cases[] = {{"nothing saved", nullptr}, {"a saved login refused", "saimatkhau99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.savedPassword) {
            GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, kPlayer,
                                                        c.savedPassword);
        }
        launchAndSettle();
        if (c.savedPassword) {
            ASSERT_EQ("Lỗi", boxTitle());
            ASSERT_TRUE(tapBoxYes());
        }
        ASSERT_FALSE(boxUp());
        // Kept for comparing addresses only; the scene behind it may be gone after the switch.
        const MenuScene* first = MenuScene::GetScene();
        // Counted once the error box is closed, so that the box's own listeners do not raise the
        // number the new scene is measured against.
        const size_t listeners = listenerCount();

        GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE);
        engine::testing::runFrames(1);
        ASSERT_NE(first, MenuScene::GetScene());
        EXPECT_EQ(MenuScene::GetScene(), running());
        stepSeconds(0.3);
        ASSERT_TRUE(settle());

        EXPECT_FALSE(boxUp()) << "no login ran again";
        EXPECT_EQ(1, countNamed(running(), "LoginScene"));
        EXPECT_EQ(1, countNamed(running(), "LayerMenuHome"));
        EXPECT_EQ(listeners, listenerCount());
        EXPECT_TRUE(loginButtonsEnabled());
        // The refused login is still marked as saved: neither the refusal nor the rebuild clears
        // "logedIn".
        EXPECT_EQ(c.savedPassword ? 1 : 0,
                  engine::UserDefault::getInstance()->getIntegerForKey("logedIn"))
            << "the saved login is left for the next start";

        engine::testing::pressBack();
        ASSERT_TRUE(boxUp());
        // A key listener left over from the old scene would answer the same key press as well and
        // show the popup a second time; the counter stays at 0 when it was shown once.
        EXPECT_EQ(0, ModuleIdDefine::CONFIRM_POPUP->showCounter) << "one key listener answered";
        engine::testing::pressBack();
        EXPECT_FALSE(boxUp());
    }
}

// The saved Facebook login asks the device for a token; the menu scene is built again before the
// answer comes. The old scene is freed with the switch (the waiting request does not hold it),
// and the late token logs nothing in on the new scene, which leaves the login to the player.
TEST_F(MenuSceneTest, AFacebookAnswerForAMenuSceneBuiltAgainRunsNothing) {
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::FACEBOOK, "", "");
    // No answer has been prepared for "LoginFacebook", so the request stays open. Settling still
    // succeeds, because waiting for the device does not keep the blocker up.
    launchAndSettle();
    ASSERT_EQ(1u, HostPeer::instance().messagesNamed("LoginFacebook").size());
    // A weak reference does not keep the scene alive, so it turns null exactly when the scene is
    // freed, which a plain pointer could not show.
    engine::WeakRef<MenuScene> asked(MenuScene::GetScene());
    ASSERT_NE(nullptr, asked.get());

    GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE);
    engine::testing::runFrames(2);
    EXPECT_EQ(nullptr, asked.get()) << "the closed scene is freed";
    ASSERT_NE(nullptr, MenuScene::GetScene());
    stepSeconds(0.3);
    ASSERT_TRUE(settle());

    // Now the answer to the first scene's request arrives, long after that scene has gone.
    HostPeer::instance().send(android::PeerAnswer::facebookLogin("fb-test-token-01"),
                              HostPeer::Delivery::onCallingThread());
    // Time for a login to start if the token were taken; the empty session token below shows that
    // none did.
    stepSeconds(1.0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(2, runningSceneId());
    EXPECT_TRUE(UserModel::Instance()->getUserInfo()->sessionToken.empty()) << "no login ran";
    EXPECT_FALSE(boxUp());
    EXPECT_TRUE(loginButtonsEnabled());
}

// Follows one visit from start to end: the help screen slides in, takes touches, hands its
// contacts to the device and slides out, and then the back key belongs to the exit question. The
// steps build on each other, so the order matters.
TEST_F(MenuSceneTest, HelpScreenAndBackKey) {
    launchAndSettle();
    ASSERT_TRUE(tap("ButtonHelp"));
    MenuHelpLayer* help = MenuHelpLayer::existingInstance();
    ASSERT_NE(nullptr, help);
    const float height = help->getContentSize().height;
    // The layer starts at a height equal to its own, just out of view, and slides down to 0 within
    // half a second.
    EXPECT_FLOAT_EQ(height, help->getPositionY()) << "starts one screen above";
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(0.f, help->getPositionY());
    EXPECT_EQ("1.33", text("LayerMenuHelp/Ver"));

    // It takes every touch: the login menu beneath does not open the login screen.
    engine::Node* accountButton = node("btnAccLogin");
    ASSERT_NE(nullptr, accountButton);
    // The touch is sent to the button's place on the screen, not to the button, so the layer on
    // top gets it first.
    engine::testing::tap(accountButton->convertToWorldSpaceAR(engine::Vec2::ZERO));
    EXPECT_EQ(nullptr, node("LayerLogin"));

    ASSERT_TRUE(tap("ButtonMail"));
    ASSERT_TRUE(tap("ButtonPhone"));
    ASSERT_TRUE(tap("ButtonViber"));
    EXPECT_EQ(std::vector<std::string>{SUPPORT_EMAIL}, peerTexts("OpenMail", "email"));
    EXPECT_EQ(std::vector<std::string>{SUPPORT_PHONE}, peerTexts("PhoneCall", "number"));
    EXPECT_EQ(std::vector<std::string>{SUPPORT_VIBER_PHONE}, peerTexts("ViberCall", "number"));

    engine::testing::pressBack();
    EXPECT_FALSE(boxUp()) << "the back key closes the help screen first";
    stepSeconds(0.25);
    // A quarter of a second into the slide the layer still exists. Once it has finished,
    // existingInstance() is null and `help` must no longer be used.
    EXPECT_GT(help->getPositionY(), 0.f) << "sliding out";
    stepSeconds(0.3);
    EXPECT_EQ(nullptr, MenuHelpLayer::existingInstance());

    // Then the exit question, which the back key closes and asks again.
    engine::testing::pressBack();
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Quý khách có muốn thoát khỏi Kivra không?", boxMessage());
    engine::testing::pressBack();
    EXPECT_FALSE(boxUp());
    engine::testing::pressBack();
    ASSERT_TRUE(boxUp());
    // The question has two ways to be declined, the back key above and this button; both leave the
    // app running.
    ASSERT_TRUE(tap("BackGround/ButtonNo"));
    EXPECT_FALSE(boxUp());

    // Nothing while a request runs.
    GModuleManager::showModuleID(running(), ModuleIdDefine::LOADING_LAYER, false);
    engine::testing::pressBack();
    EXPECT_FALSE(boxUp());
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);

    engine::testing::pressBack();
    ASSERT_TRUE(tapBoxYes());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

}  // namespace
}  // namespace login_test
