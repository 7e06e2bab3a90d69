/*
 * Copies the names out of the entries, which stay in insertion order, and sorts the copies.
 */
#include "sfs/EventParams.h"

#include <algorithm>

namespace sfs {

std::vector<std::string> EventParams::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace sfs
