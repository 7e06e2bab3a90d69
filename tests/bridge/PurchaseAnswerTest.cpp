/*
 * Checks that a purchase reported by the Android side ends in exactly one place: the callback of
 * the shop that asked for it, or the bridge's list of pending purchases. Each test sends a
 * request, lets the answer arrive from another thread and steps frames to have it delivered. It
 * then looks at both places, because a purchase lost or handed out twice would show in one of
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "android/PeerAnswer.h"

namespace {

using android::PeerAnswer;
using engine::Value;
using engine::ValueMap;

class PurchaseAnswerTest : public BridgeTest {
protected:
    // Two frames are needed: the first dispatches the answer and the second runs the callback's
    // action.
    void answer(const std::string& text) {
        answerFromAndroidThread(text);
        frames(2);
    }

    // The value expected once purchaseAnswer() with the same receipt has been parsed. Both build
    // the signature as "sig-" plus the receipt, so they must be changed together.
    static Value purchase(const std::string& receipt) {
        return Value(ValueMap{{"transactionReceipt", Value(receipt)},
                              {"signature", Value("sig-" + receipt)}});
    }
    static std::string purchaseAnswer(const std::string& receipt) {
        return PeerAnswer::purchase(receipt, "sig-" + receipt);
    }
};

TEST_F(PurchaseAnswerTest, APurchaseForTheRunningShopGoesToItsCallbackOnly) {
    bridge()->BuyProduct(record(), screen, "xu20k");
    answer(purchaseAnswer("GPA.1"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].value, purchase("GPA.1"));
    EXPECT_FALSE(bridge()->hasPendingPurchases());
    EXPECT_TRUE(bridge()->takePendingPurchases().empty());
}

TEST_F(PurchaseAnswerTest, APurchaseForAClosedShopIsKeptUntilTheShopTakesIt) {
    bridge()->BuyProduct(record(), screen, "xu20k");
    // The extra reference keeps the node alive once its parent lets go, so the same screen can be
    // added again below.
    screen->retain();
    screen->removeFromParentAndCleanup(true);
    answer(purchaseAnswer("GPA.1"));
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(bridge()->hasPendingPurchases());

    EXPECT_EQ(bridge()->takePendingPurchases(), std::vector<Value>{purchase("GPA.1")});
    EXPECT_TRUE(bridge()->takePendingPurchases().empty());

    // The old screen coming back must not get the purchase a second time.
    scene->addChild(screen);
    // The scene holds the screen again by now, so the extra reference can go.
    screen->release();
    frames(2);
    EXPECT_TRUE(received.empty());
}

TEST_F(PurchaseAnswerTest, PurchasesNobodyWaitsForAreKeptInOrder) {
    std::vector<Received> products;
    // Another kind of request is waiting on a live screen, yet the purchase must not be given to
    // its callback.
    bridge()->LoadProductInfo(recordInto(products), screen);
    answer(purchaseAnswer("GPA.1"));
    bridge()->TakePhotoByCamera(record(), screen);
    answer(purchaseAnswer("GPA.2"));
    EXPECT_TRUE(products.empty());
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(bridge()->takePendingPurchases(),
              (std::vector<Value>{purchase("GPA.1"), purchase("GPA.2")}));
}

TEST_F(PurchaseAnswerTest, APurchaseTheShopTookBeforeTheCallbackRanReachesOnlyTheShop) {
    bridge()->BuyProduct(record(), screen, "xu20k");
    answerFromAndroidThread(purchaseAnswer("GPA.1"));
    frame();  // dispatched; the callback's action runs in the next frame
    // Taking the purchase between the two frames has to call off the action already queued, or the
    // shop would get it twice.
    EXPECT_EQ(bridge()->takePendingPurchases(), std::vector<Value>{purchase("GPA.1")});
    frames(2);
    EXPECT_TRUE(received.empty());
}

// The first answer uses up the request, so the second finds nobody waiting and is kept. Dropping
// it as a duplicate because its content is equal would lose a purchase.
TEST_F(PurchaseAnswerTest, TwoEqualPurchasesAreTwoPurchases) {
    bridge()->BuyProduct(record(), screen, "xu20k");
    answer(purchaseAnswer("GPA.1"));
    answer(purchaseAnswer("GPA.1"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(bridge()->takePendingPurchases(), std::vector<Value>{purchase("GPA.1")});
}

}  // namespace
