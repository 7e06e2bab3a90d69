/*
 * Checks the pool's size classes, alignment, slot reuse and behaviour under several threads. A
 * request is rounded up to a slot size, slots of one class are carved from larger blocks, and a
 * freed slot goes back to its own class. The tests write patterns into the memory and compare
 * addresses, so an overlap shows up either as a changed byte or as two objects lying too close
 * together. Objects are freed with the same size they were requested with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/SmallObjectPool.h"

namespace engine_core_test {
namespace {

using engine::SmallObjectPool;

// Integers allow the remainder for alignment and the distance between unrelated objects to be
// computed, which plain pointer arithmetic does not define.
uintptr_t address(const void* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
}

// Up to 64 bytes the slot is a multiple of 16, so 17 becomes 32 and 56 becomes 64. Above that it
// is a multiple of 64, so 65 and 104 both become 128 and 176 becomes 192. A request for 0 bytes
// still takes a 16-byte slot.
TEST(SmallObjectPoolTest, SlotSizesRoundToGranulesThenCacheLines) {
    struct Case {
        size_t request;
        size_t slot;
    };
    const Case cases[] = {{0, 16}, {1, 16},   {16, 16},  {17, 32},  {48, 48},  {56, 64},
                          {64, 64}, {65, 128}, {104, 128}, {176, 192}, {256, 256}};
    for (const Case& c : cases) {
        EXPECT_EQ(SmallObjectPool::slotSize(c.request), c.slot) << c.request;
    }
}

TEST(SmallObjectPoolTest, ObjectsOfOneClassAreAlignedAndNeverOverlap) {
    SmallObjectPool pool;
    for (size_t size : {24u, 56u, 104u, 176u}) {
        const size_t slot = SmallObjectPool::slotSize(size);
        // Sizes 24 and 56 get slots of 32 and 64 and need 16-byte alignment; 104 and 176 get 128
        // and 192 and need 64.
        const size_t alignment = slot <= 64 ? 16 : 64;
        std::vector<unsigned char*> objects;
        // More than one block's worth, so the class grows.
        const size_t count = 2 * SmallObjectPool::kBlockSize / slot + 3;
        for (size_t i = 0; i < count; ++i) {
            auto* object = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(address(object) % alignment, 0u) << size;
            std::memset(object, static_cast<int>(i & 0xff), size);
            objects.push_back(object);
        }
        // The check starts only after all objects are written, so a later write that spilled into
        // an earlier object is caught.
        for (size_t i = 0; i < count; ++i) {
            const unsigned char expected = static_cast<unsigned char>(i & 0xff);
            ASSERT_TRUE(std::all_of(objects[i], objects[i] + size,
                                    [expected](unsigned char b) { return b == expected; }))
                << "object " << i << " of size " << size << " was overwritten";
        }
        std::vector<uintptr_t> sorted;
        for (unsigned char* object : objects) sorted.push_back(address(object));
        std::sort(sorted.begin(), sorted.end());
        // The fill byte repeats after 256 objects and covers only the requested bytes. The
        // distance between sorted neighbours also proves that whole slots are kept apart.
        for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], slot);
        for (unsigned char* object : objects) pool.deallocate(object, size);
    }
}

// A 40-byte request uses a 48-byte slot and a 100-byte one uses 128, so the freed slot must not
// serve the second request but must serve the one for 48 bytes.
TEST(SmallObjectPoolTest, FreedSlotIsReusedOnlyWithinItsClass) {
    SmallObjectPool pool;
    void* first = pool.allocate(40);
    pool.deallocate(first, 40);
    void* otherClass = pool.allocate(100);
    EXPECT_NE(otherClass, first);
    // 33..48 bytes share a class.
    EXPECT_EQ(pool.allocate(48), first);
    pool.deallocate(otherClass, 100);
}

TEST(SmallObjectPoolTest, LargeRequestsBypassThePool) {
    SmallObjectPool pool;
    void* large = pool.allocate(SmallObjectPool::kMaxSize + 1);
    ASSERT_NE(large, nullptr);
    // Reserved bytes stay 0 because a request one byte over the limit takes nothing from the
    // pool's blocks. The largest pooled size then reserves exactly one block.
    EXPECT_EQ(pool.reservedBytes(), 0u);
    std::memset(large, 0xab, SmallObjectPool::kMaxSize + 1);
    pool.deallocate(large, SmallObjectPool::kMaxSize + 1);

    void* small = pool.allocate(SmallObjectPool::kMaxSize);
    EXPECT_EQ(pool.reservedBytes(), SmallObjectPool::kBlockSize);
    pool.deallocate(small, SmallObjectPool::kMaxSize);
}

TEST(SmallObjectPoolTest, ThreadsAllocatingAndFreeingTogetherNeverShareASlot) {
    SmallObjectPool pool;
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    // Sized before the threads start, so each thread appends only to its own element and the outer
    // vector never moves; no lock is needed.
    std::vector<std::vector<uintptr_t>> held(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &held, t] {
            std::vector<void*> mine;
            for (int i = 0; i < kRounds; ++i) {
                void* object = pool.allocate(64);
                std::memset(object, t, 64);
                mine.push_back(object);
                // Give back every other one, so freed slots circulate.
                if (i % 2 == 1) {
                    // The newest object sits at the end, so this frees the one from the round
                    // before. Objects from odd rounds remain, which leaves 1000 per thread and
                    // 4000 in total.
                    pool.deallocate(mine[mine.size() - 2], 64);
                    mine.erase(mine.end() - 2);
                }
            }
            for (void* object : mine) held[static_cast<size_t>(t)].push_back(address(object));
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<uintptr_t> distinct;
    size_t total = 0;
    for (const auto& addresses : held) {
        total += addresses.size();
        distinct.insert(addresses.begin(), addresses.end());
    }
    // An address held by two threads would collapse in the set and make it smaller than the total.
    EXPECT_EQ(distinct.size(), total);
    for (int t = 0; t < kThreads; ++t) {
        for (uintptr_t a : held[static_cast<size_t>(t)]) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(a);
            EXPECT_EQ(bytes[0], t);
            EXPECT_EQ(bytes[63], t);
            // The main thread frees slots that the workers allocated, so memory also returns from
            // a thread other than the one that took it.
            pool.deallocate(reinterpret_cast<void*>(a), 64);
        }
    }
}

}  // namespace
}  // namespace engine_core_test
