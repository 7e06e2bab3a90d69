// The menu bar's side drawers: opening pushes the table aside, a tap anywhere or the back key
// closes; the left drawer's stand-up button follows the user's place, its switches start as
// stored, and the coin shop's button follows "onlytopup"; the chat strip shows the last line.
#include <boost/make_shared.hpp>

#include <algorithm>

#include "TableFixture.h"
#include "engine/base/Color3B.h"
#include "engine/scene/Director.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SoundConfig.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "sfs/RoomVariable.h"
#include "shop/BuyCardLayer.h"
#include "table/TableModules.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/popups/ChatMessage.h"
#include "table/popups/IngameRuleLayer.h"
#include "table/widgets/IngameLeftMenuLayer.h"
#include "table/widgets/IngameRightMenuLayer.h"

namespace table_test {
namespace {

namespace P = TableProtocol;
// The seat variables and "dealerId" name a player by his id written as text, so the user goes into
// them in this form.
const std::string kMeName = std::to_string(kMe);

// Runs every case once per table mode. The parameter is the mode given to enterTable(), 0 for
// three dice and 1 for one die, and it also picks which of the two drawer classes left() and
// right() look up.
class SideMenusTest : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // These settings, the "onlytopup" flag and the chat lines are reached through singletons
        // and static accessors, so they outlive a test; resetting them gives each case the same
        // start whatever ran before it.
        GlobalSetting::resetForTesting();
        SoundConfig::resetForTesting();
        GameModel::Instance()->getGameInfo()->onlyTopup = 0;
        TableScene::chatLines(TableMode::ThreeDice()).clear();
        TableScene::chatLines(TableMode::OneDie()).clear();
    }
    // Puts back what a case may have changed, such as the flag set to 1 by the top-up test, so
    // that later suites in the same process do not inherit it.
    void TearDown() override {
        GameModel::Instance()->getGameInfo()->onlyTopup = 0;
        TableScene::chatLines(TableMode::ThreeDice()).clear();
        TableScene::chatLines(TableMode::OneDie()).clear();
        TableTest::TearDown();
    }
    // Looks the drawer up afresh on each call and gives null until it has been opened once, so a
    // test has to open it before using the result.
    IngameLeftMenuLayer* left() const {
        return GetParam() ? IngameLeftMenu_1_XiNgau_Layer::existingInstance() : IngameLeftMenuLayer::existingInstance();
    }
    IngameRightMenuLayer* right() const {
        return GetParam() ? IngameRightMenu_1_XiNgau_Layer::existingInstance() : IngameRightMenuLayer::existingInstance();
    }
    // The 0.2 s covers the whole slide, as isOpen() turns true only at its end. A failed ASSERT
    // leaves this helper only; the calling test goes on.
    void openLeft() {
        ASSERT_TRUE(tap("LeftMenuButton"));
        stepSeconds(0.2);
        ASSERT_NE(left(), nullptr);
        ASSERT_TRUE(left()->isOpen());
    }
    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }
    // Counts over all that roomCommands() returns, earlier commands included, so a second check of
    // the same command expects a running total and not the number since the last check.
    int count(const std::string& command) {
        const auto commands = roomCommands();
        return static_cast<int>(std::count(commands.begin(), commands.end(), command));
    }
    void sitMeOn(int seat) {
        setRoomVariables({boost::make_shared<sfs::RoomVariable>(P::seatVariable(seat), kMeName)});
    }
    // The name goes out before the state, so "dealerId" is already set when NEW_ROUND arrives.
    void makeMeTheHouse() {
        setRoomVariables({boost::make_shared<sfs::RoomVariable>("dealerId", kMeName)});
        publishState(P::State::NEW_ROUND);
    }
    engine::ui::Text* standUpCaption() const { return left()->standUpText; }
    // Enters and waits for the menu bar's first call to fail (no service here): its loading
    // blocker takes taps and the back key while it is up.
    void enter(int mode, std::int32_t state = 12) {
        enterTable(mode, state);
        ASSERT_TRUE(settle());
    }
};

