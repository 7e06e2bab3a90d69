#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/resources/ResourceTables.h"

namespace {

const std::string kBowl = "res/InGameScene/LayerDiaLac/";
const std::string kResult = "res/InGameScene/LayerXiNgau/";
const std::string kPing = "res/InGameScene/LayerNguoiChoi/";

// Values a server might send: in range, just outside, and far outside.
const int kOutside[] = {INT_MIN, -1, 0, 7, 100, INT_MAX};

TEST(ResourceTablesTest, DiceFacesOfBothTableModes) {
    const struct {
        int face;
        const char* bowl;
        const char* result;
    } faces[] = {{1, "xingau_1_Nai.png", "Nai.png"}, {2, "xingau_2_Bau.png", "Bau.png"},
                 {3, "xingau_3_Ga.png", "Ga.png"},   {4, "xingau_4_Tom.png", "Tom.png"},
                 {5, "xingau_5_Cua.png", "Cua.png"}, {6, "xingau_6_Ca.png", "Ca.png"}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.face);
        EXPECT_EQ(ResourceTables::diceBowlPicture(f.face), kBowl + f.bowl);
        EXPECT_EQ(ResourceTables::diceBowlPicture1XiNgau(f.face), kBowl + f.bowl);
        EXPECT_EQ(ResourceTables::diceResultPicture(f.face), kResult + f.result);
        EXPECT_EQ(ResourceTables::diceResultPicture1XiNgau(f.face), kResult + f.result);
        EXPECT_EQ(ArrDice[f.face - 1], kBowl + f.bowl);
        EXPECT_EQ(ArrayDice1XiNgau[f.face - 1], kResult + f.result);
    }
    for (int face : kOutside) {
        SCOPED_TRACE(face);
        EXPECT_EQ(ResourceTables::diceBowlPicture(face), "");
        EXPECT_EQ(ResourceTables::diceBowlPicture1XiNgau(face), "");
        EXPECT_EQ(ResourceTables::diceResultPicture(face), "");
        EXPECT_EQ(ResourceTables::diceResultPicture1XiNgau(face), "");
    }
}

TEST(ResourceTablesTest, ChipPicturesFollowTheChipValues) {
    const long values[CHIP_PICTURE_COUNT] = {
        10,    20,    50,    100,    200,    500,    1000,   2000,    5000,    10000,
        20000, 40000, 50000, 100000, 200000, 400000, 500000, 1000000, 2000000, 5000000};
    for (int i = 0; i < CHIP_PICTURE_COUNT; ++i) {
        SCOPED_TRACE(i);
        const std::string expected = "res/Global/Money/xu_" + std::to_string(values[i]) + ".png";
        EXPECT_EQ(ResourceTables::chipPicture(i), expected);
        EXPECT_EQ(ResourceTables::chipPicture1XiNgau(i), expected);
    }
    EXPECT_EQ(ResourceTables::chipPicture(11), "res/Global/Money/xu_40000.png");
    for (int index : {INT_MIN, -1, CHIP_PICTURE_COUNT, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ResourceTables::chipPicture(index), "");
        EXPECT_EQ(ResourceTables::chipPicture1XiNgau(index), "");
    }
}

TEST(ResourceTablesTest, MoneySounds) {
    for (int i = 0; i < MONEY_SOUND_COUNT; ++i) {
        EXPECT_EQ(ResourceTables::moneyBettingSound(i),
                  "sounds/Money" + std::to_string(i + 1) + ".mp3");
    }
    for (int index : {INT_MIN, -1, MONEY_SOUND_COUNT, INT_MAX}) {
        EXPECT_EQ(ResourceTables::moneyBettingSound(index), "") << index;
    }
}

TEST(ResourceTablesTest, SignalLevels) {
    const struct {
        int level;
        const char* picture;
    } levels[] = {{1, "cotsong1.png"},
                  {2, "cotsong2.png"},
                  {3, "cotsong3.png"},
                  {4, "cotsong4.png"},
                  {5, "cotsong5.png"},
                  // The best signal shows the strongest picture, never an empty one.
                  {6, "cotsong5.png"}};
    for (const auto& l : levels) {
        EXPECT_EQ(ResourceTables::pingPicture(l.level), kPing + l.picture) << l.level;
        EXPECT_EQ(ArrPing[l.level - 1], kPing + l.picture) << l.level;
    }
    // Any other level shows as level 1.
    for (int level : kOutside) {
        if (level == 6) continue;
        EXPECT_EQ(ResourceTables::pingPicture(level), kPing + "cotsong1.png") << level;
    }
}

}  // namespace
