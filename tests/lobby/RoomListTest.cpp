/*
 * Checks the room list of the lobby's top bar: which tiles a mode filter and a room type leave,
 * what a tile shows, and what a tap on it sends. A test puts rooms on the test server, enters the
 * lobby and taps ButtonPlayTable to show the panel, then compares tileNames(), which reads the
 * bar's own listRoom, with the expected order. showTile() turns the page view to a tile before its
 * button is read or tapped. GameplayConfig::roomMode and active1hot are shared state, and the
 * tests that need special values set them before they enter the lobby.
 */
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/device/FileUtils.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/RoomData.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/GameplayConfig.h"
#include "sfs/Room.h"
#include "util/GUtils.h"
#include "util/md5.h"

namespace lobby_test {
namespace {

// The length is passed because the text holds NUL bytes. Built from the pointer alone, the string
// would end at the first of them, after 8 of its 24 bytes.
const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x40", 24);

LobbyTopControlLayer* topBar() {
    return LobbyTopControlLayer::existingInstance();
}

engine::ui::PageView* tiles() {
    return dynamic_cast<engine::ui::PageView*>(LobbyTest::nodeAt("RoomListPanel/RoomListView"));
}

engine::ui::PageView* typePages() {
    return dynamic_cast<engine::ui::PageView*>(LobbyTest::nodeAt("EntryPanel/EntryScroll"));
}

// The tiles in order: a room's name, or "create <mode> <type>".
std::vector<std::string> tileNames() {
    std::vector<std::string> names;
    for (RoomData* data : topBar()->listRoom) {
        names.push_back(data->room ? data->room->Name()
                                   : "create " + std::to_string(data->roomMode) + " " +
                                         std::to_string(data->roomType));
    }
    // The names come from listRoom, while taps and texts go through the page view, so an index is
    // good for both only if they have equal length. EXPECT is used because ASSERT cannot stand in
    // a function that returns a value; a mismatch is reported and the names are still returned.
    EXPECT_EQ(names.size(), tiles()->getItems().size()) << "one page per entry";
    return names;
}

// The tile's button, brought to the front of the page view.
engine::Node* showTile(const std::string& name) {
    // Goes through tileNames(), so each lookup repeats the check of entries against pages. The
    // position in listRoom serves as the page index, the first match wins, and an unknown name
    // gives null.
    const std::vector<std::string> names = tileNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] != name) continue;
        tiles()->setCurrentPageIndex(static_cast<ssize_t>(i));
        return tiles()->getItem(static_cast<ssize_t>(i))->getChildByName("Button");
    }
    return nullptr;
}

// A missing label gives a marker with its path, so a failed comparison names the widget that was
// not found instead of crashing.
std::string text(engine::Node* from, const std::string& path) {
    auto* label = engine::testing::findWidgetAs<engine::ui::Text>(from, path);
    return label ? label->getString() : "<missing " + path + ">";
}

// A node that is missing reads the same as one that is hidden: false.
bool visible(engine::Node* from, const std::string& path) {
    engine::Node* node = engine::testing::findNode(from, path);
    return node && node->isVisible();
}

class RoomListTest : public LobbyTest {
protected:
    // Rooms of every kind the list must sort out.
    void openRooms() {
        // The values after the name are the room type, the mode and the entry money: this room is
        // of type 1000, mode 0, and its tile must show "50.000 Xu". It is the one room here with a
        // dealer, which is what makes its tile show a HostPanel.
        GameRoom host("Ban1", 1000, 0, 50000);
        host.dealer = "Chủ Bàn";
        host.dealerBalance = 1234567.9;
        host.dealerAvatar = pictures().url("host.jpg");
        hostRoom = addRoom(host);
        addRoom({"Ban2", 1000, 1, 40000});
        addRoom({"Ban3", 5000, 0, 100000});
        addRoom({"Ban4", 1000, 2, 20000});  // a mode no filter lists
        // A room that is no game table must not get a tile, and the expected lists name it
        // nowhere.
        GameRoom hall("Sanh");
        hall.isGame = false;
        hall.group = "lobby";
        addRoom(hall);
        setUserCount(hostRoom, 12);
    }
    std::int32_t hostRoom = -1;
};

