#include "sfs/EventParams.h"

namespace sfs {

std::vector<std::string> EventParams::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

}  // namespace sfs
