/*
 * Turns one object of the history reply into plain numbers for the row code, with 0 for a value
 * that is missing.
 */
#include "table/popups/HistoryBetRecord.h"

#include "sfs/SFSObject.h"
#include "table/popups/PlayHistoryProtocol.h"

namespace {

namespace H = PlayHistoryProtocol;

std::int64_t longOf(const sfs::SFSObject& object, const char* key) {
    auto value = object.GetLong(key);
    return value ? *value : 0;
}

}  // namespace

HistoryBetRecord HistoryBetRecord::read(const sfs::SFSObject& object) {
    HistoryBetRecord record;
    record.dateCreated = longOf(object, H::KEY_DATE_CREATED);
    for (std::size_t i = 0; i < record.dice.size(); ++i) {
        auto face = object.GetInt(H::KEY_DICE[i]);
        record.dice[i] = face ? *face : 0;
    }
    // The dice are read first because they decide how many doors follow: faces 5, 0, 0 mean one
    // die and 8 doors, faces 5, 2, 6 mean 6 doors, with the last two entries left at 0.
    record.oneDie = record.dice[1] == 0 || record.dice[2] == 0;
    record.doorCount = record.oneDie ? kDoors : 6;
    for (int door = 0; door < record.doorCount; ++door) {
        record.bets[door] = longOf(object, H::KEY_DOOR_BETS[door]);
        record.houseAmounts[door] = longOf(object, H::KEY_DOOR_HOUSE_AMOUNTS[door]);
    }
    record.hostAmount = longOf(object, H::KEY_HOUSE_RESULT);
    record.playAmount = longOf(object, H::KEY_PLAY_RESULT);
    return record;
}
