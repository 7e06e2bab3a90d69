#include "sfs/tcp/RequestBudget.h"

#include <gtest/gtest.h>

namespace {

using sfs::RequestBudget;
using std::chrono::milliseconds;

int SpendAll(RequestBudget& budget, RequestBudget::Clock::time_point at) {
    int spent = 0;
    while (spent < 1000 && budget.Spend(at)) ++spent;
    return spent;
}

TEST(RequestBudget, ABurstThenTheRateAndNeverMoreThanTheBurst) {
    const RequestBudget::Clock::time_point start{};
    RequestBudget budget(10, 3, start);
    EXPECT_EQ(SpendAll(budget, start), 3);
    EXPECT_EQ(SpendAll(budget, start + milliseconds(50)), 0);   // half a request's worth
    EXPECT_EQ(SpendAll(budget, start + milliseconds(100)), 1);  // it adds up
    EXPECT_EQ(SpendAll(budget, start + milliseconds(350)), 2);
    EXPECT_EQ(SpendAll(budget, start + milliseconds(60000)), 3);  // a long pause refills no more
    // A clock read that goes back costs nothing and gives nothing.
    EXPECT_EQ(SpendAll(budget, start), 0);
}

TEST(RequestBudget, NoRateIsNoLimit) {
    const RequestBudget::Clock::time_point start{};
    RequestBudget budget(0, 1, start);
    EXPECT_EQ(SpendAll(budget, start), 1000);
}

}  // namespace
