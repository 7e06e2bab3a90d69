#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gameserver/BetRules.h"
#include "gameserver/GameRooms.h"
#include "gameserver/GameplaySettings.h"
#include "gameserver/PlayHistory.h"
#include "gameserver/PlayerAccounts.h"
#include "gameserver/RoundTimings.h"
#include "gameserver/TableHouse.h"
#include "sfs/RoomVariable.h"
#include "sfs/server/ExtensionCall.h"
#include "sfs/server/ZoneServer.h"

namespace sim {

// What a table's round acts through.
struct TableServices {
    sfs::ZoneServer& server;
    PlayerAccounts& accounts;
    const GameplaySettings& settings;
    const RoundTimings& timings;
    PlayHistory& history;
};

// The round of one table: its phase on the zone's clock, the bets of the round,
// the roll and the last 100 rolls. Not thread-safe: its owner (GameTables) holds
// one lock around every call.
//
// The roll is drawn on entering the reveal and published with it, never earlier:
// every client can read room variables, so an early roll would be a known result
// to bet on.
class TableRound {
public:
    TableRound(const GameRooms::Entry& entry, const RoomLimits& limits, std::uint32_t seed);

    // The round's variables of a table that has not played yet.
    static std::vector<boost::shared_ptr<sfs::RoomVariable>> startingVariables(double nowMs);

    const GameRooms::Entry& entry() const { return entry_; }
    std::int32_t matchState() const { return state_; }

    // Runs every phase change due by `nowMs`. An empty table finishes its round and
    // then idles until a player comes.
    void advance(TableServices& services, double nowMs, bool occupied);

    void bet(TableServices& services, const sfs::ExtensionCall& call);
    void cancelBets(TableServices& services, const sfs::ExtensionCall& call);
    void syncBets(TableServices& services, const sfs::ExtensionCall& call) const;
    // The house's and the door sale's requests; false for any other command.
    // `housesElsewhere`: the sender is engaged as a house at another table.
    bool houseRequest(TableServices& services, const sfs::ExtensionCall& call, bool housesElsewhere);
    void userLeft(TableServices& services, const std::string& playerId) { house_.left(services, playerId); }
    const TableHouse& house() const { return house_; }
    // No stake or cover of this table waits for a payout.
    bool holdsNothing() const;
    // The round will never be paid: every stake and cover it holds is given back.
    void abandon(PlayerAccounts& accounts);

    // The next rolls, in order; each is the dice of one reveal (three faces at a
    // three-dice table, one at a one-die table). False for a roll of the wrong size
    // or with a face outside 1 to 6.
    bool scriptRoll(const std::vector<std::int32_t>& dice);

private:
    void enter(TableServices& services, std::int32_t state, double atMs);
    std::int32_t followingState(const RoundTimings& timings, bool occupied) const;
    std::vector<std::int32_t> drawRoll();
    void reveal(TableServices& services, std::vector<boost::shared_ptr<sfs::RoomVariable>>& vars);
    void pushMoneyGain(TableServices& services) const;
    void payOut(TableServices& services);
    // Each bettor's round enters its play history.
    void recordHistory(TableServices& services) const;
    TableHouse::RoundBets roundBets() const;
    boost::shared_ptr<sfs::SFSArray> last100Counts() const;
    void refuse(TableServices& services, const sfs::ExtensionCall& call, const char* reply,
                std::int32_t code, boost::shared_ptr<sfs::SFSObject> data) const;

    const GameRooms::Entry entry_;
    const RoomLimits limits_;
    std::mt19937 random_;

    std::int32_t state_ = 0;
    double dueMs_ = 0;                    // when the current phase ends
    std::optional<double> occupiedSince_;  // an idle table: when its first player came

    struct Player {
        std::string name;  // the player id
        std::vector<PlacedBet> bets;
    };

    std::map<std::int32_t, Player> bets_;        // by user id; only players with bets

    // What the revealed round brings each bettor and each holder of a door.
    struct Result {
        std::string name;
        std::int64_t gain = 0;
        std::int64_t held = 0;  // stakes and covers the payout gives back
    };
    std::map<std::int32_t, Result> results_;  // by user id
    // The part of each result that covering doors brought, by user id.
    std::map<std::int32_t, std::int64_t> coverGains_;
    TableHouse house_;
    std::vector<std::int32_t> roll_;
    double revealedAtMs_ = 0;
    std::deque<std::vector<std::int32_t>> scripted_;
    std::deque<std::vector<std::int32_t>> history_;  // the last 100 rolls, oldest first
};

}  // namespace sim
