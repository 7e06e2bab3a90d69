/*
 * Holds the path tables for sounds and pictures and the lookups that turn a number into a path.
 * Sounds and chips are looked up from 0, dice faces and signal levels from 1. Numbers outside a
 * table give an empty string, except for the signal picture, which falls back to the weakest one.
 * The lookups keep no state, so they can be called in any order.
 */
#include "framework/resources/ResourceTables.h"

namespace {

// The table is taken by reference so that N is deduced from its declared size and the bound cannot
// drift from the table. For the bet sounds, index 3 gives Money4.mp3, while -1 gives an empty
// string.
template <int N>
std::string entryOrEmpty(const char* const (&table)[N], int index) {
    return index >= 0 && index < N ? table[index] : "";
}

// Compared before subtracting, so no face value can overflow.
template <int N>
std::string faceOrEmpty(const char* const (&table)[N], int face) {
    // Face 1 reads entry 0 and face 6 entry 5; face 0 is refused before it could become index -1.
    return face >= 1 && face <= N ? table[face - 1] : "";
}

}  // namespace

// The count and the list must change together: a slot without a path holds a null pointer, from
// which no std::string may be built.
const char* const sfxMoneyBetting[MONEY_SOUND_COUNT] = {
    "sounds/Money1.mp3",
    "sounds/Money2.mp3",
    "sounds/Money3.mp3",
    "sounds/Money4.mp3",
};

// The order is the face number, which the file names repeat: face 4 is xingau_4_Tom.png.
const char* const ArrDice[DICE_FACE_COUNT] = {
    "res/InGameScene/LayerDiaLac/xingau_1_Nai.png", "res/InGameScene/LayerDiaLac/xingau_2_Bau.png",
    "res/InGameScene/LayerDiaLac/xingau_3_Ga.png",  "res/InGameScene/LayerDiaLac/xingau_4_Tom.png",
    "res/InGameScene/LayerDiaLac/xingau_5_Cua.png", "res/InGameScene/LayerDiaLac/xingau_6_Ca.png",
};

// Holds the same paths as ArrDice but is a table of its own, so a picture changed in one has to be
// changed in the other to stay alike.
const char* const ArrDice1XiNgau[DICE_FACE_COUNT] = {
    "res/InGameScene/LayerDiaLac/xingau_1_Nai.png", "res/InGameScene/LayerDiaLac/xingau_2_Bau.png",
    "res/InGameScene/LayerDiaLac/xingau_3_Ga.png",  "res/InGameScene/LayerDiaLac/xingau_4_Tom.png",
    "res/InGameScene/LayerDiaLac/xingau_5_Cua.png", "res/InGameScene/LayerDiaLac/xingau_6_Ca.png",
};

// These names carry no number, so the position alone ties a picture to its face; the order matches
// ArrDice.
const char* const ArrayDice[DICE_FACE_COUNT] = {
    "res/InGameScene/LayerXiNgau/Nai.png", "res/InGameScene/LayerXiNgau/Bau.png",
    "res/InGameScene/LayerXiNgau/Ga.png",  "res/InGameScene/LayerXiNgau/Tom.png",
    "res/InGameScene/LayerXiNgau/Cua.png", "res/InGameScene/LayerXiNgau/Ca.png",
};

const char* const ArrayDice1XiNgau[DICE_FACE_COUNT] = {
    "res/InGameScene/LayerXiNgau/Nai.png", "res/InGameScene/LayerXiNgau/Bau.png",
    "res/InGameScene/LayerXiNgau/Ga.png",  "res/InGameScene/LayerXiNgau/Tom.png",
    "res/InGameScene/LayerXiNgau/Cua.png", "res/InGameScene/LayerXiNgau/Ca.png",
};

