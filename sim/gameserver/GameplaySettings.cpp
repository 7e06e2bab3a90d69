/*
 * Holds the built-in bet levels and payouts, looks up the limits of a room type and packs the
 * whole configuration for the client. The two modes have separate lists, and a type number means
 * something only together with its mode. The lobby checks joins and creations against the same
 * entries that toConfigData() sends, so what players see and what is enforced come from one place.
 */
#include "gameserver/GameplaySettings.h"

#include <string>

namespace sim {

namespace {

// One configuration object per type, keyed by the type's decimal text.
boost::shared_ptr<sfs::SFSObject> configTable(
    const std::vector<GameplaySettings::RoomType>& types) {
    auto table = sfs::SFSObject::NewInstance();
    for (const auto& entry : types) {
        auto limits = sfs::SFSObject::NewInstance();
        limits->PutInt("minBet", entry.limits.minBet);
        limits->PutInt("maxBet", entry.limits.maxBet);
        limits->PutInt("minBalanceOfDealer", entry.limits.minBalanceOfDealer);
        limits->PutInt("maxInstance", entry.limits.maxInstance);
        limits->PutInt("minBalanceOfJoin", entry.limits.minBalanceOfJoin);
        // Type 5000 becomes the key "5000". A type listed twice would share one key, so types have
        // to be unique within a mode.
        table->PutSFSObject(std::to_string(entry.type), limits);
    }
    return table;
}

// Keeps the order of the list, which is the order the lobby shows.
std::vector<std::int32_t> typesOf(const std::vector<GameplaySettings::RoomType>& types) {
    std::vector<std::int32_t> out;
    for (const auto& entry : types) out.push_back(entry.type);
    return out;
}

const RoomLimits* find(const std::vector<GameplaySettings::RoomType>& types, std::int32_t type) {
    for (const auto& entry : types) {
        // Points into the vector, so the result holds only while that list is neither changed nor
        // destroyed.
        if (entry.type == type) return &entry.limits;
    }
    return nullptr;
}

}  // namespace

GameplaySettings GameplaySettings::defaults() {
    // In each row the largest bet is 100 times the smallest, the dealer's minimum 1000 times and
    // the entry money 20 times: 5000 gives 500000, 5000000 and 100000.
    GameplaySettings s;
    // Both modes offer the same bet levels with the same entry money, so the lobby's
    // quick join (which matches rooms by their entry money alone) treats them alike.
    //              type    minBet  maxBet      dealer       rooms  join
    s.threeDice = {{1000, {1000, 100000, 1000000, 4, 20000}},
                   {5000, {5000, 500000, 5000000, 4, 100000}},
                   {20000, {20000, 2000000, 20000000, 3, 400000}},
                   {100000, {100000, 10000000, 100000000, 2, 2000000}}};
    s.oneDie = {{1000, {1000, 100000, 1000000, 2, 20000}},
                {5000, {5000, 500000, 5000000, 2, 100000}},
                {20000, {20000, 2000000, 20000000, 2, 400000}},
                {100000, {100000, 10000000, 100000000, 2, 2000000}}};
    // Indexed by the number of matching dice: a bet of 1000 with two matches wins 1000 * 2.0 =
    // 2000, and with none it wins nothing.
    s.threeDiceWinnings = {0.0f, 1.0f, 2.0f, 3.0f};
    s.oneDieWinnings = {4.0f, 2.0f};
    s.chatSeconds = 5;
    return s;
}

const RoomLimits* GameplaySettings::limits(std::int32_t roomType, std::int32_t roomMode) const {
    if (roomMode == kThreeDice) return find(threeDice, roomType);
    if (roomMode == kOneDie) return find(oneDie, roomType);
    // An unknown mode gives the same null as an unknown type, so callers need a single check.
    return nullptr;
}

boost::shared_ptr<sfs::SFSObject> GameplaySettings::toConfigData() const {
    auto data = sfs::SFSObject::NewInstance();
    // Keys ending in "One" carry the one-die mode, their plain twins the three-dice mode.
    data->PutIntArray("roomType", typesOf(threeDice));
    data->PutIntArray("roomTypeOne", typesOf(oneDie));
    data->PutFloatArray("matchDiceToMoney", threeDiceWinnings);
    data->PutFloatArray("matchDiceToMoneyOne", oneDieWinnings);
    data->PutSFSObject("roomConfig", configTable(threeDice));
    data->PutSFSObject("roomConfigOne", configTable(oneDie));
    data->PutInt("chatTime", chatSeconds);
    return data;
}

}  // namespace sim
