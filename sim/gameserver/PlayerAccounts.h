#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "service/ServiceSimulator.h"

namespace sim {

// The zone's own record of each player's money and name. Coins start from the
// service's account at the player's first login of the zone's run; table results
// are kept here, and whatever the service's account gained or lost since it was
// last read (a top-up) is added whenever the record is refreshed. Nothing a client
// sends ever sets them. Thread-safe.
class PlayerAccounts {
public:
    struct Record {
        std::int64_t coins = 0;
        // Coins staked in rounds not yet settled, at any table.
        std::int64_t staked = 0;
        std::string displayName;
        std::string userName;
        std::string avatarUrl;
        std::int32_t vipLevel = 0;
    };

    explicit PlayerAccounts(ServiceSimulator& service) : service_(service) {}

    // Reads the service's account; nullopt when it has none for the user.
    std::optional<Record> refresh(std::int32_t userId);
    // What is known without asking the service.
    std::optional<Record> get(std::int32_t userId) const;

    // Takes `amount` from what the player can still stake; false, changing nothing,
    // when coins minus stakes would go below 0 or the player is unknown.
    bool stake(std::int32_t userId, std::int64_t amount);
    // Gives back a cancelled stake.
    void unstake(std::int32_t userId, std::int64_t amount);
    // A round settled: its stakes are no longer held, and `gain` (winnings less lost
    // stakes) changes the coins. Returns the coins after it.
    std::int64_t settle(std::int32_t userId, std::int64_t stakes, std::int64_t gain);

private:
    struct Entry {
        Record record;
        std::int64_t serviceCoinsSeen = 0;
    };

    ServiceSimulator& service_;
    mutable std::mutex mutex_;
    std::map<std::int32_t, Entry> entries_;
};

}  // namespace sim
