#pragma once

#include <string>

// What tells the two room modes apart, as data: the three-dice table (doors 1 to 6, pair bets)
// and the one-die table (doors 1 to 8, 7 the top row and 8 the bottom row). Every table class
// that serves both modes reads its mode instead of carrying a copy of the code.
struct TableMode {
    static const TableMode& ThreeDice();
    static const TableMode& OneDie();

    // The first door of the bottom and top rows; 0 in a mode without rows.
    static constexpr int kTopRowDoor = 7;
    static constexpr int kBottomRowDoor = 8;
    // The chip values of the table, descending.
    static constexpr int kDenominations[16] = {500000, 200000, 100000, 50000, 20000, 10000,
                                               5000,   2000,   1000,   500,   200,   100,
                                               50,     20,     10,     5};
    // The chip values that have a picture, ascending: index i is picture i of the tables.
    static constexpr long kChipPictureValues[20] = {
        10,    20,    50,     100,    200,    500,    1000,    2000,    5000,    10000,
        20000, 40000, 50000,  100000, 200000, 400000, 500000, 1000000, 2000000, 5000000};
    // The picture index of a chip value; 0 (the 10 chip) for a value without a picture.
    static int chipPictureIndex(long value);

    bool oneDie = false;
    int diceCount = 3;
    // Doors are numbered 1 to doorCount; door lists keep a placeholder at index 0.
    int doorCount = 6;
    // One stack of flying chips per door and one for the house.
    int chipStackCount = 7;
    bool hasRows = false;
    bool hasPairBets = true;
    // The doors the house may sell: first to last, inclusive.
    int firstSaleDoor = 1;
    int lastSaleDoor = 6;

    // True when `face` (1 to 6) wins `door`.
    bool doorHitBy(int door, long face) const;
    // The bowl's picture of a face, from the mode's own resource table.
    std::string dicePicture(int face) const;
    // The chip picture at index 0 to 19 of the mode's own resource table.
    std::string chipPicture(int index) const;
};
