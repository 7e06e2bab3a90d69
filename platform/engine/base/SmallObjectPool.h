#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/base/SpinLock.h"

namespace engine {

// Memory for the engine's small, numerous objects (nodes, actions), grouped
// by size: objects of one size class sit side by side in large blocks instead
// of between every other allocation of the program. A frame that steps
// thousands of actions on thousands of nodes then reads densely packed
// memory, which the caches and their prefetchers serve far better than
// objects strewn among strings and vectors.
//
// Slots are 16-byte aligned up to 64 bytes and whole cache lines above, so an
// object's first fields share a line. A freed slot is reused by the next
// object of its class; blocks are kept until the pool is destroyed.
// Thread-safe.
class SmallObjectPool {
public:
    // Larger requests go to the global heap. Every widget fits: a layout builds and frees
    // hundreds at a time, which the heap's per-size caches are too small to serve.
    static constexpr size_t kMaxSize = 640;
    static constexpr size_t kBlockSize = 64 * 1024;

    SmallObjectPool() = default;
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;
    ~SmallObjectPool();

    // nullptr when memory is exhausted.
    void* allocate(size_t size) noexcept;
    // `size` must be the size given to allocate.
    void deallocate(void* pointer, size_t size) noexcept;

    // Bytes in the blocks the pool holds.
    size_t reservedBytes() const;

    // The size actually set aside for a request of `size` bytes (at most kMaxSize).
    static size_t slotSize(size_t size);

    // The pool engine objects come from. Never destroyed, so objects released
    // while the program exits still find it.
    static SmallObjectPool& shared();

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct SizeClass {
        FreeSlot* free = nullptr;
        char* cursor = nullptr;
        char* end = nullptr;
    };
    static constexpr size_t kGranule = 16;
    static constexpr size_t kClasses = kMaxSize / kGranule;

    static size_t classIndex(size_t size) { return (slotSize(size) - 1) / kGranule; }

    mutable SpinLock lock_;
    SizeClass classes_[kClasses];
    std::vector<char*> blocks_;
};

}  // namespace engine
