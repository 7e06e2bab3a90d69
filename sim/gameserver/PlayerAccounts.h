#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "service/ServiceSimulator.h"

namespace sim {

// The zone's view of each player's money and name. The coins are the service's
// account itself, the one ledger of this process: a table's stakes and covers are held
// there and its results settled there, so a coin lost at a table is gone at the
// service too, and a top-up or a redemption is seen by the next bet. Nothing a client
// sends ever sets them. Thread-safe.
class PlayerAccounts {
public:
    struct Record {
        std::int64_t coins = 0;
        // Coins staked or covering in rounds not yet settled, at any table.
        std::int64_t staked = 0;
        std::string displayName;
        std::string userName;
        std::string avatarUrl;
        std::int32_t vipLevel = 0;
    };

    explicit PlayerAccounts(ServiceSimulator& service) : service_(service) {}

    // The service's account, which the zone knows from now on; nullopt when the service
    // has none for the user.
    std::optional<Record> refresh(std::int32_t userId);
    // The account of a player the zone has seen log in; nullopt for any other.
    std::optional<Record> get(std::int32_t userId) const;

    // Holds `amount` of what the player can still stake; false, changing nothing,
    // when coins minus stakes would go below 0 or the player is unknown.
    bool stake(std::int32_t userId, std::int64_t amount);
    // Gives back a cancelled stake.
    void unstake(std::int32_t userId, std::int64_t amount);
    // A round settled: its stakes are no longer held, and `gain` (winnings less lost
    // stakes) changes the coins. Returns the coins after it.
    std::int64_t settle(std::int32_t userId, std::int64_t stakes, std::int64_t gain);

private:
    std::optional<Record> read(std::int32_t userId) const;

    ServiceSimulator& service_;
    mutable std::mutex mutex_;
    std::set<std::int32_t> known_;
};

}  // namespace sim
