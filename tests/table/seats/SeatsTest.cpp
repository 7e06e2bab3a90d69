// Who sits where at the table: the seat layer, the seat check after the bet sync, taps on the
// seats, other players coming, sitting and leaving, and seats changing hands.
#include <boost/make_shared.hpp>
#include <algorithm>
#include <limits>
#include <filesystem>
#include <optional>

#include "TableFixture.h"
#include "engine/base/Color3B.h"
#include "engine/device/FileUtils.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "sfs/BaseEvent.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/UserVariable.h"
#include "support/PictureServer.h"
#include "support/ScratchFolder.h"
#include "table/TableModules.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "table/seats/InGameNguoiChoiLayer.h"
#include "table/seats/NguoiChoi.h"
#include "table/widgets/RoomAnnoun.h"
#include "table/widgets/TienGiay.h"
#include "util/GUtils.h"
#include "util/ImageDownloader.h"

namespace table_test {
namespace {

namespace P = TableProtocol;
using sfs::RoomVariable;

// Room variables and player lookups carry ids as text, while the server's own calls take the
// numbers.
const std::string kMeId = std::to_string(kMe);
const std::string kOtherId = std::to_string(kOther);

// An empty id frees the seat, so the same helper both seats a player and makes one stand up.
boost::shared_ptr<RoomVariable> seatVar(int seat, const std::string& id) {
    return boost::make_shared<RoomVariable>(P::seatVariable(seat), id);
}

class SeatsFixture : public TableTest {
protected:
    // The second client disconnects while the server is still there. The picture folder goes last,
    // after the base has taken the scene down, and the downloader is reset first because its cache
    // files lie in that folder.
    void TearDown() override {
        if (other_) other_->Disconnect();
        other_.reset();
        TableTest::TearDown();
        if (pictureFolder_) {
            ImageDownloader::getInstance().reset();
            pictureFolder_.reset();
        }
    }

    // Pictures are cached in a folder of this test's own.
    void usePictureFolder() {
        // The downloader is reset after the writable path has moved, so no state from an earlier
        // folder is carried into the test. Tests that check cached pictures call this before they
        // enter the table.
        pictureFolder_.emplace();
        engine::FileUtils::getInstance()->setWritablePath(pictureFolder_->path());
        ImageDownloader::getInstance().reset();
    }

    // The server answers "sync_bets" with no bets, as at an empty round.
    void answerBetSync() {
        // The reply goes only to the asking user, in the room of the call. Error 0 together with
        // an empty bets object makes it a successful sync, which is what the seat check waits for.
        server_->SetExtensionScript(P::SYNC_BETS, [](sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
            auto data = sfs::SFSObject::NewInstance();
            data->PutSFSObject(P::KEY_BETS, sfs::SFSObject::NewInstance());
            auto params = sfs::SFSObject::NewInstance();
            params->PutInt(P::KEY_ERROR, 0);
            params->PutUtfString(P::KEY_MESSAGE, "");
            params->PutSFSObject(P::KEY_DATA, data);
            server.SendExtensionResponse(call.userId, P::SYNC_BETS_RESPONSE, params, call.roomId);
        });
    }

    // Another client logs in as kOther with these variables and joins the table.
    void otherJoins(const std::string& name, const std::string& avatar = "", double balance = 2500000,
                    std::int32_t vip = 0) {
        // A second real client in the same process. Its events are pumped by the waits here, first
        // until it is connected and then until the login has given it a user. Needs enterTable
        // first, because the join uses the room of that table.
        other_ = boost::make_shared<sfs::SmartFox>(false);
        other_->Connect(kHost, kPort);
        ASSERT_TRUE(waitUntil([&] {
            other_->ProcessEvents();
            return other_->IsConnected();
        }));
        other_->Send(boost::make_shared<sfs::LoginRequest>(kOtherId, "token", "Tolvane"));
        ASSERT_TRUE(waitUntil([&] {
            other_->ProcessEvents();
            return other_->MySelf() != nullptr;
        }));
        // The variables are set before the join, so the player already has a name, picture,
        // balance and VIP level when the table first sees them.
        server_->Server().SetUserVariables(
            kOther, {boost::make_shared<sfs::UserVariable>("displayname", name),
                     boost::make_shared<sfs::UserVariable>("avatar", avatar),
                     boost::make_shared<sfs::UserVariable>("balance", balance),
                     boost::make_shared<sfs::UserVariable>("vipuserlevel", vip)});
        server_->Server().JoinRoom(kOther, roomId_);
        sync();
    }

