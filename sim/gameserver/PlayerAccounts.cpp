/*
 * Passes money operations straight to the service and stores only the set of user ids seen by
 * refresh(). No balance is cached, so a Record is a snapshot that may be out of date once coins
 * move.
 */
#include "gameserver/PlayerAccounts.h"

namespace sim {

std::optional<PlayerAccounts::Record> PlayerAccounts::read(std::int32_t userId) const {
    const std::optional<UserSummary> account = service_.userById(userId);
    if (!account) return std::nullopt;
    Record record;
    record.coins = account->coin;
    record.staked = account->heldCoins;
    record.displayName = account->displayName;
    record.userName = account->userName;
    record.avatarUrl = account->avatarUrl;
    record.vipLevel = static_cast<std::int32_t>(account->vipLevel);
    return record;
}

std::optional<PlayerAccounts::Record> PlayerAccounts::refresh(std::int32_t userId) {
    std::optional<Record> record = read(userId);
    if (record) {
        // Only an id the service confirmed is added, since get() answers for no others.
        std::lock_guard<std::mutex> lock(mutex_);
        known_.insert(userId);
    }
    return record;
}

std::optional<PlayerAccounts::Record> PlayerAccounts::get(std::int32_t userId) const {
    {
        // The lock covers only the lookup and is released before the service is called.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!known_.count(userId)) return std::nullopt;
    }
    return read(userId);
}

bool PlayerAccounts::stake(std::int32_t userId, std::int64_t amount) {
    return service_.holdCoins(userId, amount);
}

void PlayerAccounts::unstake(std::int32_t userId, std::int64_t amount) {
    service_.releaseCoins(userId, amount);
}

std::int64_t PlayerAccounts::settle(std::int32_t userId, std::int64_t stakes, std::int64_t gain) {
    // Without a balance from the service the result is 0, the same as for an empty purse.
    return service_.settleCoins(userId, stakes, gain).value_or(0);
}

}  // namespace sim
