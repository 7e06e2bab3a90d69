/*
 * Sends store purchases for one new account from many threads at once and checks that the bonus,
 * the credits and the refusals add up exactly. The fixture creates the account and confirms its
 * starting coins; atOnce then releases all clients together and returns their replies by index.
 * Each test compares the replies first and the final balance after them, so a credit that no reply
 * admits to would still be found.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "../service/TestService.h"
#include "android/SigningKey.h"

namespace {

const char* const kUser = "muahang001";
const char* const kProduct = "vn.tolvane.xu.22k";  // 20,000 coins, no bonus of its own
const int64_t kProductCoins = 20000;
const int64_t kStartCoins = 50000;  // the seed's coins for a new account
const int64_t kFirstBonusPercent = 100;

// A new account (no top-up yet) and its session, and purchases sent by many clients at once.
class PurchaseHoldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.started().ok) << service.started().error;
        // Each test has its own simulator and account, so the first top-up bonus is still unused
        // whichever test runs first.
        token = service.createAccount(kUser, "matkhau1234");
        ASSERT_FALSE(token.empty());
        const auto info =
            service.get("user/getbaseinfo", {{"username", kUser}, {"sessiontoken", token}});
        // The expected balances below start from this amount; a changed seed fails here, before it
        // can confuse the sums.
        ASSERT_EQ(intOf(info.json, "coin"), kStartCoins);
    }

    TestService::Reply buy(const std::string& receipt, const std::string& signature) const {
        return service.get("inapppurchase/verifyiapandroid", {{"username", kUser},
                                                              {"sessiontoken", token},
                                                              {"receiptdata", receipt},
                                                              {"price", "22000"},
                                                              {"signature", signature}});
    }

    // Runs `send(i)` on `count` threads released together; gives each reply.
    template <typename Send>
    std::vector<TestService::Reply> atOnce(int count, Send send) const {
        // The list has its full size before a thread starts and never grows, so each thread can
        // write its own element without a lock.
        std::vector<TestService::Reply> replies(count);
        std::atomic<bool> go{false};
        std::vector<std::thread> clients;
        for (int i = 0; i < count; ++i) {
            // The index is captured by value because the loop goes on changing it; the rest is
            // captured by reference and stays alive until the joins below.
            clients.emplace_back([&, i] {
                while (!go) std::this_thread::yield();
                replies[i] = send(i);
            });
        }
        // The threads wait for this flag, so starting them one by one does not spread the calls
        // out and they overlap as far as possible.
        go = true;
        for (auto& c : clients) c.join();
        return replies;
    }

    int64_t coins() const {
        return intOf(
            service.get("user/getbaseinfo", {{"username", kUser}, {"sessiontoken", token}}).json,
            "coin");
    }

    TestService service;
    std::string token;
};

TEST_F(PurchaseHoldsTest, SimultaneousTopUpsPayTheFirstTopUpBonusOnce) {
    constexpr int kClients = 14;
    const auto replies = atOnce(kClients, [&](int i) {
        // The tokens race-0 to race-13 make 14 separate purchases, each properly signed, so every
        // one must be accepted and only the bonus is contested.
        const std::string receipt = TestService::receipt(kProduct, "race-" + std::to_string(i));
        return buy(receipt, TestService::signature(receipt));
    });
    int bonuses = 0;
    for (const auto& r : replies) {
        ASSERT_EQ(intOf(r.json, "status"), 1) << r.body;
        if (intOf(r.json, "firstBonusCoin") > 0) {
            ++bonuses;
            EXPECT_EQ(intOf(r.json, "firstBonus"), kFirstBonusPercent);
            // 20,000 * 100 / 100 gives 20,000, so the bonus doubles the first purchase.
            EXPECT_EQ(intOf(r.json, "firstBonusCoin"), kProductCoins * kFirstBonusPercent / 100);
        }
    }
    EXPECT_EQ(bonuses, 1);
    // 50,000 to start, 14 * 20,000 for the purchases and 20,000 for the single bonus make 350,000.
    EXPECT_EQ(coins(), kStartCoins + kClients * kProductCoins + kProductCoins);
    const auto history =
        service.get("system/topuphistory", {{"username", kUser}, {"sessiontoken", token}});
    // This has to hold before Size() is called, which rapidjson allows on arrays only.
    ASSERT_TRUE(history.json["cards"].IsArray());
    EXPECT_EQ(history.json["cards"].Size(), static_cast<rapidjson::SizeType>(kClients));
}

// Receipts that the device's key did not sign, sent by many clients at once, mint nothing; one
// signed receipt sent by many at once is credited once.
TEST_F(PurchaseHoldsTest, OnlyASignedReceiptIsCreditedAndOnlyOnce) {
    const std::string good = TestService::receipt(kProduct, "only-once");
    const std::string goodSignature = TestService::signature(good);
    // The same purchase token as the good receipt but another product, sent with the good
    // receipt's signature, so the signature must cover the product and not just the token.
    const std::string bigger = TestService::receipt("vn.tolvane.xu.549k", "only-once");
    // A key object apart from instance(), whose public key the simulator was given. Its signatures
    // are well formed, so the refusal must come from checking against the right key.
    android::SigningKey otherDevice;
    const std::string otherKeyReceipt = TestService::receipt(kProduct, "other-key");
    struct Forgery {
        const char* what;
        std::string receipt;
        std::string signature;
    };
    // The forgeries made from the ordinary product have tokens of their own, so a refusal cannot
    // be put down to the good receipt having used the token already.
    const std::vector<Forgery> forgeries = {
        {"no signature", TestService::receipt(kProduct, "f1"), ""},
        {"any text", TestService::receipt(kProduct, "f2"), "desktop-signature"},
        {"a signature of another receipt", TestService::receipt(kProduct, "f3"), goodSignature},
        {"a signed receipt changed to a dearer product", bigger, goodSignature},
        {"signed by another key", otherKeyReceipt, otherDevice.sign(otherKeyReceipt)},
        {"a signature cut short", TestService::receipt(kProduct, "f4"),
         TestService::signature(TestService::receipt(kProduct, "f4")).substr(4)},
    };
    constexpr int kRounds = 4;
    // Six forgeries in four rounds give the indexes 0 to 23; the eight copies of the good receipt
    // follow as 24 to 31, making 32 clients in all.
    const int forgedCount = static_cast<int>(forgeries.size()) * kRounds;
    constexpr int kReplays = 8;
    const auto replies = atOnce(forgedCount + kReplays, [&](int i) {
        if (i >= forgedCount) return buy(good, goodSignature);
        // The remainder walks through the list again in each round: index 8 is 8 % 6 = 2, the
        // third forgery.
        const Forgery& f = forgeries[i % forgeries.size()];
        return buy(f.receipt, f.signature);
    });
    int credited = 0;
    for (int i = 0; i < forgedCount + kReplays; ++i) {
        const auto& r = replies[i];
        if (i < forgedCount) {
            SCOPED_TRACE(forgeries[i % forgeries.size()].what);
            EXPECT_EQ(intOf(r.json, "status"), 0) << r.body;
            EXPECT_EQ(textOf(r.json, "msg"), "Giao dịch không hợp lệ hoặc đã được xử lý");
        } else if (intOf(r.json, "status") == 1) {
            // Which of the copies wins depends on timing, so only the number of successes is
            // checked.
            ++credited;
        }
    }
    EXPECT_EQ(credited, 1);
    // The one purchase, with the first top-up's bonus.
    EXPECT_EQ(coins(), kStartCoins + 2 * kProductCoins);
    // Sent alone after the others have finished, so the refusal must rest on a lasting record of
    // the purchase and not only on calls that overlap.
    EXPECT_EQ(intOf(buy(good, goodSignature).json, "status"), 0) << "a later replay";
}

}  // namespace
