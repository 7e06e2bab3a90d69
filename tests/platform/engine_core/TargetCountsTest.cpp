#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <vector>

#include "engine/base/TargetCounts.h"

namespace engine_core_test {
namespace {

using engine::TargetCounts;

// Targets as the engine has them: objects of one size one after another, whose addresses share
// their low bits, so that many of them meet in the table and wrap round its end.
std::vector<const void*> targets(std::vector<long double>& storage) {
    std::vector<const void*> all;
    for (const long double& object : storage) all.push_back(&object);
    return all;
}

TEST(TargetCountsTest, AgreesWithAPlainCountOverLongRunsOfAddsAndDrops) {
    std::vector<long double> storage(300);
    const std::vector<const void*> all = targets(storage);
    std::mt19937 random(7);
    for (std::size_t live : {3u, 40u, 300u}) {
        TargetCounts counts;
        std::map<const void*, std::size_t> expected;
        std::uniform_int_distribution<std::size_t> pick(0, live - 1);
        for (int step = 0; step < 20000; ++step) {
            const void* target = all[pick(random)];
            // Adds a little more often than drops, so the table fills, grows and empties again.
            if (random() % 100 < (step < 10000 ? 55u : 40u)) {
                counts.add(target);
                ++expected[target];
            } else {
                counts.drop(target);
                auto found = expected.find(target);
                if (found != expected.end() && --found->second == 0) expected.erase(found);
            }
            if (step % 97 == 0) {
                for (const void* any : all) {
                    ASSERT_EQ(counts.has(any), expected.count(any) > 0) << "step " << step;
                }
            }
        }
        for (const void* any : all) EXPECT_EQ(counts.has(any), expected.count(any) > 0);
    }
}

TEST(TargetCountsTest, ATargetIsCountedUntilItsLastEntryGoes) {
    std::vector<long double> storage(3);
    const std::vector<const void*> all = targets(storage);
    TargetCounts counts;
    EXPECT_FALSE(counts.has(all[0]));
    counts.drop(all[0]);  // dropping what was never added changes nothing
    counts.add(all[0]);
    counts.add(all[0]);
    counts.add(all[1]);
    counts.drop(all[0]);
    EXPECT_TRUE(counts.has(all[0]));
    counts.drop(all[0]);
    EXPECT_FALSE(counts.has(all[0]));
    EXPECT_TRUE(counts.has(all[1]));
    EXPECT_FALSE(counts.has(all[2]));
    counts.add(nullptr);
    EXPECT_FALSE(counts.has(nullptr));
}

}  // namespace
}  // namespace engine_core_test
