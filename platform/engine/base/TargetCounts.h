#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// How many entries of a list belong to each target, kept beside the list so that a target
// with none (most of a board's nodes) is paused, resumed and freed without a walk through it.
// Every node leaving the board asks it several times, so it is an open table of its own: a
// question is a multiply and, mostly, one slot read. A null target is never counted.
class TargetCounts {
public:
    void add(const void* target) {
        if (!target) return;
        if (2 * (used_ + 1) > slots_.size()) grow();
        Slot& slot = slots_[find(target)];
        if (!slot.target) {
            slot.target = target;
            ++used_;
        }
        ++slot.count;
    }

    void drop(const void* target) {
        if (!target || used_ == 0) return;
        const size_t at = find(target);
        if (!slots_[at].target || --slots_[at].count > 0) return;
        erase(at);
    }

    bool has(const void* target) const {
        return target && used_ > 0 && slots_[find(target)].target != nullptr;
    }

private:
    struct Slot {
        const void* target = nullptr;
        size_t count = 0;
    };

    // The first slot a target may take: the high bits of a Fibonacci product of its address.
    size_t home(const void* target) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    // The target's slot, or the empty slot where it would go.
    size_t find(const void* target) const {
        const size_t mask = slots_.size() - 1;
        size_t at = home(target);
        while (slots_[at].target && slots_[at].target != target) at = (at + 1) & mask;
        return at;
    }

    // Empties a slot and moves back the entries after it that would no longer be found.
    void erase(size_t hole) {
        const size_t mask = slots_.size() - 1;
        for (size_t next = (hole + 1) & mask; slots_[next].target; next = (next + 1) & mask) {
            const size_t want = home(slots_[next].target);
            // The entry stays when its home lies after the hole, up to where it sits.
            const bool stays = hole <= next ? (hole < want && want <= next) : (hole < want || want <= next);
            if (stays) continue;
            slots_[hole] = slots_[next];
            hole = next;
        }
        slots_[hole] = Slot{};
        --used_;
    }

    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const size_t size = old.empty() ? 16 : 2 * old.size();
        slots_.assign(size, Slot{});
        shift_ = 64;
        for (size_t s = size; s > 1; s >>= 1) --shift_;
        for (const Slot& slot : old) {
            if (slot.target) slots_[find(slot.target)] = slot;
        }
    }

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    size_t used_ = 0;
    unsigned shift_ = 64;
};

}  // namespace engine