TEST_P(SideMenusTest, TheLeftDrawerPushesTheTableAsideAndTheBackKeyClosesIt) {
    enter(GetParam());
    ASSERT_TRUE(tap("LeftMenuButton"));
    stepSeconds(0.1);
    EXPECT_FALSE(left()->isOpen()) << "still moving";
    stepSeconds(0.1);
    // Only the scene's root moves for this drawer, by half the visible width: a width of 960 would
    // put it at 480.
    EXPECT_FLOAT_EQ(scene()->root->getPositionX(), width() * 0.5f);
    EXPECT_TRUE(left()->isOpen());
    engine::testing::pressBack();
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(scene()->root->getPositionX(), 0.f);
    EXPECT_FALSE(left()->isOpen());
    EXPECT_FALSE(boxUp()) << "the back key closed the drawer only";
}

TEST_P(SideMenusTest, ATapAnywhereClosesTheDrawerAndTheNextBackKeyAsksToLeave) {
    enter(GetParam());
    openLeft();
    // At 0.9 of the width the tap lands in the half the table was pushed into, away from the
    // drawer's own buttons.
    engine::testing::tap(engine::Vec2(width() * 0.9f, 300));
    stepSeconds(0.2);
    EXPECT_FALSE(left()->isOpen());
    EXPECT_FLOAT_EQ(scene()->root->getPositionX(), 0.f);
    engine::testing::pressBack();
    EXPECT_TRUE(boxUp()) << "a drawer closed by a tap keeps no claim on the back key";
}

TEST_P(SideMenusTest, TheRightDrawerMovesTheWholeSceneAndItsButtonsOpenTheModesScreens) {
    enter(GetParam());
    ASSERT_TRUE(tap("RightMenuButton"));
    stepSeconds(0.2);
    ASSERT_NE(right(), nullptr);
    // Unlike the left drawer this one shifts the scene node itself, and to the left, hence the
    // negative half width and no look at root.
    EXPECT_FLOAT_EQ(scene()->getPositionX(), -width() * 0.5f);
    ASSERT_TRUE(tap("LayerRightMenu/LeftPanel/ButtonRule"));
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(scene()->getPositionX(), 0.f);
    const bool oneDie = GetParam() != 0;
    IngameRuleLayer* three = IngameRuleLayer::existingInstance();
    IngameRule_1_XiNgau_Layer* one = IngameRule_1_XiNgau_Layer::existingInstance();
    // A screen that does not exist and one that exists without being initialised both count as not
    // opened, so the null check is part of the expected value.
    EXPECT_EQ(three && three->getIsInit(), !oneDie);
    EXPECT_EQ(one && one->getIsInit(), oneDie);
    EXPECT_EQ(nodeAt("LayerRightMenu/LeftPanel/ButtonHistory")->isVisible(), oneDie)
        << "only the one-die table lists the play history here";
    if (oneDie) {
        // The rule button has closed the drawer, so it must be opened again before the history
        // button can be tapped.
        ASSERT_TRUE(tap("RightMenuButton"));
        stepSeconds(0.2);
        ASSERT_TRUE(tap("LayerRightMenu/LeftPanel/ButtonHistory"));
        HistoryBetLayer* history = HistoryBetLayer::existingInstance();
        EXPECT_TRUE(history && history->getIsInit());
    }
}