    // Lists the slots asked for, in the order the server recorded the requests. A request without
    // a slot shows as -100, which cannot be mistaken for -1, the slot that asks for any free seat.
    std::vector<std::int32_t> sitDownSlots() {
        std::vector<std::int32_t> slots;
        for (const auto& request : server_->ExtensionRequests(P::SIT_DOWN)) {
            auto slot = request.message.params ? request.message.params->GetInt(P::KEY_SLOT) : nullptr;
            slots.push_back(slot ? *slot : -100);
        }
        return slots;
    }

    // Each mode has a layer instance of its own; asking for the wrong one would not give the layer
    // of the scene under test.
    InGameNguoiChoiLayer* layer() const {
        if (mode_) return InGameNguoiChoi_1_XiNgau_Layer::existingInstance();
        return InGameNguoiChoiLayer::existingInstance();
    }
    NguoiChoi* seat(int i) const { return scene()->seats.at(static_cast<std::size_t>(i)).get(); }

    // Null until otherJoins; TearDown uses that to tell whether there is a client to disconnect.
    boost::shared_ptr<sfs::SmartFox> other_;
    // Empty unless the test called usePictureFolder, and TearDown resets the downloader only in
    // that case.
    std::optional<test_support::ScratchFolder> pictureFolder_;
};

class SeatsTest : public SeatsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SeatsTest, TheLayerGivesTheSceneTenSeatsTheHouseSeatTheBubbleAndTheSignal) {
    enterTable(GetParam());
    TableScene* table = scene();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->seats.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(seat(i)->seatIndex, i);
        EXPECT_FALSE(seat(i)->isHouseSeat);
        EXPECT_NE(seat(i)->button, nullptr);
        EXPECT_NE(seat(i)->avatar, nullptr);
    }
    ASSERT_NE(table->houseSeat, nullptr);
    EXPECT_TRUE(table->houseSeat->isHouseSeat);
    // The house seat lies outside the ten numbered seats, so its index is -1 and it is told apart
    // by isHouseSeat.
    EXPECT_EQ(table->houseSeat->seatIndex, -1);
    EXPECT_NE(table->houseSeat->quitHouseButton, nullptr);
    EXPECT_NE(table->ping, nullptr);
    EXPECT_NE(table->houseBubble, nullptr);
    // The scene and the layer must share one bubble object; comparing the pointers rules out a
    // second copy.
    EXPECT_EQ(table->houseBubble.get(), layer()->houseBubble.get());
}


// One row describes the room as it is at entry and the seat requests that must follow. The text in
// `what` also becomes the test's name, so it has to differ between rows.
struct SeatCheck {
    const char* what;
    std::int32_t mode;
    std::vector<int> taken;  // seats of another player at entry
    int mySeat;              // -1: standing
    bool house;
    // Expected slots in order: {-1} is one request for any free seat, and an empty list means no
    // request at all.
    std::vector<std::int32_t> asked;
};

class SeatCheckTest : public SeatsFixture, public ::testing::WithParamInterface<SeatCheck> {};

