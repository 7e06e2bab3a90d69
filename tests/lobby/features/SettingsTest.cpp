/*
 * Checks the settings screen opened from the lobby's bottom bar: its three switches, the ways of
 * closing it, the buttons it offers and logging out. The switches mirror SoundConfig and
 * GlobalSetting, and a tap must change both the live value and the stored one. Closing shows the
 * lobby bars at once but removes the layer only after its animation, so tests look once before and
 * once after letAnimationsRun().
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "framework/GlobalSetting.h"
#include "framework/SceneIdDefine.h"
#include "framework/SoundConfig.h"
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbySettingLayer.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "sfs/SmartFox.h"

namespace lobby_test {
namespace {

LobbySettingLayer* settings() {
    return LobbySettingLayer::existingInstance();
}

// Takes the name of the frame around the switch and adds "/Button". A missing switch reads as off.
bool switchOn(const char* border) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(
        FeatureTest::in(settings(), std::string(border) + "/Button"));
    return box && box->isSelected();
}

class SettingsTest : public FeatureTest {};

TEST_F(SettingsTest, SwitchesShowTheirOwnersStateAndPersistWhenTapped) {
    // Music starts off while the other two are on, so a switch wired to the wrong setting would
    // show the wrong state.
    SoundConfig::getInstance()->setMusicEnable(false);
    openFromBottomBar("ButtonSetting");
    ASSERT_TRUE(isOpen(settings()));
    EXPECT_FALSE(blockerUp()) << "the screen tells the bottom bar it is up";
    EXPECT_TRUE(switchOn("SoundBorder"));
    EXPECT_FALSE(switchOn("MusicBorder"));
    EXPECT_TRUE(switchOn("VibraBorder"));

    // Each tap flips only its own setting: sound goes from on to off, music from off to on,
    // vibration from on to off.
    ASSERT_TRUE(tapIn(settings(), "SoundBorder/Button"));
    ASSERT_TRUE(tapIn(settings(), "MusicBorder/Button"));
    ASSERT_TRUE(tapIn(settings(), "VibraBorder/Button"));
    EXPECT_FALSE(SoundConfig::getInstance()->isSoundEnable());
    EXPECT_TRUE(SoundConfig::getInstance()->isMusicEnable());
    EXPECT_FALSE(GlobalSetting::getInstance()->isVibrateEnable());

    // A restart reads the store again.
    SoundConfig::resetForTesting();
    GlobalSetting::resetForTesting();
    // The instances are fetched again after the reset, so these values come from the store and not
    // from memory.
    EXPECT_FALSE(SoundConfig::getInstance()->isSoundEnable());
    EXPECT_TRUE(SoundConfig::getInstance()->isMusicEnable());
    EXPECT_FALSE(GlobalSetting::getInstance()->isVibrateEnable());
}

TEST_F(SettingsTest, CloseAndBackKeyBringTheLobbyBarsBack) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        openFromBottomBar("ButtonSetting");
        ASSERT_TRUE(isOpen(settings()));
        EXPECT_FALSE(LobbyTopControlLayer::existingInstance()->isVisible());
        if (backKey) {
            engine::testing::pressBack();
            // The back key needs a frame to take effect before the bars are checked.
            engine::testing::runFrames(1);
        } else {
            ASSERT_TRUE(tapIn(settings(), "TitleBorder/ButtonClose"));
        }
        EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
        EXPECT_TRUE(isOpen(settings())) << "the closing animation plays first";
        letAnimationsRun();
        EXPECT_EQ(nullptr, settings());
        // Every bottom button has to be usable again. The next round depends on it, as it reopens
        // the screen from that bar.
        for (engine::ui::Button* button : LobbyBottomControlLayer::Instance()->buttons) {
            EXPECT_TRUE(button->isEnabled()) << button->getName();
        }
    }
}

TEST_F(SettingsTest, CloseReleasedOutsideTheButtonDoesNotClose) {
    openFromBottomBar("ButtonSetting");
    engine::Node* close = in(settings(), "TitleBorder/ButtonClose");
    ASSERT_NE(nullptr, close);
    // Half the button's size is its middle in its own coordinates, which is then converted to the
    // world coordinates that touches use. A 60 by 40 button gives the local point (30, 20).
    const engine::Vec2 centre = close->convertToWorldSpace(
        engine::Vec2(close->getContentSize().width / 2, close->getContentSize().height / 2));
    engine::testing::touchBegan(centre);
    // The touch ends as cancelled, which is how a release outside a button is reported, so the
    // handler must not treat it as a click.
    engine::testing::touchCancelled(centre);
    letAnimationsRun();
    EXPECT_TRUE(isOpen(settings()));
}

TEST_F(SettingsTest, FacebookAccountsHaveNoPasswordButton) {
    // Set before opening, because the screen picks its buttons then.
    UserModel::Instance()->getUserInfo()->isFacebookAccount = true;
    openFromBottomBar("ButtonSetting");
    EXPECT_FALSE(in(settings(), "ButtonChangePassWord")->isVisible());
    EXPECT_TRUE(in(settings(), "ButtonChangeInfo")->isVisible());
}

TEST_F(SettingsTest, LogOutAsksFirstAndNoKeepsTheUserIn) {
    // Stores a login first, so that the empty password checked at the end is the work of logging
    // out.
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "nguoichoi01",
                                                "matkhau0001");
    openFromBottomBar("ButtonSetting");
    ASSERT_TRUE(tapIn(settings(), "ButtonReLogin"));
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Quý khách muốn thoát khỏi tài khoản?", boxMessage());
    ASSERT_TRUE(tapBoxNo());
    engine::testing::runFrames(1);
    EXPECT_FALSE(boxUp());
    EXPECT_TRUE(isOpen(settings()));
    EXPECT_EQ("nguoichoi01", UserModel::Instance()->getUserInfo()->userName);

    // Asking again after a "no" shows that the first refusal left the button working.
    ASSERT_TRUE(tapIn(settings(), "ButtonReLogin"));
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(settle());
    // Gives the scene change time to happen before the running scene is read.
    engine::testing::runFrames(2);
    EXPECT_EQ(SceneIdDefine::MENU_SCENE->id, runningSceneId());
    // Logging out clears the user, the session token and the stored password, and also drops the
    // game server connection.
    EXPECT_EQ("", UserModel::Instance()->getUserInfo()->userName);
    EXPECT_EQ("", UserModel::Instance()->getUserInfo()->sessionToken);
    EXPECT_EQ("", GlobalSetting::getInstance()->getLogInPassword());
    EXPECT_FALSE(SmartFoxConnection::Instance()->client->IsConnected());
}

}  // namespace
}  // namespace lobby_test