// Takes the button through standing, seated, standing again and house. Being seated makes it send
// STAND_UP, being the house makes it send CANCEL_DEALER, and the counts show that neither goes out
// in another mode's place.
TEST_P(SideMenusTest, TheStandUpButtonFollowsTheUsersPlace) {
    enter(GetParam(), P::State::WAIT_NEXT_ROUND);
    openLeft();
    // Standing: grey, empty and deaf.
    EXPECT_EQ(left()->standUpMode(), TableScene::kStandUpStanding);
    EXPECT_EQ(standUpCaption()->getString(), "");
    EXPECT_EQ(left()->standUpButton->getColor(), engine::Color3B::GRAY);
    EXPECT_FALSE(left()->standUpButton->isTouchEnabled());

    // The drawer is still open, so caption and colour have to change on the seat variable alone,
    // without a reopening.
    sitMeOn(3);
    EXPECT_EQ(standUpCaption()->getString(), "Đứng Lên");
    EXPECT_EQ(left()->standUpButton->getColor(), engine::Color3B::WHITE);
    ASSERT_TRUE(tap("LayerLeftMenu/LeftPanel/ButtonStandUp"));
    EXPECT_EQ(count(P::STAND_UP), 1);
    stepSeconds(0.2);
    EXPECT_FALSE(left()->isOpen()) << "any of its buttons closes the drawer";

    // An empty name frees the seat. The drawer is closed by now, and its caption must still
    // follow.
    setRoomVariables({boost::make_shared<sfs::RoomVariable>(P::seatVariable(3), std::string())});
    EXPECT_EQ(standUpCaption()->getString(), "");
    openLeft();
    // The result of tap() is left unchecked because the button is disabled here; what matters is
    // that the two counts below do not move.
    tap("LayerLeftMenu/LeftPanel/ButtonStandUp");
    EXPECT_EQ(count(P::STAND_UP), 1) << "a grey button does nothing";
    EXPECT_EQ(count(P::CANCEL_DEALER), 0);

    makeMeTheHouse();
    EXPECT_EQ(standUpCaption()->getString(), "Bỏ Cái");
    EXPECT_TRUE(left()->standUpButton->isTouchEnabled());
    publishState(P::State::WAIT_NEXT_ROUND);
    ASSERT_TRUE(tap("LayerLeftMenu/LeftPanel/ButtonStandUp"));
    EXPECT_EQ(count(P::CANCEL_DEALER), 1);
}

TEST_P(SideMenusTest, WhatTheTableAskedBeforeTheMenuWasOpenedShowsWhenItIs) {
    enter(GetParam(), P::State::WAIT_NEXT_ROUND);
    makeMeTheHouse();
    // Both the house role and this lock reach the scene while no drawer exists, so the drawer has
    // to pick them up when it is first created.
    scene()->SetStandupButtonEnabled(false);
    EXPECT_EQ(left(), nullptr) << "never opened yet";
    openLeft();
    EXPECT_EQ(standUpCaption()->getString(), "Bỏ Cái");
    EXPECT_FALSE(left()->standUpButton->isTouchEnabled()) << "a quit of the house under way";
    // A state change makes the table work out the user's place again; that must not undo the lock,
    // which ends only with the call that enables the button.
    publishState(P::State::NEW_ROUND);
    EXPECT_FALSE(left()->standUpButton->isTouchEnabled()) << "a place change keeps it grey";
    scene()->SetStandupButtonEnabled(true);
    EXPECT_TRUE(left()->standUpButton->isTouchEnabled());
    EXPECT_EQ(left()->standUpButton->getColor(), engine::Color3B::WHITE);
}