// After the bet sync the scene fills the seats from the room and asks for a free seat only for
// a user who stands and is not the house.
TEST_P(SeatCheckTest, AsksForAnyFreeSeatOnlyForAStandingUser) {
    const SeatCheck& c = GetParam();
    answerBetSync();
    std::vector<boost::shared_ptr<RoomVariable>> vars;
    for (int i = 0; i < 10; ++i) {
        std::string id;
        // Gives a taken seat an id made from its index, so seat 2 becomes "100012", and leaves the
        // others empty. The user's own seat is written afterwards and would win over a taken one.
        for (int t : c.taken) id = t == i ? "1000" + std::to_string(10 + i) : id;
        if (i == c.mySeat) id = kMeId;
        vars.push_back(seatVar(i, id));
    }
    if (c.house) vars.push_back(boost::make_shared<RoomVariable>("dealerId", kMeId));
    enterTable(c.mode, 12, kEpochMs, 100000, vars);
    // The bet sync's answer, then the seat request it leads to, each cross the connection.
    ASSERT_TRUE(waitUntil([this] { return scene() && scene()->seatCheckDone(); }));
    // Where a request is expected, the test waits for it to arrive. Where none is expected there
    // is nothing to wait for, so the finished seat check and the sync below give a wrong request
    // time to show up.
    if (!c.asked.empty()) {
        ASSERT_TRUE(waitUntil([&] { return sitDownSlots().size() >= c.asked.size(); }));
    }
    sync();

    EXPECT_EQ(sitDownSlots(), c.asked);
    TableScene* table = scene();
    ASSERT_NE(table, nullptr);
    // The house counts before a numbered seat, and a user with neither has kSeatNone. The standing
    // rows stay at kSeatNone after asking, because the room's seat variables have not changed: a
    // request alone seats nobody.
    EXPECT_EQ(table->seat(), c.house ? TableScene::kSeatHouse : c.mySeat >= 0 ? c.mySeat : TableScene::kSeatNone);
    for (int i = 0; i < 10; ++i) {
        const bool occupied = i == c.mySeat || std::find(c.taken.begin(), c.taken.end(), i) != c.taken.end();
        EXPECT_EQ(seat(i)->occupied, occupied) << "seat " << i;
        // The occupant panel and the empty picture are opposites, so a seat showing both or
        // neither fails here.
        EXPECT_EQ(seat(i)->occupantPanel->isVisible(), occupied) << "seat " << i;
        EXPECT_EQ(seat(i)->emptyPicture->isVisible(), !occupied) << "seat " << i;
    }
    if (c.mySeat >= 0) {
        EXPECT_EQ(seat(c.mySeat)->nameText->getString(), "Nguoi Choi");
    }
    EXPECT_EQ(table->houseSeat->occupied, c.house);
    EXPECT_EQ(table->houseSeat->quitHouseButton->isVisible(), c.house);
}

// Leaves only seat 9 free. The expected request is still -1, not 9: the scene does not pick the
// seat itself.
const std::vector<int> kNine = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

INSTANTIATE_TEST_SUITE_P(
    Cases, SeatCheckTest,
    ::testing::Values(SeatCheck{"empty table", 0, {}, -1, false, {-1}},
                      SeatCheck{"one free seat", 1, kNine, -1, false, {-1}},
                      SeatCheck{"full table", 0, kAll, -1, false, {}},
                      SeatCheck{"seated already", 0, {2}, 5, false, {}},
                      SeatCheck{"seated at one die", 1, {}, 0, false, {}},
                      SeatCheck{"the house", 0, {}, -1, true, {}}),
    [](const ::testing::TestParamInfo<SeatCheck>& info) {
        // Test names may hold only letters, digits and underscores, so "one free seat" is turned
        // into "one_free_seat".
        std::string name = info.param.what;
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        return name;
    });

