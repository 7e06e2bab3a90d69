// The player profile filled from the service's record, and the invitation list's failures:
// a refused list and a list that never comes.
#include <boost/make_shared.hpp>

#include "TableFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/BlockerTimeout.h"
#include "net/records/ProfileStatisticsInfo.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/seats/InGamePlayersInLobbyLayer.h"
#include "table/seats/IngamePlayerInfoLayer.h"

namespace table_test {
namespace {

namespace P = TableProtocol;
using engine::testing::findNode;

// Opens the player profile and the lobby invitation list over a table and checks what they show
// for good, refused and absent data. The profile is filled by calling its update method directly
// with a record, while the lobby list sends a real request that the scripted server refuses or
// leaves unanswered. Both screens are opened through show, and the texts are read back by their
// path in the layout.
class PlayerPopupsTest : public TableTest {
protected:
    void show(GModuleID* id) { GModuleManager::showModuleID(scene()->moduleParent(), id, false); }
    static std::string text(engine::Node* root, const std::string& path) {
        auto* label = engine::testing::findWidgetAs<engine::ui::Text>(root, path);
        return label ? label->getString() : "<missing " + path + ">";
    }
};

TEST_F(PlayerPopupsTest, TheProfileShowsTheServicesRecord) {
    enterTable(0);
    show(ModuleIdDefine::INGAME_PLAYER_INFO_LAYER);
    IngamePlayerInfoLayer* info = IngamePlayerInfoLayer::existingInstance();
    ASSERT_TRUE(info && info->getIsInit());
    // A null record has to leave the profile as it is; the name is still empty afterwards.
    info->UpdateProfileStatisticInfo(nullptr);
    EXPECT_EQ(text(info->root, "Panel/Name"), "") << "a refused call fills nothing";

    // The RefPtr holds the record for the whole test, since it is changed and passed in a second
    // time below.
    engine::RefPtr<ProfileStatisticsInfo> record(ProfileStatisticsInfo::create());
    record->name = "Khách Quý";
    record->coin = 1234567;
    record->win = 12;
    record->lose = 30;
    record->level = 7;
    record->point = 4500;
    record->vipLevel = 0;
    info->UpdateProfileStatisticInfo(record.get());
    EXPECT_EQ(text(info->root, "Panel/Name"), "Khách Quý");
    EXPECT_EQ(text(info->root, "Panel/Coin"), "1.234.567 Xu");
    EXPECT_EQ(text(info->root, "Panel/NumWin"), "Tỉ lệ: 12 / 30");
    EXPECT_EQ(text(info->root, "Panel/LevelPoint"), "7 / 4500");
    EXPECT_FALSE(findNode(info->root, "Panel/Avatar/IconVip")->isVisible());
    // Only vipLevel changes between the two calls, from 0 to 2. The pictures were hidden by the
    // first call, so each update has to set their visibility anew.
    record->vipLevel = 2;
    info->UpdateProfileStatisticInfo(record.get());
    EXPECT_TRUE(findNode(info->root, "Panel/Avatar/IconVip")->isVisible());
    EXPECT_TRUE(findNode(info->root, "Panel/Avatar/BorderVip")->isVisible());

    ASSERT_TRUE(engine::testing::tapWidget(findNode(info->root, "Panel/ButtonClose")));
    sync();
    EXPECT_EQ(IngamePlayerInfoLayer::existingInstance(), nullptr);
}

TEST_F(PlayerPopupsTest, ARefusedLobbyListSaysSoAndTakesItsBlockerDown) {
    enterTable(1);
    show(ModuleIdDefine::INGAME_PLAYERS_IN_LOBBY_LAYER);
    // Lets the request reach the server before it is counted.
    sync();
    ASSERT_EQ(server_->ExtensionRequests(P::GET_LOBBY_USER_LIST).size(), 1u);
    EXPECT_TRUE(blockerUp());
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_ERROR, 1);
    // With an empty message in the reply, the box has to fall back on the client's own sentence,
    // which is checked below.
    params->PutUtfString(P::KEY_MESSAGE, "");
    params->PutSFSObject(P::KEY_DATA, sfs::SFSObject::NewInstance());
    server_->Server().SendExtensionResponse(kMe, P::GET_LOBBY_USER_LIST_RESPONSE, params, roomId_);
    sync();
    EXPECT_FALSE(blockerUp());
    // Fatal, because the title and the message are read from the box.
    ASSERT_TRUE(boxUp());
    EXPECT_EQ(boxTitle(), "Thông báo");
    EXPECT_EQ(boxMessage(), "Không tải được danh sách bạn");
}

TEST_F(PlayerPopupsTest, ALobbyListThatNeverComesClosesWithAWord) {
    enterTable(0);
    show(ModuleIdDefine::INGAME_PLAYERS_IN_LOBBY_LAYER);
    sync();
    ASSERT_TRUE(blockerUp());
    // Just past the timeout: the extra 0.1 second keeps the step from ending exactly on the limit.
    // No reply is sent in this test, so only the timeout can take the blocker down.
    engine::testing::stepTime(BlockerTimeout::kSeconds + 0.1);
    EXPECT_FALSE(blockerUp());
    EXPECT_TRUE(boxUp());
    // The list does not vanish together with the blocker; it gets another 0.6 second to close. The
    // table scene underneath has to survive that.
    engine::testing::stepTime(0.6);
    EXPECT_EQ(InGamePlayersInLobbyLayer::existingInstance(), nullptr) << "the list closed";
    EXPECT_NE(scene(), nullptr);
}

}  // namespace
}  // namespace table_test