TEST_P(SideMenusTest, EachSwitchStartsAsStoredAndTheCancelBetOptionIsSentOnlyByTheHouse) {
    // Two switches are stored on and two off, before the drawer exists, so a drawer that gave all
    // four the same start would fail.
    GlobalSetting::getInstance()->setIsVibrateEnable(false);
    GlobalSetting::getInstance()->setIsBoHuyCuocEnable(true);
    SoundConfig::getInstance()->setMusicEnable(true);
    SoundConfig::getInstance()->setSoundEnable(false);
    enter(GetParam(), P::State::WAIT_NEXT_ROUND);
    openLeft();
    EXPECT_TRUE(nodeAt("LayerLeftMenu/LeftPanel/ButtonBuyXu")->isVisible());
    // Gives null both for a missing node and for a node of another type, which the ASSERT in the
    // loop reports with the button's name.
    auto box = [](const char* button) {
        return dynamic_cast<engine::ui::CheckBox*>(nodeAt(std::string("LayerLeftMenu/LeftPanel/") + button + "/CheckBox"));
    };
    struct Case {
        const char* button;
        bool selected;
    };
    for (const Case& c : {Case{"ButtonVibrate", false}, Case{"ButtonMusic", true}, Case{"ButtonSound", false},
                          Case{"ButtonCancleBet", true}}) {
        ASSERT_NE(box(c.button), nullptr) << c.button;
        EXPECT_EQ(box(c.button)->isSelected(), c.selected) << c.button;
    }
    ASSERT_TRUE(tap("LayerLeftMenu/LeftPanel/ButtonVibrate/CheckBox"));
    EXPECT_TRUE(GlobalSetting::getInstance()->isVibrateEnable());
    ASSERT_TRUE(tap("LayerLeftMenu/LeftPanel/ButtonSound/CheckBox"));
    EXPECT_TRUE(SoundConfig::getInstance()->isSoundEnable());

    // The option was stored as on, so this tap turns it off. The stored setting changes for any
    // user, but only the house also tells the server.
    ASSERT_TRUE(tap("LayerLeftMenu/LeftPanel/ButtonCancleBet/CheckBox"));
    EXPECT_FALSE(GlobalSetting::getInstance()->isBoHuyCuocEnable());
    EXPECT_EQ(count(P::SET_OPTION), 0) << "not the house";

    makeMeTheHouse();
    ASSERT_TRUE(tap("LayerLeftMenu/LeftPanel/ButtonCancleBet/CheckBox"));
    EXPECT_TRUE(GlobalSetting::getInstance()->isBoHuyCuocEnable());
    // The request travels to the scripted server, so the test waits until the server has handled
    // it before reading what arrived.
    ASSERT_TRUE(server_->WaitIdle());
    auto sent = server_->ExtensionRequests(P::SET_OPTION);
    // One request in all: the tap as house was sent and the earlier tap was not. Its value is 1
    // because the second tap turned the option on again.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(*sent[0].message.params->GetInt(P::KEY_VALUE), 1);
}

TEST_P(SideMenusTest, TopUpsOnlyHideTheCoinShopButton) {
    // Set before the table is entered, so the flag is in place when the drawer is built. SetUp()
    // has put it to 0, the value with which the switch test finds the button visible.
    GameModel::Instance()->getGameInfo()->onlyTopup = 1;
    enter(GetParam());
    openLeft();
    EXPECT_FALSE(nodeAt("LayerLeftMenu/LeftPanel/ButtonBuyXu")->isVisible());
}

TEST_P(SideMenusTest, TheCoinShopOpensOverTheHiddenTableAndTellsTheShopItIsAtATable) {
    enter(GetParam());
    openLeft();
    ASSERT_TRUE(tap("LayerLeftMenu/LeftPanel/ButtonBuyXu"));
    EXPECT_FALSE(scene()->root->isVisible());
    BuyCardLayer* shop = BuyCardLayer::existingInstance();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->getIsInit());
    EXPECT_TRUE(shop->GetIsIngameScene());
    // The table is hidden and the shop is up at once, but the drawer still needs its slide time
    // before it counts as closed.
    stepSeconds(0.2);
    EXPECT_FALSE(left()->isOpen());
}

TEST_P(SideMenusTest, TheChatStripShowsTheLastLineInTheSpeakersColour) {
    enter(GetParam());
    // The user is the speaker here, so the strip shows his display name, not his id, and in
    // yellow.
    server_->Server().SendPublicMessage(roomId_, kMe, "Xin chào");
    sync();
    auto* name = dynamic_cast<engine::ui::Text*>(nodeAt("ChatPanel/TextBorder/TextName"));
    auto* text = dynamic_cast<engine::ui::Text*>(nodeAt("ChatPanel/TextBorder/Text"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->getString(), "Nguoi Choi");
    EXPECT_EQ(name->getTextColor(), engine::Color4B(engine::Color3B::YELLOW));
    EXPECT_EQ(text->getString(), "Xin chào");
    EXPECT_TRUE(text->isVisible());
    // The line starts 15 units after the name, so a longer name pushes it right: a name at 20 that
    // is 100 wide puts the text at 135.
    EXPECT_FLOAT_EQ(text->getPositionX(), name->getPositionX() + name->getContentSize().width + 15);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SideMenusTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace table_test