// Through the touch dispatcher, at the three-dice table, whose layers leave the seats uncovered.
TEST_F(SeatsFixture, TapsOnSeatsSitDownAskForTheHouseOrOpenTheProfile) {
    enterTable(0, 12, kEpochMs, 100000, {seatVar(3, kMeId)});
    // Requests made while entering are dropped, so the counts below hold only what the taps cause.
    server_->ClearRequests();

    ASSERT_TRUE(tap("Ghe4/Button"));
    sync();
    // The room already has the user in seat 3, yet the tap on seat 4 is sent on; the scene leaves
    // the refusal to the server.
    EXPECT_EQ(sitDownSlots(), (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(server_->ExtensionRequests(P::REGISTER_DEALER).empty());

    ASSERT_TRUE(tap("NhaCai/Button"));
    sync();
    EXPECT_EQ(server_->ExtensionRequests(P::REGISTER_DEALER).size(), 1u);
    EXPECT_EQ(sitDownSlots().size(), 1u) << "the house seat never asks for a seat";

    // The user's own seat is taken once the sync is in: a tap opens the profile.
    scene()->UpdateSlotWhenStart();
    ASSERT_TRUE(seat(3)->occupied);
    ASSERT_TRUE(tap("Ghe3/Button"));
    sync();
    IngamePlayerInfoLayer* info = IngamePlayerInfoLayer::existingInstance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->getIsInit());
    // Still the one request from seat 4: a tap on the user's own seat opens the profile and asks
    // for nothing.
    EXPECT_EQ(sitDownSlots().size(), 1u);

    // The standing players' counter opens the room's player list.
    layer()->onPlayersButtonHandle(nullptr);
    sync();
    ASSERT_NE(IngamePlayersLayer::existingInstance(), nullptr);
    EXPECT_TRUE(IngamePlayersLayer::existingInstance()->getIsInit());
}

TEST_P(SeatsTest, AHouseSeatPromisedToSomeoneIgnoresTapsAndIsGrey) {
    enterTable(GetParam());
    server_->ClearRequests();
    // Only the next match's house is set here, not dealerId. The promise alone is enough to close
    // the seat, although nobody sits there yet.
    setRoomVariables({boost::make_shared<RoomVariable>("dealerIdNextMatch", kOtherId)});
    EXPECT_FALSE(scene()->houseSeat->button->isTouchEnabled());
    EXPECT_EQ(scene()->houseSeat->emptyPicture->getColor(), engine::Color3B::GRAY);
    // The tap's own result is ignored, as the button may refuse the touch; what counts is that no
    // request reaches the server.
    tap("NhaCai/Button");
    sync();
    EXPECT_TRUE(server_->ExtensionRequests(P::REGISTER_DEALER).empty());

    // An empty id takes the promise back, and both the touch and the colour have to return.
    setRoomVariables({boost::make_shared<RoomVariable>("dealerIdNextMatch", "")});
    EXPECT_TRUE(scene()->houseSeat->button->isTouchEnabled());
    EXPECT_EQ(scene()->houseSeat->emptyPicture->getColor(), engine::Color3B::WHITE);
}

TEST_P(SeatsTest, ARefusedSeatShowsItsText) {
    server_->SetExtensionScript(P::SIT_DOWN, [](sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
        auto params = sfs::SFSObject::NewInstance();
        // The message beside the error code is left empty, so the text on the banner has to come
        // from the client's own handling of the code.
        params->PutInt(P::KEY_ERROR, P::Error::SEAT_ALREADY_SEATED);
        params->PutUtfString(P::KEY_MESSAGE, "");
        params->PutSFSObject(P::KEY_DATA, sfs::SFSObject::NewInstance());
        server.SendExtensionResponse(call.userId, P::SIT_DOWN_RESPONSE, params, call.roomId);
    });
    enterTable(GetParam());
    scene()->SitDown(-1);
    // Two rounds, because the request has to reach the script and the refusal then has to come
    // back before the banner is read.
    sync();
    sync();
    EXPECT_EQ(scene()->roomBanner()->text->getString(), "Bạn đã ngồi tại vị trí khác, không thể ngồi.");
}

TEST_P(SeatsTest, AnotherPlayerComesSitsAndLeaves) {
    enterTable(GetParam());
    scene()->UpdateSlotWhenStart();
    auto standNum = [this] { return layer()->standNumText->getString(); };
    // The counter holds the people in the room without a seat. Here that is the user alone, so 1;
    // it stays 1 when the other player joins and sits, becomes 2 when that player stands up, and
    // returns to 1 when they leave the room.
    EXPECT_EQ(standNum(), "1");

    otherJoins("Khách Quen", "", 2500000, 2);
    setRoomVariables({seatVar(4, kOtherId)});
    EXPECT_TRUE(seat(4)->occupied);
    EXPECT_EQ(seat(4)->nameText->getString(), "Khách Quen");
    EXPECT_EQ(seat(4)->moneyText->getString(), GUtils::ConvertMoneyToShortString(2500000, false));
    EXPECT_TRUE(seat(4)->vipBorder->isVisible());
    EXPECT_EQ(scene()->GetPlayerAreaByPlayerID(kOtherId), 4);
    EXPECT_EQ(standNum(), "1");

    setRoomVariables({seatVar(4, "")});
    EXPECT_FALSE(seat(4)->occupied);
    EXPECT_FALSE(seat(4)->occupantPanel->isVisible());
    // The player is still in the room without a seat, so the lookup gives the standing area and
    // not a seat number.
    EXPECT_EQ(scene()->GetPlayerAreaByPlayerID(kOtherId), TableScene::kAreaStanding);
    EXPECT_EQ(standNum(), "2");

    // The server tells the whole room that the other player left; the user stays at the table.
    server_->Server().LeaveRoom(kOther, roomId_);
    sync();
    EXPECT_EQ(standNum(), "1");
    // Another player's departure must not be taken for the user's own, which would end the scene.
    EXPECT_EQ(scene(), TableScene::current(mode()));
    EXPECT_TRUE(scene()->isRunning());
}

TEST_P(SeatsTest, ASeatReusedByAnotherPlayerNeverGetsTheEarlierAvatar) {
    usePictureFolder();
    test_support::PictureServer pictures;
    ASSERT_TRUE(pictures.ok());
    // The length of 33 is given because the data contains zero bytes; built from the literal
    // alone, the string would end after the first 8.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0data", 33);
    pictures.set("old.jpg", png);
    pictures.set("new.jpg", png);
    // The answer for this picture is kept back until release, so the download outlives the
    // occupant it was started for.
    pictures.hold("old.jpg");

    enterTable(GetParam());
    otherJoins("Người Cũ", pictures.url("old.jpg"));
    setRoomVariables({seatVar(2, kOtherId)});
    // The seat changes hands before the first picture came.
    server_->Server().SetUserVariables(kMe, {boost::make_shared<sfs::UserVariable>("avatar", pictures.url("new.jpg"))});
    sync();
    setRoomVariables({seatVar(2, kMeId)});
    const std::string mine = ImageDownloader::cachePath(pictures.url("new.jpg"), ".jpg");
    ASSERT_TRUE(waitUntil([&] { return seat(2)->avatar->getTextureFile() == mine; }));
    // Exactly one is left, which proves that the old picture is still on its way and that its late
    // arrival is really tested below.
    EXPECT_EQ(ImageDownloader::getInstance().downloadsInFlight(), 1u) << "the earlier one is held";
    pictures.release();
    ASSERT_TRUE(waitUntil([] { return ImageDownloader::getInstance().downloadsInFlight() == 0; }));
    // The old download has now ended after the new picture was shown. A seat that took whatever
    // arrives last would show the earlier occupant's face here.
    EXPECT_EQ(seat(2)->avatar->getTextureFile(), mine);
    EXPECT_EQ(seat(2)->playerId, kMeId);

}

TEST_P(SeatsTest, ASeatWithoutAvatarShowsTheDefaultPictureAndDownloadsNothing) {
    enterTable(GetParam(), 12, kEpochMs, 100000, {seatVar(1, kMeId)});
    scene()->UpdateSlotWhenStart();
    EXPECT_EQ(seat(1)->avatar->getTextureFile(), NguoiChoi::kDefaultAvatar);
    // Without an address no download may start, so the default picture is final and not a
    // placeholder for one still to come.
    EXPECT_EQ(ImageDownloader::getInstance().downloadsInFlight(), 0u);
}

TEST_P(SeatsTest, ANewOccupantWhosePictureIsAPageShowsThePagePictureNotTheEarlierOne) {
    usePictureFolder();
    test_support::PictureServer pictures;
    ASSERT_TRUE(pictures.ok());
    pictures.set("old.jpg", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0data", 33));
    // The name ends like a picture's but the content is a web page, so only a look at the content
    // can tell them apart.
    pictures.set("page.jpg", "<html>not a picture</html>");

    enterTable(GetParam());
    otherJoins("Người Cũ", pictures.url("old.jpg"));
    setRoomVariables({seatVar(2, kOtherId)});
    const std::string old = ImageDownloader::cachePath(pictures.url("old.jpg"), ".jpg");
    // The old picture has to be on the seat first; otherwise the later check could not show that
    // it was replaced.
    ASSERT_TRUE(waitUntil([&] { return seat(2)->avatar->getTextureFile() == old; }));

    server_->Server().SetUserVariables(kMe, {boost::make_shared<sfs::UserVariable>("avatar", pictures.url("page.jpg"))});
    sync();
    setRoomVariables({seatVar(2, kMeId)});
    ASSERT_TRUE(waitUntil([] { return ImageDownloader::getInstance().downloadsInFlight() == 0; }));
    // A web page where the picture should be shows the picture kept for that case.
    EXPECT_EQ(seat(2)->avatar->getTextureFile(), NguoiChoi::kPageAvatar);
    // The page must not stay in the cache under the picture's name, where a later lookup by path
    // could take it for a picture.
    EXPECT_FALSE(std::filesystem::exists(ImageDownloader::cachePath(pictures.url("page.jpg"), ".jpg")));

}

TEST_P(SeatsTest, ASeatedPlayersNewPictureReplacesTheOldOneEvenWhileTheOldIsStillComing) {
    usePictureFolder();
    test_support::PictureServer pictures;
    ASSERT_TRUE(pictures.ok());
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0data", 33);
    pictures.set("old.jpg", png);
    pictures.set("new.jpg", png);
    // Changes the variable on the server and syncs, so each call is a separate update that the
    // seat sees in order.
    auto changeAvatar = [this](const std::string& url) {
        server_->Server().SetUserVariables(kOther, {boost::make_shared<sfs::UserVariable>("avatar", url)});
        sync();
    };
    auto inFlight = [] { return ImageDownloader::getInstance().downloadsInFlight(); };
    enterTable(GetParam());
    otherJoins("Người Đổi Ảnh", "");
    setRoomVariables({seatVar(3, kOtherId)});

    // Whichever picture comes first, the seat ends with the new one.
    const std::string fresh = ImageDownloader::cachePath(pictures.url("new.jpg"), ".jpg");
    // With old.jpg released first, the seat keeps the default picture, because what has arrived is
    // no longer the wanted one. With new.jpg first, the seat shows it at once and the late old.jpg
    // must not replace it.
    for (const char* first : {"old.jpg", "new.jpg"}) {
        SCOPED_TRACE(first);
        pictures.hold("old.jpg");
        pictures.hold("new.jpg");
        changeAvatar(pictures.url("old.jpg"));
        changeAvatar(pictures.url("new.jpg"));
        // Both downloads have to be under way before one is released, or the release would not
        // decide which arrives first. The second pass waits for two as well, so both addresses are
        // fetched again although the first pass already loaded them.
        ASSERT_TRUE(waitUntil([&] { return inFlight() == 2; }));
        pictures.release(first);
        ASSERT_TRUE(waitUntil([&] { return inFlight() == 1; }));
        EXPECT_EQ(seat(3)->avatar->getTextureFile(),
                  first == std::string("new.jpg") ? fresh : std::string(NguoiChoi::kDefaultAvatar));
        pictures.release();
        ASSERT_TRUE(waitUntil([&] { return inFlight() == 0; }));
        EXPECT_EQ(seat(3)->avatar->getTextureFile(), fresh);
    }

    changeAvatar("");
    EXPECT_EQ(seat(3)->avatar->getTextureFile(), NguoiChoi::kDefaultAvatar) << "no picture, the default";

    // Standing, the player has no seat whose picture could change.
    setRoomVariables({seatVar(3, "")});
    changeAvatar(pictures.url("new.jpg"));
    // The change reaches the room, but no seat holds this player, so nothing is fetched.
    EXPECT_EQ(ImageDownloader::getInstance().downloadsInFlight(), 0u);
    EXPECT_FALSE(seat(3)->occupied);
}

TEST_P(SeatsTest, AVipChangeForTheHouseShowsOrHidesItsMarks) {
    enterTable(GetParam(), 12, kEpochMs, 100000, {boost::make_shared<RoomVariable>("dealerId", kMeId)});
    scene()->UpdateSlotWhenStart();
    ASSERT_TRUE(scene()->houseSeat->occupied);
    // Level 3 comes before 0 so that the second step hides marks that were really showing.
    for (std::int32_t level : {3, 0}) {
        server_->Server().SetUserVariables(kMe, {boost::make_shared<sfs::UserVariable>("vipuserlevel", level)});
        sync();
        EXPECT_EQ(scene()->houseSeat->vipBorder->isVisible(), level > 0);
        EXPECT_EQ(scene()->houseSeat->vipIcon->isVisible(), level > 0);
    }
}

TEST_P(SeatsTest, TheHouseTakesItsSeatAtANewRoundAndItsNameIsCutOnACharacter) {
    enterTable(GetParam());
    otherJoins("Ông Bà Đỗ");
    // The house is published together with the new round, and the seat, the area lookup and the
    // banner are all expected to follow from that one update.
    publishState(P::State::NEW_ROUND, 0, {boost::make_shared<RoomVariable>("dealerId", kOtherId)});
    ASSERT_TRUE(scene()->houseSeat->occupied);
    EXPECT_EQ(scene()->houseSeat->nameText->getString(), "Ông Bà Đỗ");
    EXPECT_EQ(scene()->GetPlayerAreaByPlayerID(kOtherId), TableScene::kAreaHouse);
    // The seat keeps the full name, while the banner keeps its first seven characters, "Ông Bà ",
    // with the space at the end. Đ takes two bytes in UTF-8, so a cut counted in bytes could split
    // it and leave broken text.
    EXPECT_EQ(scene()->matchAnnoun->text->getString(), "Nhà cái là Ông Bà ");

    // The house leaves its place: the seat empties.
    setRoomVariables({boost::make_shared<RoomVariable>("dealerId", "")});
    EXPECT_FALSE(scene()->houseSeat->occupied);
}

// The server tells the room of a bet (or a cancel) of another player.
void tellRoom(sfs::testing::TestServer& server, std::int32_t roomId, const std::string& command,
              boost::shared_ptr<sfs::SFSObject> data) {
    // Uses the same envelope as the bet sync's answer: error 0, an empty message and the data. It
    // goes to the room and not to one user, which is how the scene hears of other players' bets.
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_ERROR, 0);
    params->PutUtfString(P::KEY_MESSAGE, "");
    params->PutSFSObject(P::KEY_DATA, data);
    server.Server().SendExtensionResponseToRoom(roomId, command, params);
}

TEST_P(SeatsTest, TheStandingBoardCountsBettorsAtEachBetCancelAndNewRound) {
    enterTable(GetParam(), P::State::BETTING);
    otherJoins("Khách Đứng");
    auto playNum = [this] { return layer()->playNumText->getString(); };
    // The user and the other player both stand but neither has bet, so this number counts bettors
    // and not standing players.
    EXPECT_EQ(playNum(), "0");

    auto bet = sfs::SFSObject::NewInstance();
    bet->PutInt(P::KEY_BET_ID, 1);
    bet->PutInt(P::KEY_AMOUNT, 1000);
    bet->PutInt(P::KEY_POS1, 2);
    bet->PutInt(P::KEY_POS2, 0);
    auto placed = sfs::SFSObject::NewInstance();
    placed->PutUtfString(P::KEY_PLAYER_ID, kOtherId);
    placed->PutSFSObject(P::KEY_BET, bet);
    tellRoom(*server_, roomId_, P::BET_RESPONSE, placed);
    sync();
    EXPECT_EQ(playNum(), "1");

    auto cancelled = sfs::SFSObject::NewInstance();
    cancelled->PutUtfString(P::KEY_PLAYER_ID, kOtherId);
    // The list names the id given to the bet above. It was the player's only bet, so cancelling it
    // takes the player out of the count.
    cancelled->PutIntArray(P::KEY_CANCELLED_BET_IDS, {1});
    tellRoom(*server_, roomId_, P::CANCEL_BET_RESPONSE, cancelled);
    sync();
    EXPECT_EQ(playNum(), "0");

    // The same bet is placed again so that the count is 1 before the new round; starting from 0,
    // the last check would pass even if the round reset nothing.
    tellRoom(*server_, roomId_, P::BET_RESPONSE, placed);
    sync();
    ASSERT_EQ(playNum(), "1");
    publishState(P::State::NEW_ROUND);
    EXPECT_EQ(playNum(), "0");
}

TEST_P(SeatsTest, TheHouseSeatFollowsTheHousesCoinsWhileTheSameHouseStays) {
    enterTable(GetParam());
    otherJoins("Nhà Cái", "", 2500000);
    publishState(P::State::NEW_ROUND, 0, {boost::make_shared<RoomVariable>("dealerId", kOtherId)});
    ASSERT_TRUE(scene()->houseSeat->occupied);
    EXPECT_EQ(scene()->houseSeat->moneyText->getString(), GUtils::ConvertMoneyToShortString(2500000, false));

    // Only the balance changes, while dealerId stays the same. A seat refilled only when the house
    // changes would still show 2,500,000 after the next state.
    server_->Server().SetUserVariables(kOther, {boost::make_shared<sfs::UserVariable>("balance", 3100000.0)});
    publishState(P::State::RESULT_SHOWN);
    EXPECT_EQ(scene()->houseSeat->moneyText->getString(), GUtils::ConvertMoneyToShortString(3100000, false));
}

// Where money flies to and from, in the chip area's space.
TEST_P(SeatsTest, ChipsLeaveFromTheirChipButtonTheHouseSeatOrTheStandingBoard) {
    enterTable(GetParam());
    setRoomVariables({boost::make_shared<RoomVariable>("minBet", 100)});
    otherJoins("Khách Đứng");
    TableScene* table = scene();
    engine::Node* area = table->chipArea();
    ASSERT_NE(area, nullptr);
    // A node's position is in its parent's space, so it goes through the parent to world space and
    // from there into the chip area's. Converting it through the node itself would apply its own
    // offset twice.
    auto placeOf = [area](engine::Node* node) {
        return area->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    };
    ASSERT_GT(table->chips.size(), 3u);
    // With a minimum of 100 the chips read 100, 200, 500, 1000, ...: 1,000 is the fourth.
    ASSERT_EQ(table->GetIndexCash(1000), 3);
    const engine::Vec2 fourth = placeOf(table->chips[3]->button);
    EXPECT_EQ(table->GetPositionWhenMoveMoneyByPlayerID(kMeId, 1000), fourth);
    EXPECT_EQ(table->GetPositionWhenMoveMoneyByPlayerID(kMeId, 50), placeOf(table->chips[0]->button))
        << "an amount below the minimum leaves from the minimum's chip";
    // Without an amount there is no chip to match, and the user's place is the third chip button,
    // index 2.
    EXPECT_EQ(table->GetPlayerPossitionByID(kMeId), placeOf(table->chips[2]->button));

    const engine::Vec2 standing = area->convertToNodeSpace(layer()->GetAnnonymousWorldPos());
    // The other player has neither a seat nor a chip button on this screen, so both lookups end at
    // the standing board, whatever the amount.
    EXPECT_EQ(table->GetPositionWhenMoveMoneyByPlayerID(kOtherId, 1000), standing);
    EXPECT_EQ(table->GetPlayerPossitionByID(kOtherId), standing);

    const engine::Vec2 house = placeOf(table->houseSeat->avatar);
    // An empty id means the house, even while no player holds that place.
    EXPECT_EQ(table->GetPlayerPossitionByID(""), house);
    publishState(P::State::NEW_ROUND, 0, {boost::make_shared<RoomVariable>("dealerId", kOtherId)});
    // The same id pointed to the standing board a moment ago; once the player is the house, both
    // lookups move to the house seat's avatar.
    EXPECT_EQ(table->GetPlayerPossitionByID(kOtherId), house);
    EXPECT_EQ(table->GetPositionWhenMoveMoneyByPlayerID(kOtherId, 1000), house);
}

// In C++, casting a double that does not fit the integer type is undefined, so range and NaN have
// to be handled before the cast. Fractions are cut toward zero, so -1500.5 gives -1500; 1e30 lies
// beyond the 64-bit range and gives the largest value, and NaN gives 0.
TEST(WholeCoins, KeepSixtyFourBitsAndNeverCastOutOfRange) {
    const struct {
        double amount;
        std::int64_t coins;
    } cases[] = {
        {0, 0},
        {2500000.9, 2500000},
        {-1500.5, -1500},
        {5e9, 5000000000LL},  // beyond 32 bits
        {1e30, std::numeric_limits<std::int64_t>::max()},
        {-1e30, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TableVariables::wholeCoins(c.amount), c.coins) << c.amount;
}

TEST(ScreenShotName, IsZeroPaddedSoMomentsNeverShareAName) {
    // The order runs from year to second, with two digits for each part after the year: 7, 4, 9,
    // 5, 3 become 0704090503.
    EXPECT_EQ(InGameNguoiChoiLayer::screenShotName(2024, 7, 4, 9, 5, 3), "img20240704090503.png");
    // Unpadded, 1 November 1:01:01 and 11 January 1:01:01 would both be img2024111111.png.
    EXPECT_NE(InGameNguoiChoiLayer::screenShotName(2024, 11, 1, 1, 1, 1),
              InGameNguoiChoiLayer::screenShotName(2024, 1, 11, 1, 1, 1));
}

// 0 is the three-dice table and 1 the one-die table. The seat check cases are not run through this
// list, as each row there names its own mode.
INSTANTIATE_TEST_SUITE_P(BothModes, SeatsTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace table_test
