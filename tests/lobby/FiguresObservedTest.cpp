/*
 * Writes figures straight into the user model, with no server reply involved, and checks that the
 * lobby's bars follow. The first test covers the header and both badges while the bars are up. The
 * second frees the bars, writes again, and then checks that bars shown anew are connected to the
 * same model.
 */
#include <string>

#include "LobbyFixture.h"
#include "engine/base/WeakRef.h"
#include "engine/testing/FrameDriver.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/LobbyTopControlLayer.h"
#include "model/UserFigures.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "util/GUtils.h"

namespace lobby_test {
namespace {

using FiguresObservedTest = LobbyTest;

UserFigures& figures() {
    return UserModel::Instance()->getFigures();
}

const char* const kCoins = "TopBackGround/MoneyInfoBorder/MoneyText";
const char* const kMailBadge = "ButtonMail/Icon/IconNotifi";
const char* const kRewardBadge = "ButtonReward/IconNotifi";

TEST_F(FiguresObservedTest, AFigureWrittenIntoTheModelReachesTheHeaderAndTheBadges) {
    enterLobbyAndSettle();

    // Balance and VIP level are written together. The credit below adds to the balance: 2750 + 250
    // = 3000.
    figures().setBalance(2750, 0);
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(2750), textAt(kCoins));
    EXPECT_FALSE(nodeAt("TopBackGround/VIPIcon")->isVisible()) << "the VIP level came with it";
    figures().credit(250);
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(3000), textAt(kCoins));

    UserModel::Instance()->getUserInfo()->displayName = "Tên Mới";
    // displayName is a plain field, so writing it tells nobody; this call announces the change.
    figures().accountChanged();
    EXPECT_EQ("Tên Mới", textAt("TopBackGround/DisplayNameText"));

    figures().setMailUnread(120);
    EXPECT_TRUE(nodeAt(kMailBadge)->isVisible());
    EXPECT_EQ("99+", textAt(std::string(kMailBadge) + "/Text"));
    // 1 - 1 = 0, and a count of 0 hides the badge.
    figures().setMailUnread(1);
    figures().addMailUnread(-1);
    EXPECT_FALSE(nodeAt(kMailBadge)->isVisible());

    figures().setRewards(3);
    EXPECT_TRUE(nodeAt(kRewardBadge)->isVisible());
    EXPECT_EQ("3", textAt(std::string(kRewardBadge) + "/Text"));
    figures().setRewards(0);
    EXPECT_FALSE(nodeAt(kRewardBadge)->isVisible());
}

// The bars' observers capture the bars; calling one after its bar is freed is caught by ASan.
TEST_F(FiguresObservedTest, BarsThatAreGoneAreNotCalledAndBarsBuiltAgainAre) {
    enterLobbyAndSettle();
    // Weak references don't keep the bars alive and turn false once they are freed, which the
    // asserts below rely on.
    engine::WeakRef<LobbyTopControlLayer> topBar(LobbyTopControlLayer::existingInstance());
    engine::WeakRef<LobbyBottomControlLayer> bottomBar(LobbyBottomControlLayer::existingInstance());
    ASSERT_TRUE(topBar);
    ASSERT_TRUE(bottomBar);

    GModuleManager::hideModuleID(ModuleIdDefine::LOBBY_TOP_CONTROL);
    GModuleManager::hideModuleID(ModuleIdDefine::LOBBY_BOTTOM_CONTROL);
    engine::testing::runFrames(1);
    ASSERT_FALSE(topBar);
    ASSERT_FALSE(bottomBar);
    // Nothing is expected of these four writes except that they don't reach the freed bars.
    figures().credit(1);
    figures().accountChanged();
    figures().setMailUnread(5);
    figures().setRewards(5);

    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOBBY_TOP_CONTROL, false);
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOBBY_BOTTOM_CONTROL,
                                 false);
    // The model was given 5 unread mails while no bar existed. The new bar doesn't pick that up;
    // it shows what is written after it was built.
    EXPECT_EQ(0, LobbyBottomControlLayer::existingInstance()->mailUnread())
        << "a new bar starts its count at 0";
    figures().setBalance(4200, 1);
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(4200), textAt(kCoins));
    figures().setMailUnread(2);
    EXPECT_EQ("2", textAt(std::string(kMailBadge) + "/Text"));
}

}  // namespace
}  // namespace lobby_test
