/*
 * Turns the server's configuration reply into the class-level values. ReadConfig fetches the
 * parts, checks them, builds both room tables in local variables and only then writes the statics,
 * so a refused reply leaves the earlier values in force. The room mode is not part of the reply
 * and changes only elsewhere or in the reset.
 */
#include "model/GameplayConfig.h"

#include <boost/make_shared.hpp>
#include <string>

#include "model/KivraRoomConfig.h"
#include "sfs/SFSObject.h"

std::int32_t GameplayConfig::roomMode = 2;
boost::shared_ptr<std::vector<std::int32_t>> GameplayConfig::ROOM_TYPES =
    boost::make_shared<std::vector<std::int32_t>>();
RoomConfigTable GameplayConfig::ROOM_CONFIGS;
RoomConfigTable GameplayConfig::ROOM_CONFIGS_ONE;
std::int32_t GameplayConfig::CHAT_MESSAGE_TIME = 0;
float GameplayConfig::x2WIN = 0.f;
float GameplayConfig::x3WIN = 0.f;
float GameplayConfig::ONE_BET_WIN = 0.f;
float GameplayConfig::TOP_DOWN_WIN = 0.f;

namespace {

// The three-dice factors are read from elements 2 and 3, the one-die ones from 0 and 1.
constexpr std::size_t kMatchFactorsNeeded = 4;
constexpr std::size_t kMatchOneFactorsNeeded = 2;

// The limits of every listed type, each from the entry named by the type in decimal. False when
// an entry or one of its five Ints is missing; a type listed twice keeps its last listing.
bool buildTable(const std::vector<std::int32_t>& types, const sfs::SFSObject& entries,
                RoomConfigTable& table) {
    // Type 5, for example, reads the entry named "5". A failure part-way leaves the table half
    // filled, so the caller must throw it away.
    for (std::int32_t type : types) {
        boost::shared_ptr<sfs::SFSObject> entry = entries.GetSFSObject(std::to_string(type));
        if (!entry) return false;
        auto maxInstance = entry->GetInt("maxInstance");
        auto minBet = entry->GetInt("minBet");
        auto maxBet = entry->GetInt("maxBet");
        auto minBalanceOfDealer = entry->GetInt("minBalanceOfDealer");
        auto minBalanceOfJoin = entry->GetInt("minBalanceOfJoin");
        if (!maxInstance || !minBet || !maxBet || !minBalanceOfDealer || !minBalanceOfJoin) {
            return false;
        }
        // The RefPtr holds the creation reference and drops it at the end of the pass; insert
        // takes the table's own.
        auto config = engine::RefPtr<KivraRoomConfig>::adopt(new KivraRoomConfig());
        config->init();
        config->maxInstance = *maxInstance;
        config->minBet = *minBet;
        config->maxBet = *maxBet;
        config->minBalanceOfDealer = *minBalanceOfDealer;
        config->minBalanceOfJoin = *minBalanceOfJoin;
        table.insert(type, config);
    }
    return true;
}

// With 4 needed, lengths 1 to 3 fail, while 0 passes and means no factors were sent.
bool factorsUsable(const std::vector<float>& factors, std::size_t needed) {
    return factors.empty() || factors.size() >= needed;
}

}  // namespace

bool GameplayConfig::ReadConfig(const sfs::SFSObject* params) {
    if (!params) return false;
    boost::shared_ptr<sfs::SFSObject> data = params->GetSFSObject("data");
    if (!data) return false;
    auto roomType = data->GetIntArray("roomType");
    auto roomTypeOne = data->GetIntArray("roomTypeOne");
    auto match = data->GetFloatArray("matchDiceToMoney");
    auto matchOne = data->GetFloatArray("matchDiceToMoneyOne");
    auto roomConfig = data->GetSFSObject("roomConfig");
    auto roomConfigOne = data->GetSFSObject("roomConfigOne");
    auto chatTime = data->GetInt("chatTime");
    if (!roomType || !roomTypeOne || !match || !matchOne || !roomConfig || !roomConfigOne ||
        !chatTime) {
        return false;
    }
    if (!factorsUsable(*match, kMatchFactorsNeeded) ||
        !factorsUsable(*matchOne, kMatchOneFactorsNeeded)) {
        return false;
    }
    // Local tables: on an early return their destructors release whatever was already built.
    RoomConfigTable configs;
    RoomConfigTable configsOne;
    if (!buildTable(*roomType, *roomConfig, configs) ||
        !buildTable(*roomTypeOne, *roomConfigOne, configsOne)) {
        return false;
    }

    // Everything is there: the whole configuration replaces the previous one.
    CHAT_MESSAGE_TIME = *chatTime;
    // An empty array leaves the current factors as they are, 0 if none were ever read. The 1 added
    // is the stake: a sent 2 gives an x2WIN of 3.
    if (!match->empty()) {
        x2WIN = (*match)[2] + 1.f;
        x3WIN = (*match)[3] + 1.f;
    }
    ROOM_TYPES = roomType;
    // Moving hands the references over and releases the configs of the previous table.
    ROOM_CONFIGS = std::move(configs);
    if (!matchOne->empty()) {
        ONE_BET_WIN = (*matchOne)[0] + 1.f;
        TOP_DOWN_WIN = (*matchOne)[1];
    }
    ROOM_CONFIGS_ONE = std::move(configsOne);
    return true;
}

void GameplayConfig::resetForTesting() {
    roomMode = 2;
    // A new vector instead of clearing the old one, which other holders of the pointer may still
    // be reading.
    ROOM_TYPES = boost::make_shared<std::vector<std::int32_t>>();
    ROOM_CONFIGS.clear();
    ROOM_CONFIGS_ONE.clear();
    CHAT_MESSAGE_TIME = 0;
    x2WIN = 0.f;
    x3WIN = 0.f;
    ONE_BET_WIN = 0.f;
    TOP_DOWN_WIN = 0.f;
}
