/*
 * Checks the table's small parts, first the plain functions that pick chip values, chip pictures
 * and line breaks, then live widgets inside an entered table. The function tests need no fixture.
 * The widget tests step the engine's virtual time to chosen points of a fade or a flight, so their
 * step lengths depend on the durations of those animations. The last test carries widgets from one
 * table to the next and uses the server's record to see which table they ask.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/GSceneManager.h"
#include "framework/SceneIdDefine.h"
#include "table/InGameScene.h"
#include "table/TableScene.h"
#include "table/house/BangHuyCua.h"
#include "table/house/HuyCua.h"
#include "table/seats/NguoiChoi.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/RoomAnnoun.h"
#include "table/widgets/TienBay.h"
#include "table/widgets/TienGiay.h"

namespace table_test {
namespace {

// The index counts denominations upwards from the minimum bet: 5 with index 3 gives 50. The result
// is -1 when the count runs past the largest one, as 500000 with index 1 does, or when the minimum
// is no denomination, as 300.
TEST(ChipValueTest, ChipsRunUpFromTheMinimumBet) {
    struct Case {
        long minBet;
        int index;
        int value;
    };
    const Case cases[] = {
        {5, 0, 5},      {5, 1, 10},         {5, 3, 50},   {1000, 4, 20000}, {200000, 1, 500000},
        {500000, 0, 500000}, {500000, 1, -1}, {300, 0, -1}, {300, 2, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TienGiay::GetCashByIndexAndMinBet(c.minBet, c.index), c.value)
            << c.minBet << " + " << c.index;
    }
}

// 7 and 10 share picture 0, while 25000 and 40000 get 10 and 11. 300 falls to picture 0 and not to
// the 4 of 250, so distance in value alone does not settle the choice.
TEST(ChipValueTest, FlyingChipsShowTheNearestChipPicture) {
    struct Case {
        int value;
        int picture;
    };
    const Case cases[] = {{7, 0},     {10, 0},     {25, 1},    {250, 4},   {2500, 7},
                          {25000, 10}, {250000, 14}, {300, 0}, {40000, 11}, {5000000, 19}};
    for (const Case& c : cases) EXPECT_EQ(TienBay::pictureIndexOf(c.value), c.picture) << c.value;
}

// Every second space becomes a line break. Five words give lines of two, two and one, and a single
// word stays as it is with no break at its end.
TEST(SpeechBubbleTest, TwoWordsALine) {
    EXPECT_EQ(DialogNhaCai::breakLines("Xin mời đặt cược"), "Xin mời\nđặt cược");
    EXPECT_EQ(DialogNhaCai::breakLines("Không có cược nào khác"), "Không có\ncược nào\nkhác");
    EXPECT_EQ(DialogNhaCai::breakLines("Tính"), "Tính");
}

TEST_F(TableTest, DoorAmountsNeverGoBelowZeroAndShowTheShortForm) {
    enterTable(0);
    LinhVat* door = scene()->round().doors()[4];
    // The flag marks the player's own money. The amount also comes off the temporary sum, which
    // was 0 and stays there instead of going to -1000.
    door->AddBet(1000, true);
    EXPECT_DOUBLE_EQ(door->cashTemp(), 0) << "a piece that was never queued";
    EXPECT_EQ(door->playerCashText->getString(), "1000");
    door->AddBet(20000, false);
    EXPECT_DOUBLE_EQ(door->totalCash(), 21000);
    // The two sums are held separately: the player's 1000 less 5000 stops at 0, while the total
    // loses the full 5000, from 21000 to 16000.
    door->RemoveBet(5000, true);
    EXPECT_DOUBLE_EQ(door->playerCash(), 0);
    EXPECT_DOUBLE_EQ(door->totalCash(), 16000);
    door->resetBet();
    EXPECT_EQ(door->totalCashText->getString(), "0");
}

TEST_F(TableTest, TheRoomBannerPassesOverARepeatUntilItHasFaded) {
    enterTable(0);
    TableScene* table = scene();
    table->ShowRoomAnnoument("Cược không hợp lệ.");
    engine::testing::stepTime(0.5);
    // The clock stands still between the two readings, so a repeat that started the pop-in again
    // would show at once as a different scale.
    const float scale = table->roomBanner()->background->getScale();
    table->ShowRoomAnnoument("Cược không hợp lệ.");
    EXPECT_FLOAT_EQ(table->roomBanner()->background->getScale(), scale) << "not popped in again";
    // By 1.1 s after the first show the banner has gone, and the same text is accepted again.
    engine::testing::stepTime(0.6);
    EXPECT_FALSE(table->roomBanner()->isActive());
    table->ShowRoomAnnoument("Cược không hợp lệ.");
    EXPECT_TRUE(table->roomBanner()->isActive());
}

TEST_F(TableTest, ANewRoomTextStopsTheFadeOfTheLastOne) {
    enterTable(0);
    RoomAnnoun* banner = scene()->roomBanner();
    banner->showText("Một");
    engine::testing::stepTime(0.85);  // fading
    banner->showText("");  // an empty text pops in the previous one
    EXPECT_EQ(banner->text->getString(), "Một");
    EXPECT_EQ(banner->background->getOpacity(), 255);
    // This is 1.15 s after the first text, past the end of its cycle, but only 0.3 s into the
    // second one. The next step reaches 1.1 s of the second cycle, when the banner may go.
    engine::testing::stepTime(0.3);
    EXPECT_TRUE(banner->isActive()) << "the first cycle's end hid the second";
    engine::testing::stepTime(0.8);
    EXPECT_FALSE(banner->isActive());
}

TEST_F(TableTest, AFlightEndsOnceAfterItsDelay) {
    enterTable(0);
    TableScene* table = scene();
    // The reference keeps the chip alive after the flight has taken it off the table, so its
    // parent can still be read.
    engine::RefPtr<TienBay> chip = TienBay::create();
    chip->table = table;
    chip->getSprite(2500);
    ASSERT_NE(chip->picture, nullptr);
    table->addChild(chip);
    int ends = 0;
    chip->Move(engine::Vec2(100, 100), 30, true, 0.5f, [&ends](TienBay*) { ++ends; });
    // At 0.45 s the delay of 0.5 s still holds the chip at the origin. At 0.85 s the flight is
    // over, and the further half second shows that the callback does not run again.
    engine::testing::stepTime(0.45);
    EXPECT_EQ(chip->getPosition(), engine::Vec2::ZERO);
    engine::testing::stepTime(0.4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(chip->getParent(), nullptr);
    engine::testing::stepTime(0.5);
    EXPECT_EQ(ends, 1);
}

// A seat, a door-sale panel and a chip kept past their table, after a table of the same mode
// was built again: their taps and their picture ask the new table nothing.
TEST_F(TableTest, WidgetsKeptPastTheirTableAskNoOtherTable) {
    enterTable(0);
    TableScene* first = scene();
    ASSERT_TRUE(first && first->doorSale);
    // The references outlive the first table. The second table has the same mode on purpose: a
    // widget that looked up the current table by mode would find it and send a request.
    engine::RefPtr<NguoiChoi> seat = first->seats.at(3);
    engine::RefPtr<HuyCua> door = first->doorSale->doorPanels.at(2);
    engine::RefPtr<TienBay> chip = TienBay::create();
    chip->table = first;
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine::testing::runFrames(2, 0.f);
    ASSERT_EQ(InGameScene::GetScene(), nullptr);
    GSceneManager::goSceneID(SceneIdDefine::INGAME_SCENE);
    engine::testing::runFrames(2, 0.f);
    ASSERT_NE(scene(), nullptr);
    // The new table's own first requests are in before the record is cleared.
    ASSERT_TRUE(server_->WaitIdle());
    server_->ClearRequests();

    seat->onButtonClick(nullptr);
    door->MuaCaiInSlot(2);
    door->BanCaiInSlot(2);
    chip->getSprite(2500);
    EXPECT_EQ(chip->picture, nullptr);
    EXPECT_TRUE(roomCommands().empty());

    // The new table's own seat asks it.
    scene()->seats.at(3)->onButtonClick(nullptr);
    // This shows that a seat's press does reach the record, which gives the empty list above its
    // meaning.
    EXPECT_EQ(roomCommands(), std::vector<std::string>{"sit_down"});
}

}  // namespace
}  // namespace table_test