TEST_F(RoomListTest, TheModeFilterPicksTilesPerTypeWithCreateTilesBelowTheLimits) {
    pictures().set("host.jpg", kPicture);
    enterLobbyAndSettle();
    openRooms();
    ASSERT_FALSE(nodeAt("RoomListPanel")->isVisible());
    ASSERT_TRUE(tap("ButtonPlayTable"));
    EXPECT_TRUE(nodeAt("RoomListPanel")->isVisible());
    EXPECT_FALSE(nodeAt("NoticeListView")->isVisible());

    struct Row {
        const char* button;  // nullptr: the filter as the lobby opened
        int mode;
        std::vector<std::string> tiles;
    };
    // Tiles are grouped by type, and in each type the open rooms come before the create tiles.
    // Ban2 uses up the one mode 1 table allowed for type 1000, so "create 1 1000" is absent, while
    // mode 0 still has space beside Ban1 and keeps "create 0 1000". Filter value 2 stands for
    // modes 0 and 1 together; Ban4, whose own mode is 2, is therefore in no row. The last row
    // repeats the first to show that ButtonAll undoes the narrower filters.
    const Row rows[] = {
        {nullptr,
         2,
         {"Ban1", "Ban2", "create 0 1000", "Ban3", "create 0 5000", "create 1 5000",
          "create 0 10000"}},
        {"Button1Hot", 1, {"Ban2", "create 1 5000"}},
        {"Button3Hot", 0, {"Ban1", "create 0 1000", "Ban3", "create 0 5000", "create 0 10000"}},
        {"ButtonAll",
         2,
         {"Ban1", "Ban2", "create 0 1000", "Ban3", "create 0 5000", "create 1 5000",
          "create 0 10000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button ? row.button : "as opened");
        if (row.button) {
            ASSERT_TRUE(tap(row.button));
        }
        EXPECT_EQ(row.mode, GameplayConfig::roomMode);
        EXPECT_EQ(row.tiles, tileNames());
        for (const char* button : {"ButtonAll", "Button1Hot", "Button3Hot"}) {
            // The button of the active filter is the disabled one. With no button tapped yet, that
            // has to be ButtonAll, which matches the starting mode of 2.
            const bool chosen = std::string(button) == (row.button ? row.button : "ButtonAll");
            EXPECT_EQ(!chosen, static_cast<engine::ui::Widget*>(nodeAt(button))->isEnabled())
                << button;
        }
    }
}

TEST_F(RoomListTest, TilesShowTheHouseTheEntryMoneyAndThePlayers) {
    pictures().set("host.jpg", kPicture);
    enterLobbyAndSettle();
    openRooms();
    GameRoom rich("Ban5", 10000, 0, 500000);
    rich.dealer = "Đại Gia";
    rich.dealerBalance = 5e12;
    addRoom(rich);
    ASSERT_TRUE(tap("ButtonPlayTable"));

    engine::Node* host = showTile("Ban1");
    ASSERT_NE(nullptr, host);
    EXPECT_TRUE(visible(host, "HostPanel"));
    EXPECT_FALSE(visible(host, "HostDefaultAvatar"));
    EXPECT_EQ("Chủ Bàn", text(host, "HostPanel/NameText"));
    // The balance was sent as 1234567.9; the fraction is dropped, not rounded up.
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(1234567) + " Xu", text(host, "HostPanel/CashText"));
    EXPECT_EQ("50.000 Xu", text(host, "EntryPriceText"));
    EXPECT_EQ("12", text(host, "RoomInfoPanel/RoomCurText"));
    const std::string cached = engine::FileUtils::getInstance()->getWritablePath() +
                               md5(pictures().url("host.jpg")) + ".jpg";
    auto* avatar = engine::testing::findWidgetAs<engine::ui::ImageView>(host, "HostPanel/Avatar");
    // The picture arrives some frames after the tile is built, so the test steps until the image
    // view has switched to the cached file, named by the md5 of its address.
    ASSERT_TRUE(stepUntil([&] { return avatar->getTextureFile() == cached; }));
    // Cached now: the next rebuild shows the file without downloading it again.
    const int downloads = pictures().requests("host.jpg");
    topBar()->UpdateListRoom();
    // The rebuild makes new pages, so the tile is looked up again rather than read through the old
    // pointer. No frames are run in between: the cached picture must be there as soon as the tile
    // is.
    host = showTile("Ban1");
    EXPECT_EQ(cached, engine::testing::findWidgetAs<engine::ui::ImageView>(host, "HostPanel/Avatar")
                          ->getTextureFile());
    EXPECT_EQ(downloads, pictures().requests("host.jpg"));

    // A balance beyond 32 bits shows as the largest it can hold.
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(2147483647) + " Xu",
              text(showTile("Ban5"), "HostPanel/CashText"));

    // Ban2 was opened without a dealer, so its tile has the default avatar in place of the
    // HostPanel.
    engine::Node* oneDie = showTile("Ban2");
    ASSERT_NE(nullptr, oneDie);
    EXPECT_EQ("res/LobbyScene/BanChoi_Small_1_XiNgau.png",
              static_cast<engine::ui::Button*>(oneDie)->getNormalFile().file);
    EXPECT_FALSE(visible(oneDie, "Bet1"));
    EXPECT_FALSE(visible(oneDie, "Bet3"));
    EXPECT_FALSE(visible(oneDie, "HostPanel"));
    EXPECT_TRUE(visible(oneDie, "HostDefaultAvatar"));
    EXPECT_EQ("40.000 Xu", text(oneDie, "EntryPriceText"));

    // Create tiles show the entry money of their own mode's limits.
    struct Row {
        const char* tile;
        const char* entry;
    };
    // Both tiles are of type 5000 and differ only in mode, so an entry price taken from the other
    // mode's limits would show up as 100.000 against 200.000.
    for (const Row& row :
         {Row{"create 0 5000", "100.000 Xu"}, Row{"create 1 5000", "200.000 Xu"}}) {
        SCOPED_TRACE(row.tile);
        engine::Node* tile = showTile(row.tile);
        ASSERT_NE(nullptr, tile);
        EXPECT_EQ(row.entry, text(tile, "EntryPriceText"));
        EXPECT_EQ("0", text(tile, "RoomInfoPanel/RoomCurText"));
        EXPECT_EQ("30", text(tile, "RoomInfoPanel/RoomMaxText"));
        EXPECT_FALSE(visible(tile, "HostPanel"));
    }
}

