#include "gameserver/PlayerAccounts.h"

#include <algorithm>

namespace sim {

std::optional<PlayerAccounts::Record> PlayerAccounts::refresh(std::int32_t userId) {
    const std::optional<UserSummary> account = service_.userById(userId);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(userId);
    if (!account) {
        if (it == entries_.end()) return std::nullopt;
        return it->second.record;
    }
    if (it == entries_.end()) {
        it = entries_.emplace(userId, Entry{}).first;
        it->second.record.coins = account->coin;
    } else {
        it->second.record.coins += account->coin - it->second.serviceCoinsSeen;
    }
    Entry& entry = it->second;
    entry.serviceCoinsSeen = account->coin;
    entry.record.displayName = account->displayName;
    entry.record.userName = account->userName;
    entry.record.avatarUrl = account->avatarUrl;
    entry.record.vipLevel = static_cast<std::int32_t>(account->vipLevel);
    return entry.record;
}

std::optional<PlayerAccounts::Record> PlayerAccounts::get(std::int32_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(userId);
    if (it == entries_.end()) return std::nullopt;
    return it->second.record;
}

bool PlayerAccounts::stake(std::int32_t userId, std::int64_t amount) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(userId);
    if (it == entries_.end() || amount < 0) return false;
    Record& record = it->second.record;
    if (record.coins - record.staked - amount < 0) return false;
    record.staked += amount;
    return true;
}

void PlayerAccounts::unstake(std::int32_t userId, std::int64_t amount) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(userId);
    if (it == entries_.end()) return;
    Record& record = it->second.record;
    record.staked = std::max<std::int64_t>(0, record.staked - amount);
}

std::int64_t PlayerAccounts::settle(std::int32_t userId, std::int64_t stakes, std::int64_t gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(userId);
    if (it == entries_.end()) return 0;
    Record& record = it->second.record;
    record.staked = std::max<std::int64_t>(0, record.staked - stakes);
    // Stakes were covered when placed, so a loss never takes more than the coins.
    record.coins = std::max<std::int64_t>(0, record.coins + gain);
    return record.coins;
}

}  // namespace sim
