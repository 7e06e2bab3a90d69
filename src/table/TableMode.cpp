/*
 * Builds the two mode descriptions once each and answers door and picture questions from their
 * fields. Callers share the same constant objects by reference.
 */
#include "table/TableMode.h"

#include "framework/resources/ResourceTables.h"

const TableMode& TableMode::ThreeDice() {
    // The field defaults in the struct are the three-dice values, so changing a default changes
    // this mode.
    static const TableMode mode{};
    return mode;
}

const TableMode& TableMode::OneDie() {
    static const TableMode mode = [] {
        TableMode m;
        m.oneDie = true;
        m.diceCount = 1;
        m.doorCount = 8;
        m.chipStackCount = 9;
        m.hasRows = true;
        m.hasPairBets = false;
        m.firstSaleDoor = kTopRowDoor;
        m.lastSaleDoor = kBottomRowDoor;
        return m;
    }();
    return mode;
}

// With one die, face 2 wins doors 2 and 7, and face 5 wins doors 5 and 8; without rows, doors 7
// and 8 never win.
bool TableMode::doorHitBy(int door, long face) const {
    if (face < 1 || face > 6) return false;
    if (door >= 1 && door <= 6) return door == face;
    if (!hasRows) return false;
    if (door == kTopRowDoor) return face <= 3;
    if (door == kBottomRowDoor) return face >= 4;
    return false;
}

std::string TableMode::dicePicture(int face) const {
    return oneDie ? ResourceTables::diceBowlPicture1XiNgau(face)
                  : ResourceTables::diceBowlPicture(face);
}

std::string TableMode::chipPicture(int index) const {
    return oneDie ? ResourceTables::chipPicture1XiNgau(index) : ResourceTables::chipPicture(index);
}

// The match is exact: 50000 gives 12, while 5 has no picture and gives 0.
int TableMode::chipPictureIndex(long value) {
    for (int i = 0; i < 20; ++i) {
        if (kChipPictureValues[i] == value) return i;
    }
    return 0;
}
