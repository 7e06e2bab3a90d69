#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {

// How many entries of a list belong to each target, kept beside the list so that a target
// with none (most of a board's nodes) is paused, resumed and freed without a walk through it.
class TargetCounts {
public:
    void add(const void* target) { ++counts_[target]; }
    void drop(const void* target) {
        auto count = counts_.find(target);
        if (count != counts_.end() && --count->second == 0) counts_.erase(count);
    }
    bool has(const void* target) const { return counts_.count(target) > 0; }

private:
    std::unordered_map<const void*, size_t> counts_;
};

}  // namespace engine
