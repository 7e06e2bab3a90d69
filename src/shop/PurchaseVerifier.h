#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "net/ServerModel.h"
#include "shop/PendingReceipts.h"

class BuyCardInfo;

// Has the service check every store purchase and credits what it confirms, whether or not the
// shop is still open. A purchase is written to disk, with the account that bought it, before its
// check goes out, and leaves the disk only when the service has answered about the receipt
// itself (credited, or refused as not the store's or already used); any other answer keeps it.
// A receipt is sent only in its buyer's session; one check is on its way at a time. What a
// failed exchange, another account's session or a restart left is sent again by resume(), which
// the shop runs when it opens and the lobby when it is entered.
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
        int32_t buyer = 0;  // who tapped it: the store may answer after a log-out
    };

    PurchaseVerifier();
    void sendFirst();
    void answered(const PendingReceipts::Receipt& sent, ServerModel::ReceiptAnswer answer,
                  const std::string& message, BuyCardInfo* result);
    static int32_t currentUser();

    PendingReceipts receipts_;
    std::map<std::string, Product> expected_;  // by product id
    bool checking_ = false;
    // Replies hold this weakly, so a reply after resetForTesting() reaches nothing.
    std::shared_ptr<PurchaseVerifier*> self_;
};
