/*
 * Tests the screen that advertises other games: three slots to a row, icons downloaded from a
 * picture host and cached, and a tap that opens the store. Each test queues a list reply with
 * answer() before it opens the screen, and a reply stays queued until a request takes it. The
 * fixture builds that reply and puts the matching icons on the host. Icons arrive later than the
 * rows, so a fresh one is awaited with waitUntil(), while a cached one must be there at once.
 */
#include <string>

#include "FeatureFixture.h"
#include "android/HostPeer.h"
#include "engine/device/FileUtils.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"
#include "lobby/features/LobbyNewGameLayer.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"

namespace lobby_test {
namespace {

// The smallest PNG header the engine reads a size from.
const std::string kIcon = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x40", 24);

LobbyNewGameLayer* screen() {
    return LobbyNewGameLayer::existingInstance();
}

engine::ui::ListView* list() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(screen(), "ListView"));
}

// Rows count from 0 but slots from 1, as their node names do: slot(1, 3) is the child "NewGame3"
// of the second row.
engine::Node* slot(int row, int slotNumber) {
    engine::ui::Widget* item = list() ? list()->getItem(row) : nullptr;
    return item ? item->getChildByName("NewGame" + std::to_string(slotNumber)) : nullptr;
}

// Null at any missing step, which lets iconShown() be polled while the screen is still being
// filled.
engine::ui::ImageView* icon(int row, int slotNumber) {
    engine::Node* holder = slot(row, slotNumber);
    return holder ? dynamic_cast<engine::ui::ImageView*>(holder->getChildByName("gameImage"))
                  : nullptr;
}

class OtherGamesTest : public FeatureTest {
protected:
    // `count` games with icons on the picture host, the game at `noBundle` without a bundle.
    std::string games(int count, int noBundle = -1) {
        // Builds the reply as text. games(2, 1) gives "Game 0" with a bundle name and "Game 1"
        // with an empty one, with 100 and 101 players.
        std::string list;
        for (int i = 0; i < count; ++i) {
            const std::string name = "game" + std::to_string(i) + ".png";
            // The icon is put on the host before the reply that carries its address can be used.
            pictures().set(name, kIcon);
            if (!list.empty()) list += ",";
            list +=
                R"({"name":"Game )" + std::to_string(i) + R"(","bundleName":")" +
                (i == noBundle ? "" : "vn.tolvane.g" + std::to_string(i)) + R"(","urlIcon":")" +
                pictures().url(name) +
                R"(","urlStoreAndroid":"https://store.example.com/a","urlStoreIos":"https://store.example.com/i","numberPlayer":")" +
                std::to_string(100 + i) + R"(","appleId":"1"})";
        }
        // This list succeeds with status 0, unlike the mail and reward lists, where 0 is a
        // refusal.
        return R"({"status":0,"games":[)" + list + "]}";
    }
    bool iconShown(int row, int slotNumber, int game) {
        // Compares the image's texture with the cache path derived from the icon's address, so
        // another picture in the slot doesn't count as shown.
        engine::ui::ImageView* image = icon(row, slotNumber);
        return image && image->getTextureFile() == LobbyNewGameLayer::iconPath(pictures().url(
                                                       "game" + std::to_string(game) + ".png"));
    }
};

