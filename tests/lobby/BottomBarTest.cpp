/*
 * Taps the buttons of the lobby's bottom bar and checks the screens they open, the look of the bar
 * and its two badges. Counter replies are prepared with answer and fetched when the lobby is
 * entered or "UpdateMailUnread" is posted, after which settle lets them arrive. Where a feature
 * screen would report that it has opened or closed, the tests post the notification or call the
 * bars themselves.
 */
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/base/Color4B.h"
#include "engine/input/NotificationCenter.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleID.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/LobbyTopControlLayer.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"

namespace lobby_test {
namespace {

// What the tests expect of one button. screen is the address of the module id variable, so the id
// is read when a test runs and not when the table is set up.
struct Feature {
    const char* button;
    GModuleID** screen;
    const char* icon;  // the picture without its state digit
};

const Feature kFeatures[] = {
    {"ButtonNew", &ModuleIdDefine::LOBBY_NEW_GAME_LAYER, "icon_tinhnang_5_GameKhac_"},
    {"ButtonHelp", &ModuleIdDefine::LOBBY_HELP_LAYER, "icon_tinhnang_6_GiupDo_"},
    {"ButtonTop", &ModuleIdDefine::LOBBY_LEADER_BOARD_LAYER, "icon_tinhnang_7_Top_"},
    {"ButtonSetting", &ModuleIdDefine::LOBBY_SETTING_LAYER, "icon_tinhnang_8_CaiDat_"},
    {"ButtonMail", &ModuleIdDefine::LOBBY_MAIL_LAYER, "icon_tinhnang_1_Email_"},
    {"ButtonFB", &ModuleIdDefine::LOBBY_INVITE_FB_LAYER, "icon_tinhnang_2_FB_"},
    {"ButtonChangeReward", &ModuleIdDefine::LOBBY_CHANGE_REWARD, "icon_tinhnang_3_DoiThuong_"},
    {"ButtonBuyXu", &ModuleIdDefine::BUY_CARD_LAYER, "icon_tinhnang_4_NapXu_"},
};

// How a bottom-bar button looks: selected (dim, disabled, yellow, picture 2) or normal.
void expectLook(const Feature& feature, bool selected) {
    SCOPED_TRACE(feature.button);
    // Looked up in the bar: feature screens have buttons of the same names.
    auto* button = dynamic_cast<engine::ui::Button*>(
        engine::testing::findNode(LobbyBottomControlLayer::Instance()->root, feature.button));
    // A failed ASSERT leaves only this helper; the calling test goes on with its next button.
    ASSERT_NE(nullptr, button);
    auto* icon = dynamic_cast<engine::ui::ImageView*>(button->getChildByName("Icon"));
    // A missing icon gives a null caption as well, so the one assertion below covers both before
    // either is used.
    auto* caption = dynamic_cast<engine::ui::Text*>(icon ? icon->getChildByName("Text") : nullptr);
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ(!selected, button->isBright());
    EXPECT_EQ(!selected, button->isEnabled());
    EXPECT_EQ(selected ? engine::Color4B::YELLOW : engine::Color4B::WHITE, caption->getTextColor());
    // For the mail button this is "res/LobbyScene/icon_tinhnang_1_Email_2.png" when selected and
    // the same name ending in "1.png" when not.
    EXPECT_EQ(std::string("res/LobbyScene/") + feature.icon + (selected ? "2" : "1") + ".png",
              icon->getTextureFile());
}

bool topBarVisible() {
    // A bar that doesn't exist counts as hidden.
    LobbyTopControlLayer* bar = LobbyTopControlLayer::existingInstance();
    return bar && bar->isVisible();
}

// What a feature screen does when it closes.
void closeScreen(GModuleID* screen) {
    GModuleManager::hideModuleID(screen);
    LobbyBottomControlLayer::Instance()->setAllButtonState(true);
    LobbyTopControlLayer::Instance()->setVisible(true);
}

class BottomBarTest : public LobbyTest {};

// The screens are opened one after another without closing any by hand, so every tap after the
// first also checks the change from the screen before it.
TEST_F(BottomBarTest, EachButtonOpensItsScreenUnderTheLobbyWithTheTopBarHidden) {
    enterLobbyAndSettle();
    ASSERT_EQ(8u, LobbyBottomControlLayer::Instance()->buttons.size());

    GModuleID* previous = nullptr;
    for (const Feature& feature : kFeatures) {
        SCOPED_TRACE(feature.button);
        ASSERT_TRUE(engine::testing::tapWidget(
            engine::testing::findNode(LobbyBottomControlLayer::Instance()->root, feature.button)));
        EXPECT_TRUE(shownInLobby(*feature.screen));
        if (previous) {
            EXPECT_FALSE(shownInLobby(previous)) << "the open screen closes first";
        }
        EXPECT_FALSE(topBarVisible());
        // Compares addresses within the table, so exactly one of the eight is expected to be
        // selected and the other seven must have gone back to normal.
        for (const Feature& other : kFeatures) expectLook(other, &other == &feature);
        // The blocker of the tap stays until the screen says it has opened.
        EXPECT_TRUE(blockerUp());
        // Posted in place of the screen. Without it the blocker of this tap would still be up at
        // the next one.
        engine::NotificationCenter::getInstance()->postNotification("ResetButtonBottomLobby");
        EXPECT_FALSE(blockerUp());
        previous = *feature.screen;
    }

    closeScreen(previous);
    EXPECT_TRUE(topBarVisible());
    for (const Feature& feature : kFeatures) expectLook(feature, false);
}

TEST_F(BottomBarTest, TopUpOnlyModeOffersTheBigShopButtonOnly) {
    // Set before the lobby is entered, so that the bar is built with the flag in place.
    GameModel::Instance()->getGameInfo()->onlyTopup = 1;
    enterLobbyAndSettle();

    EXPECT_FALSE(nodeAt("ButtonChangeReward")->isVisible());
    EXPECT_FALSE(nodeAt("ButtonBuyXu")->isVisible());
    ASSERT_TRUE(nodeAt("ButtonBuyXuBig")->isVisible());
    ASSERT_TRUE(tap("ButtonBuyXuBig"));
    EXPECT_TRUE(shownInLobby(ModuleIdDefine::BUY_CARD_LAYER));
    EXPECT_EQ(7, nodeAt("ButtonBuyXuBig")->getTag());
    engine::NotificationCenter::getInstance()->postNotification("ResetButtonBottomLobby");
    // The hidden exchange button is still listed, so a reset reaches it too.
    LobbyBottomControlLayer* bar = LobbyBottomControlLayer::Instance();
    // The 5 below counts in bar->buttons, while the 6 counts in kFeatures, where it is
    // ButtonChangeReward. The two lists have their own orders, so a change to either needs its
    // index here adjusted.
    ASSERT_EQ(8u, bar->buttons.size());
    // Put into the selected look first; otherwise the check at the end would pass even if the
    // reset skipped this button.
    bar->setButtonState(bar->buttons.at(5), false);
    bar->setAllButtonState(true);
    expectLook(kFeatures[6], false);
}

TEST_F(BottomBarTest, CountersReplyFeedsTheMailAndRewardBadges) {
    // Prepared before entry, because entering the lobby already fetches the counters.
    answer("GetLobbyInfo", R"({"status":1,"unread":3,"reward":250})");
    enterLobbyAndSettle();
    EXPECT_TRUE(nodeAt("ButtonMail/Icon/IconNotifi")->isVisible());
    EXPECT_EQ("3", textAt("ButtonMail/Icon/IconNotifi/Text"));
    EXPECT_TRUE(nodeAt("ButtonReward/IconNotifi")->isVisible());
    EXPECT_EQ("250", textAt("ButtonReward/IconNotifi/Text")) << "the reward badge has no cap";

    struct Row {
        const char* reply;
        bool shown;
        const char* text;
    };
    // 99 is the last count shown as it is, and 100 becomes "99+". Zero, a negative number and a
    // number sent as a string all hide the badge.
    for (const Row& row : {Row{R"({"status":1,"unread":1})", true, "1"},
                           Row{R"({"status":1,"unread":99})", true, "99"},
                           Row{R"({"status":1,"unread":100})", true, "99+"},
                           Row{R"({"status":1,"unread":0})", false, nullptr},
                           Row{R"({"status":1,"unread":-4})", false, nullptr},
                           Row{R"({"status":1,"unread":"7"})", false, nullptr}}) {
        SCOPED_TRACE(row.reply);
        // The new answer has to be in place before the notification, which makes the bar ask
        // again.
        answer("GetLobbyInfo", row.reply);
        // A claim elsewhere announces the change.
        engine::NotificationCenter::getInstance()->postNotification("UpdateMailUnread");
        ASSERT_TRUE(settle());
        EXPECT_EQ(row.shown, nodeAt("ButtonMail/Icon/IconNotifi")->isVisible());
        // A hidden badge has no expected text, so what it still holds isn't checked.
        if (row.text) {
            EXPECT_EQ(row.text, textAt("ButtonMail/Icon/IconNotifi/Text"));
        }
    }
    // None of the replies in the rows carries a reward, so the 250 from the start must have been
    // replaced.
    EXPECT_FALSE(nodeAt("ButtonReward/IconNotifi")->isVisible()) << "a missing reward counts 0";

    // The mail screen opening an unread mail.
    LobbyBottomControlLayer* bar = LobbyBottomControlLayer::Instance();
    // The count may go below zero and isn't clamped: 0 - 1 is kept as -1 with the badge hidden,
    // and adding 2 then gives 1. A clamped count would show "2" at the end.
    bar->UpdateMailUnread(0);
    bar->IncreaseMailUnread(-1);
    EXPECT_EQ(-1, bar->mailUnread());
    EXPECT_FALSE(nodeAt("ButtonMail/Icon/IconNotifi")->isVisible());
    bar->IncreaseMailUnread(2);
    EXPECT_EQ("1", textAt("ButtonMail/Icon/IconNotifi/Text"));
}

// Starts from a good count of 5, then sends replies that must not change it.
TEST_F(BottomBarTest, RefusedCountersShowTheServersMessageAndKeepTheBadge) {
    answer("GetLobbyInfo", R"({"status":1,"unread":5})");
    enterLobbyAndSettle();

    struct Row {
        const char* reply;
        const char* message;  // nullptr: no box
    };
    // A status that is there but isn't the number 1 brings up the box, with an empty message if
    // the reply has none. A reply without a status, one that isn't JSON and one that isn't an
    // object are passed over in silence.
    for (const Row& row :
         {Row{R"({"status":0,"message":"Phiên đăng nhập hết hạn"})", "Phiên đăng nhập hết hạn"},
          Row{R"({"status":"1","unread":9})", ""}, Row{R"({"unread":9})", nullptr},
          Row{"not json", nullptr}, Row{R"([1,2])", nullptr}}) {
        SCOPED_TRACE(row.reply);
        answer("GetLobbyInfo", row.reply);
        engine::NotificationCenter::getInstance()->postNotification("UpdateMailUnread");
        ASSERT_TRUE(settle());
        EXPECT_EQ(row.message != nullptr, boxUp());
        if (row.message) {
            EXPECT_EQ("Lỗi", boxTitle());
            EXPECT_EQ(row.message, boxMessage());
            // Closed before the next row, whose boxUp check would otherwise see this box.
            ASSERT_TRUE(tapBoxYes());
            engine::testing::runFrames(1);
        }
        // Two of the replies carry an unread count of 9, so a 5 here shows that it wasn't taken
        // over.
        EXPECT_EQ("5", textAt("ButtonMail/Icon/IconNotifi/Text"));
    }
}

}  // namespace
}  // namespace lobby_test