TEST_F(RoomListTest, TappingATileJoinsOrCreates) {
    connectToZone();
    openRooms();
    // Replies with no error: they only take the tap's blocker down.
    answerZoneCommand("join", "join_response", 0);
    answerZoneCommand("create", "create_response", 0);
    struct Row {
        std::int32_t active1hot;
        bool filterShown;
        const char* createTile;
        int createdMode;
    };
    // A value of 0 for active1hot hides the filter and forces mode 0, even though roomMode is set
    // to 2 before entering; 1 and -1 both leave the filter shown and the mode at 2.
    for (const Row& row : {Row{1, true, "create 1 5000", 1}, Row{-1, true, "create 1 5000", 1},
                           Row{0, false, "create 0 5000", 0}}) {
        SCOPED_TRACE(row.active1hot);
        GameModel::Instance()->getGameInfo()->active1hot = row.active1hot;
        GameplayConfig::roomMode = 2;
        enterLobbyAndSettle();
        // Entering the lobby may send requests of its own. Clearing here, in each round, lets the
        // counts below stand for this round's taps alone.
        gameServer().ClearRequests();
        ASSERT_TRUE(tap("ButtonPlayTable"));
        EXPECT_EQ(row.filterShown, nodeAt("ButtonAll")->isVisible());
        EXPECT_EQ(row.filterShown ? 2 : 0, GameplayConfig::roomMode);

        // The blocker goes up before anything is sent.
        ASSERT_TRUE(engine::testing::tapWidget(showTile("Ban1")));
        EXPECT_TRUE(blockerUp());
        const std::vector<sfs::RequestRecord> joins = zoneRequests("join");
        ASSERT_EQ(1u, joins.size());
        EXPECT_EQ("Ban1", *joins[0].message.params->GetUtfString("roomName"));
        // Delivers the queued reply, which lowers the blocker; it has to be down before the next
        // tile is tapped.
        syncServer();
        ASSERT_FALSE(blockerUp());

        ASSERT_TRUE(engine::testing::tapWidget(showTile(row.createTile)));
        EXPECT_TRUE(blockerUp());
        const std::vector<sfs::RequestRecord> creates = zoneRequests("create");
        ASSERT_EQ(1u, creates.size());
        EXPECT_EQ(5000, *creates[0].message.params->GetInt("roomType"));
        // The mode sent is the tile's, not the filter's: in the first two rows the filter stands
        // at 2 while the request must carry 1.
        EXPECT_EQ(row.createdMode, *creates[0].message.params->GetInt("roomMode"));
        syncServer();
    }
}