// Sorted by rising value and looked up by position, not by value: index 0 is the 10 chip, index 3
// the 100 chip and index 19 the 5000000 chip. Inserting a chip shifts the index of all those after
// it.
const char* const ArrMoneyPath[CHIP_PICTURE_COUNT] = {
    "res/Global/Money/xu_10.png",      "res/Global/Money/xu_20.png",
    "res/Global/Money/xu_50.png",      "res/Global/Money/xu_100.png",
    "res/Global/Money/xu_200.png",     "res/Global/Money/xu_500.png",
    "res/Global/Money/xu_1000.png",    "res/Global/Money/xu_2000.png",
    "res/Global/Money/xu_5000.png",    "res/Global/Money/xu_10000.png",
    "res/Global/Money/xu_20000.png",   "res/Global/Money/xu_40000.png",
    "res/Global/Money/xu_50000.png",   "res/Global/Money/xu_100000.png",
    "res/Global/Money/xu_200000.png",  "res/Global/Money/xu_400000.png",
    "res/Global/Money/xu_500000.png",  "res/Global/Money/xu_1000000.png",
    "res/Global/Money/xu_2000000.png", "res/Global/Money/xu_5000000.png",
};

// Currently equal to ArrMoneyPath entry by entry, so an index means the same chip in both.
const char* const ArrMoneyPath1XiNgau[CHIP_PICTURE_COUNT] = {
    "res/Global/Money/xu_10.png",      "res/Global/Money/xu_20.png",
    "res/Global/Money/xu_50.png",      "res/Global/Money/xu_100.png",
    "res/Global/Money/xu_200.png",     "res/Global/Money/xu_500.png",
    "res/Global/Money/xu_1000.png",    "res/Global/Money/xu_2000.png",
    "res/Global/Money/xu_5000.png",    "res/Global/Money/xu_10000.png",
    "res/Global/Money/xu_20000.png",   "res/Global/Money/xu_40000.png",
    "res/Global/Money/xu_50000.png",   "res/Global/Money/xu_100000.png",
    "res/Global/Money/xu_200000.png",  "res/Global/Money/xu_400000.png",
    "res/Global/Money/xu_500000.png",  "res/Global/Money/xu_1000000.png",
    "res/Global/Money/xu_2000000.png", "res/Global/Money/xu_5000000.png",
};

// Level 6, the best signal, shows the strongest of the five pictures.
const char* const ArrPing[PING_PICTURE_COUNT] = {
    "res/InGameScene/LayerNguoiChoi/cotsong1.png", "res/InGameScene/LayerNguoiChoi/cotsong2.png",
    "res/InGameScene/LayerNguoiChoi/cotsong3.png", "res/InGameScene/LayerNguoiChoi/cotsong4.png",
    "res/InGameScene/LayerNguoiChoi/cotsong5.png", "res/InGameScene/LayerNguoiChoi/cotsong5.png",
};

std::string ResourceTables::moneyBettingSound(int index) {
    return entryOrEmpty(sfxMoneyBetting, index);
}

std::string ResourceTables::diceBowlPicture(int face) {
    return faceOrEmpty(ArrDice, face);
}

std::string ResourceTables::diceBowlPicture1XiNgau(int face) {
    return faceOrEmpty(ArrDice1XiNgau, face);
}

std::string ResourceTables::diceResultPicture(int face) {
    return faceOrEmpty(ArrayDice, face);
}

std::string ResourceTables::diceResultPicture1XiNgau(int face) {
    return faceOrEmpty(ArrayDice1XiNgau, face);
}

std::string ResourceTables::chipPicture(int index) {
    return entryOrEmpty(ArrMoneyPath, index);
}

std::string ResourceTables::chipPicture1XiNgau(int index) {
    return entryOrEmpty(ArrMoneyPath1XiNgau, index);
}

std::string ResourceTables::pingPicture(int level) {
    // Levels 5 and 6 both give cotsong5.png, and a level such as 0 or -1 gives cotsong1.png, so
    // the result is a picture path whatever the level.
    const bool known = level >= 1 && level <= PING_PICTURE_COUNT;
    return ArrPing[known ? level - 1 : 0];
}
