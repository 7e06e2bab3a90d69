/*
 * Serves small allocations from per-class free lists and, when a list is empty, by advancing a
 * cursor through a large aligned block. Freed slots go back to their class's list, while the
 * blocks stay listed for the destructor. A spin lock guards the lists, cursors and block list;
 * larger requests bypass all of it.
 */
#include "engine/base/SmallObjectPool.h"

#include <new>

namespace engine {
namespace {

constexpr size_t kCacheLine = 64;
constexpr std::align_val_t kBlockAlignment{kCacheLine};

}  // namespace

SmallObjectPool::~SmallObjectPool() {
    for (char* block : blocks_) ::operator delete(block, kBlockAlignment, std::nothrow);
}

size_t SmallObjectPool::slotSize(size_t size) {
    if (size == 0) size = 1;
    const size_t step = size <= kCacheLine ? kGranule : kCacheLine;
    // Rounds up to a whole step: 20 bytes become 32 and 70 become 128, which classIndex turns into
    // classes 1 and 7.
    return (size + step - 1) / step * step;
}

void* SmallObjectPool::allocate(size_t size) noexcept {
    if (size > kMaxSize) return ::operator new(size, std::nothrow);
    const size_t slot = slotSize(size);
    std::lock_guard<SpinLock> hold(lock_);
    SizeClass& sizeClass = classes_[classIndex(size)];
    if (FreeSlot* reused = sizeClass.free) {
        sizeClass.free = reused->next;
        return reused;
    }
    // A new class has both pointers null, so its first request also lands here. A block of 65536
    // bytes holds 102 slots of 640, and the 256 left over are too few.
    if (static_cast<size_t>(sizeClass.end - sizeClass.cursor) < slot) {
        auto* block = static_cast<char*>(::operator new(kBlockSize, kBlockAlignment, std::nothrow));
        if (!block) return nullptr;
        // push_back may throw, and an exception must not leave this noexcept function.
        try {
            blocks_.push_back(block);
        } catch (const std::bad_alloc&) {
            ::operator delete(block, kBlockAlignment, std::nothrow);
            return nullptr;
        }
        // The rest of the previous block is left unused: a class's slots
        // must stay aligned to their block.
        sizeClass.cursor = block;
        sizeClass.end = block + kBlockSize;
    }
    void* fresh = sizeClass.cursor;
    sizeClass.cursor += slot;
    return fresh;
}

void SmallObjectPool::deallocate(void* pointer, size_t size) noexcept {
    if (!pointer) return;
    if (size > kMaxSize) {
        ::operator delete(pointer, std::nothrow);
        return;
    }
    std::lock_guard<SpinLock> hold(lock_);
    SizeClass& sizeClass = classes_[classIndex(size)];
    // The link is written over the freed object's first bytes, so the list needs no memory of its
    // own; the last slot freed is the first reused.
    auto* slot = static_cast<FreeSlot*>(pointer);
    slot->next = sizeClass.free;
    sizeClass.free = slot;
}

size_t SmallObjectPool::reservedBytes() const {
    std::lock_guard<SpinLock> hold(lock_);
    return blocks_.size() * kBlockSize;
}

SmallObjectPool& SmallObjectPool::shared() {
    static auto* pool = new SmallObjectPool();
    return *pool;
}

}  // namespace engine