TEST_F(RoomListTest, RoomChangesRebuildOnlyAShownList) {
    enterLobbyAndSettle();
    ASSERT_TRUE(tap("ButtonPlayTable"));
    const std::vector<std::string> empty = {"create 0 1000", "create 1 1000", "create 0 5000",
                                            "create 1 5000", "create 0 10000"};
    EXPECT_EQ(empty, tileNames());

    const std::int32_t room = addRoom({"Ban1", 5000, 1, 100000});
    EXPECT_EQ((std::vector<std::string>{"create 0 1000", "create 1 1000", "Ban1", "create 0 5000",
                                        "create 0 10000"}),
              tileNames())
        << "a type's rooms come before its create tiles; the one-die limit of 5000 is reached";

    // Behind the promotions the list stays as it was until the table tab opens again.
    ASSERT_TRUE(tap("ButtonKM"));
    ASSERT_TRUE(settle()) << "the promotions tab asks for the banners again";
    // The list is hidden now, so the removal must leave it untouched: it still has five entries
    // with Ban1 at index 2, and the entry's room can still be asked for its name. Opening the
    // table tab again is what brings back "create 1 5000".
    gameServer().Server().RemoveRoom(room);
    syncServer();
    EXPECT_EQ(5u, tileNames().size());
    EXPECT_EQ("Ban1", tileNames()[2]);
    ASSERT_TRUE(tap("ButtonPlayTable"));
    EXPECT_EQ(empty, tileNames());
}

TEST_F(RoomListTest, TheTypeChooserPagesThroughAllTypesThenEach) {
    enterLobbyAndSettle();
    ASSERT_TRUE(tap("ButtonPlayTable"));
    ASSERT_NE(nullptr, typePages());
    std::vector<std::string> captions;
    for (engine::ui::Widget* page : typePages()->getItems()) {
        captions.push_back(
            static_cast<engine::ui::Text*>(page->getChildByName("Text"))->getString());
    }
    EXPECT_EQ((std::vector<std::string>{"Tất Cả", "1000 Xu", "5000 Xu", "10000 Xu"}), captions);

    struct Step {
        const char* arrow;
        int typeIndex;
        std::vector<std::string> tiles;
    };
    // Index -1 means all types and sits on page 0, so the page is the type index plus one: 10000
    // Xu has index 2 and page 3. The first step and the second step to index 2 push against the
    // ends and must change nothing.
    const Step steps[] = {
        {"ButtonLeft",
         -1,
         {"create 0 1000", "create 1 1000", "create 0 5000", "create 1 5000", "create 0 10000"}},
        {"ButtonRight", 0, {"create 0 1000", "create 1 1000"}},
        {"ButtonRight", 1, {"create 0 5000", "create 1 5000"}},
        {"ButtonRight", 2, {"create 0 10000"}},
        {"ButtonRight", 2, {"create 0 10000"}},
        {"ButtonLeft", 1, {"create 0 5000", "create 1 5000"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.arrow) + " to " + std::to_string(step.typeIndex));
        ASSERT_TRUE(tap(std::string("EntryPanel/") + step.arrow));
        EXPECT_EQ(step.typeIndex, topBar()->currentRoomTypeIndex);
        EXPECT_EQ(step.typeIndex + 1, typePages()->getCurrentPageIndex());
        EXPECT_EQ(step.tiles, tileNames());
    }
    // The filter keeps the chosen type.
    ASSERT_TRUE(tap("Button3Hot"));
    // The steps ended on index 1, type 5000, and Button3Hot narrows the modes to 0, which leaves a
    // single tile.
    EXPECT_EQ((std::vector<std::string>{"create 0 5000"}), tileNames());
}

TEST_F(RoomListTest, WithoutOneDieTablesTheFilterIsHiddenAndTheChooserWidened) {
    GameModel::Instance()->getGameInfo()->active1hot = 0;
    // Starts from the mode that is about to be unavailable, so that entering the lobby has to
    // replace it with 0.
    GameplayConfig::roomMode = 1;
    enterLobbyAndSettle();
    EXPECT_EQ(0, GameplayConfig::roomMode);
    for (const char* button : {"ButtonAll", "Button1Hot", "Button3Hot"}) {
        EXPECT_FALSE(nodeAt(button)->isVisible()) << button;
    }
    auto* chooser = static_cast<engine::ui::Widget*>(nodeAt("EntryPanel"));
    EXPECT_FLOAT_EQ(0.5f, chooser->getPositionPercent().x);
    EXPECT_FLOAT_EQ(0.8f, chooser->getSizePercent().x);
    EXPECT_FLOAT_EQ(0.5f, chooser->getAnchorPoint().x);
}

}  // namespace
}  // namespace lobby_test
