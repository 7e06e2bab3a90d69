#pragma once

#include <string>

// Fixed asset paths indexed by number. The arrays are constant-initialised, so they are complete
// before any other static initialiser runs and never change. Faces, levels and chip indexes
// come from the server, so screens read through the checked accessors of ResourceTables.

constexpr int MONEY_SOUND_COUNT = 4;
constexpr int DICE_FACE_COUNT = 6;
constexpr int CHIP_PICTURE_COUNT = 20;
constexpr int PING_PICTURE_COUNT = 6;

// The four bet sounds, Money1 to Money4.
extern const char* const sfxMoneyBetting[MONEY_SOUND_COUNT];
// Dice-bowl faces, entry face - 1 (1 Nai, 2 Bau, 3 Ga, 4 Tom, 5 Cua, 6 Ca); the one-die copy is
// read by the one-die table only.
extern const char* const ArrDice[DICE_FACE_COUNT];
extern const char* const ArrDice1XiNgau[DICE_FACE_COUNT];
// Result-summary faces, entry face - 1.
extern const char* const ArrayDice[DICE_FACE_COUNT];
extern const char* const ArrayDice1XiNgau[DICE_FACE_COUNT];
// Chip pictures in the ascending order of the chip values 10 ... 5000000.
extern const char* const ArrMoneyPath[CHIP_PICTURE_COUNT];
extern const char* const ArrMoneyPath1XiNgau[CHIP_PICTURE_COUNT];
// Signal pictures, entry level - 1 for levels 1 (weakest) to 6 (best).
extern const char* const ArrPing[PING_PICTURE_COUNT];

class ResourceTables {
public:
    ResourceTables() = delete;

    // "" outside 0 to 3.
    static std::string moneyBettingSound(int index);
    // "" for a face outside 1 to 6; an empty picture path loads nothing.
    static std::string diceBowlPicture(int face);
    static std::string diceBowlPicture1XiNgau(int face);
    static std::string diceResultPicture(int face);
    static std::string diceResultPicture1XiNgau(int face);
    // "" outside 0 to 19.
    static std::string chipPicture(int index);
    static std::string chipPicture1XiNgau(int index);
    // Levels 1 to 6 give their own picture; any other level shows as level 1.
    static std::string pingPicture(int level);
};
