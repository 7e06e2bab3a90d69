// A table scene on the game-server simulator: the seat check after the bet sync seats a
// standing user, other clients sit and leave, and a refused seat shows its text.
#include <boost/make_shared.hpp>

#include "SimTableScene.h"
#include "engine/ui/Text.h"
#include "sfs/LeaveRoomRequest.h"
#include "table/InGameNguoiChoiLayer.h"
#include "table/RoomAnnoun.h"

namespace {

namespace P = TableProtocol;

class SeatFlowTest : public SimTableScene {
protected:
    std::string standing() const {
        InGameNguoiChoiLayer* layer = GetParam() ? InGameNguoiChoi_1_XiNgau_Layer::existingInstance()
                                                 : InGameNguoiChoiLayer::existingInstance();
        return layer ? layer->standNumText->getString() : "<no layer>";
    }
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