TEST_F(OtherGamesTest, SevenGamesFillThreeRowsAndTheirIconsAreCached) {
    answer("GetNewGameList", games(7));
    openFromBottomBar("ButtonNew");
    EXPECT_FALSE(in(screen(), "Info")->isVisible());
    ASSERT_EQ(3u, list()->getItems().size());
    // Goes over all 9 slots of the three rows. Slots for games 7 and 8 exist in the last row but
    // must be hidden.
    for (int game = 0; game < 9; ++game) {
        SCOPED_TRACE(game);
        // Game 5 sits in row 5 / 3 = 1, slot 5 % 3 + 1 = 3.
        engine::Node* holder = slot(game / 3, game % 3 + 1);
        ASSERT_NE(nullptr, holder);
        EXPECT_EQ(game < 7, holder->isVisible());
        if (game >= 7) continue;
        // The tag is the index over the whole list, not the place within the row.
        EXPECT_EQ(game, holder->getTag());
        EXPECT_EQ("Game " + std::to_string(game),
                  dynamic_cast<engine::ui::Text*>(holder->getChildByName("gameName"))->getString());
        EXPECT_TRUE(waitUntil([&] { return iconShown(game / 3, game % 3 + 1, game); }));
    }

    // The next visit shows the cached icons without a download.
    ASSERT_TRUE(tapIn(screen(), "TitleBorder/ButtonClose"));
    letAnimationsRun();
    answer("GetNewGameList", games(7));
    openFromBottomBar("ButtonNew");
    // Checked without waiting, since a cached icon needs no download. The host's count staying at
    // 1 confirms it.
    EXPECT_TRUE(iconShown(0, 1, 0));
    EXPECT_EQ(1, pictures().requests("game0.png"));
}

TEST_F(OtherGamesTest, NoGamesShowTheNoticeAndNoRow) {
    answer("GetNewGameList", R"({"status":0,"games":[]})");
    openFromBottomBar("ButtonNew");
    EXPECT_TRUE(in(screen(), "Info")->isVisible());
    EXPECT_EQ(0u, list()->getItems().size());
}

TEST_F(OtherGamesTest, TapOpensTheStorePageOfGamesWithABundle) {
    answer("GetNewGameList", games(2, 1));
    openFromBottomBar("ButtonNew");
    // Clears what was recorded earlier, so the messages counted below come from the two taps.
    android::HostPeer::instance().reset();
    ASSERT_TRUE(engine::testing::tapWidget(slot(0, 1)));
    ASSERT_TRUE(engine::testing::tapWidget(slot(0, 2)));
    const auto opened = android::HostPeer::instance().messagesNamed("gotoMarketLink");
    ASSERT_EQ(1u, opened.size()) << "the game without a bundle does nothing";
    EXPECT_NE(std::string::npos, opened[0].text.find("vn.tolvane.g0"));
}

TEST_F(OtherGamesTest, IconArrivingAfterTheScreenWasRebuiltTouchesNoFreedImage) {
    answer("GetNewGameList", games(1));
    // Keeps the first download unfinished while the screen that asked for it is closed.
    pictures().hold("game0.png");
    openFromBottomBar("ButtonNew");
    screen()->onHide();
    letAnimationsRun();
    // The first screen must really be gone, or the late icon would still find its image.
    ASSERT_EQ(nullptr, screen());

    answer("GetNewGameList", games(1));
    openFromBottomBar("ButtonNew");
    pictures().release();
    // Both downloads end; the first one's image is long gone.
    EXPECT_TRUE(waitUntil([&] { return iconShown(0, 1, 0); }));
    // The first download never finished before the second visit, so nothing was cached and the
    // icon was requested again.
    EXPECT_TRUE(waitUntil([&] { return pictures().requests("game0.png") == 2; }));
}

TEST_F(OtherGamesTest, TopUpOnlyModeSendsNoRequest) {
    answer("GetNewGameList", games(1));
    // Set before the opening, which would otherwise send the request. The queued reply thus stays
    // unused.
    GameModel::Instance()->getGameInfo()->onlyTopup = 1;
    openFromBottomBar("ButtonNew");
    EXPECT_EQ(0u, list()->getItems().size());
    ASSERT_TRUE(tapIn(screen(), "TitleBorder/ButtonClose"));
    letAnimationsRun();

    // The reply meant for a first request still waits for one.
    GameModel::Instance()->getGameInfo()->onlyTopup = 0;
    // With the mode off the screen sends its first request and takes the reply queued at the
    // start, so its one game fills one row.
    openFromBottomBar("ButtonNew");
    EXPECT_EQ(1u, list()->getItems().size());
}

}  // namespace
}  // namespace lobby_test
