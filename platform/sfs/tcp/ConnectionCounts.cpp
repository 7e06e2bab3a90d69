/*
 * Counts open connections under one mutex: TryTake raises the total and the address's count
 * together, and destroying the Slot it returns lowers both through Give.
 */
#include "sfs/tcp/ConnectionCounts.h"

namespace sfs {

ConnectionCounts::Slot::Slot(std::shared_ptr<ConnectionCounts> counts, std::string address)
    : counts_(std::move(counts)), address_(std::move(address)) {}

ConnectionCounts::Slot::~Slot() {
    counts_->Give(address_);
}

ConnectionCounts::ConnectionCounts(std::size_t maxInAll, std::size_t maxPerAddress)
    : maxInAll_(maxInAll), maxPerAddress_(maxPerAddress) {}

std::unique_ptr<ConnectionCounts::Slot> ConnectionCounts::TryTake(const std::string& address) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (inAll_ >= maxInAll_) return nullptr;
        std::size_t& mine = perAddress_[address];
        if (mine >= maxPerAddress_) {
            // Happens only with a per-address limit of 0: the lookup above just inserted this
            // entry.
            if (mine == 0) perAddress_.erase(address);
            return nullptr;
        }
        ++mine;
        ++inAll_;
    }
    // The slot co-owns the counts, so they outlive it; this object must already be held by a
    // shared_ptr.
    return std::make_unique<Slot>(shared_from_this(), address);
}

void ConnectionCounts::Give(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    --inAll_;
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
}

}  // namespace sfs
