#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "shop/PendingReceipts.h"

class BuyCardInfo;

// Has the service check every store purchase and credits what it confirms, whether or not the
// shop is still open. A purchase is written to disk before its check goes out and leaves the
// disk only when the service has answered it (credited or refused); one check is on its way at a
// time. What a failed exchange or a restart left is sent again by resume(), which the shop runs
// when it opens and the lobby when it is entered.
class PurchaseVerifier {
public:
    static PurchaseVerifier* getInstance();
    // Forgets the instance (and its checks on their way), as a restart would; the disk stays.
    static void resetForTesting();

    // The product whose purchase was just asked of the store: its price goes with the check.
    void expect(const std::string& productId, const std::string& priceText, long price);
    // A purchase as the Android side answered it (a map with "transactionReceipt" and
    // "signature"); one without a receipt is ignored.
    void addPurchase(const engine::Value& purchase);
    // Takes the purchases the bridge still holds, then sends the first kept one.
    void resume();

    const PendingReceipts& pending() const { return receipts_; }
    bool checking() const { return checking_; }

    static std::string successText(const BuyCardInfo& result);

private:
    struct Product {
        std::string priceText;
        long price = 0;
    };

    PurchaseVerifier();
    void sendFirst();
    void answered(const std::string& receipt, long price, bool ok, const std::string& message,
                  BuyCardInfo* result);

    PendingReceipts receipts_;
    std::map<std::string, Product> expected_;  // by product id
    bool checking_ = false;
    // Replies hold this weakly, so a reply after resetForTesting() reaches nothing.
    std::shared_ptr<PurchaseVerifier*> self_;
};
