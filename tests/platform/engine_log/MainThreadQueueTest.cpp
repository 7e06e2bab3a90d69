/*
 * Checks the order in which the shared queue runs its work, and that other threads can post to it.
 * Both tests clear it first, as it outlives them.
 */
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    auto& q = engine::MainThreadQueue::instance();
    q.clear();
    std::vector<int> order;
    q.post([&] {
        order.push_back(1);
        // Posted during a drain, so it must wait for the next one and run after 2.
        q.post([&] { order.push_back(3); });
    });
    q.post([&] { order.push_back(2); });
    q.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    q.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, AcceptsWorkFromOtherThreads) {
    auto& q = engine::MainThreadQueue::instance();
    q.clear();
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) q.post([&] { ++ran; });
        });
    }
    // All 400 posts must be in before the single drain.
    for (auto& t : threads) t.join();
    q.drain();
    EXPECT_EQ(ran.load(), 400);
}
