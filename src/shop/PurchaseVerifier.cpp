/*
 * Queues store purchases and has the service check them one after another. addPurchase joins a
 * receipt with the price and buyer noted by expect, stores it in receipts_ and calls sendFirst,
 * which sends the current user's oldest entry. answered removes a decided receipt, credits it if
 * its buyer is still logged in, and calls sendFirst again, so the queue drains itself. checking_
 * is the gate that keeps this to one request, and each way a request can end has to clear it.
 */
#include "shop/PurchaseVerifier.h"

#include <rapidjson/document.h>

#include "bridge/NativeHelper.h"
#include "framework/popups/MessageBox.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/records/BuyCardInfo.h"
#include "shop/TopUpCredit.h"
#include "util/JsonReader.h"

namespace {

std::unique_ptr<PurchaseVerifier> instance;

// A value that is not a map, or lacks the key, gives empty text, which addPurchase treats as no
// purchase when it is the receipt.
std::string textIn(const engine::Value& map, const char* key) {
    if (map.getType() != engine::Value::Type::MAP) return {};
    const engine::ValueMap& values = map.asValueMap();
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second.asString();
}

// The store's receipt is a JSON text naming its product.
std::string productOf(const std::string& receipt) {
    rapidjson::Document document;
    if (!JsonReader::parse(document, receipt) || !document.IsObject()) return {};
    auto it = document.FindMember("productId");
    return it != document.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

}  // namespace

PurchaseVerifier* PurchaseVerifier::getInstance() {
    if (!instance) {
        instance.reset(new PurchaseVerifier());
    }
    return instance.get();
}

void PurchaseVerifier::resetForTesting() {
    instance.reset();
}

PurchaseVerifier::PurchaseVerifier() : self_(std::make_shared<PurchaseVerifier*>(this)) {
    receipts_.load();
}

void PurchaseVerifier::expect(const std::string& productId, const std::string& priceText,
                              long price) {
    // A later tap on the same product replaces the earlier entry, buyer included.
    expected_[productId] = Product{priceText, price, currentUser()};
}

void PurchaseVerifier::addPurchase(const engine::Value& purchase) {
    PendingReceipts::Receipt entry;
    entry.receipt = textIn(purchase, "transactionReceipt");
    entry.signature = textIn(purchase, "signature");
    // The current user is only the fallback. If user 7 taps a product, logs out, and the store
    // answers while user 9 is logged in, the buyer noted by expect makes the owner 7.
    entry.owner = currentUser();
    if (entry.receipt.empty()) return;
    // The same receipt can be handed over more than once; a second copy would be sent for checking
    // again after the first was settled.
    for (const PendingReceipts::Receipt& kept : receipts_.all()) {
        if (kept.receipt == entry.receipt) return;
    }
    // Products noted by expect live in memory only, so after a restart the entry goes on with an
    // empty price text and price 0.
    auto product = expected_.find(productOf(entry.receipt));
    if (product != expected_.end()) {
        entry.priceText = product->second.priceText;
        entry.price = product->second.price;
        if (product->second.buyer != 0) entry.owner = product->second.buyer;
    }
    // Storing comes before sending: sendFirst picks from this list, and a crash during the check
    // then still finds the receipt on disk.
    receipts_.add(entry);
    sendFirst();
}

void PurchaseVerifier::resume() {
    for (const engine::Value& purchase : NativeHelper::getInstance()->takePendingPurchases()) {
        addPurchase(purchase);
    }
    // Needed even when the bridge held nothing, for receipts loaded from the file; it does nothing
    // if a check is already under way.
    sendFirst();
}

int32_t PurchaseVerifier::currentUser() {
    const UserInfo* user = UserModel::Instance()->getUserInfo();
    // User data without a session token counts as nobody, so no receipt is sent before the login
    // is complete.
    return user && !user->sessionToken.empty() ? user->userId : 0;
}

void PurchaseVerifier::sendFirst() {
    if (checking_) return;
    // Another account's receipts wait on disk for their buyer's session.
    const PendingReceipts::Receipt* mine = receipts_.firstOf(currentUser());
    if (!mine) return;
    checking_ = true;
    // A copy, because the pointer leads into a vector that addPurchase may grow while the reply is
    // awaited.
    const PendingReceipts::Receipt first = *mine;
    std::weak_ptr<PurchaseVerifier*> weak = self_;
    ServerModel::getInstance()->VerifyReceipt(
        [weak, first](ServerModel::ReceiptAnswer answer, std::string message,
                      BuyCardInfo* result) {
            if (auto self = weak.lock()) (*self)->answered(first, answer, message, result);
        },
        first.receipt, first.priceText, first.signature,
        [weak] {
            // Kept on disk; the next resume() sends it again.
            if (auto self = weak.lock()) (*self)->checking_ = false;
        });
}

void PurchaseVerifier::answered(const PendingReceipts::Receipt& sent,
                                ServerModel::ReceiptAnswer answer, const std::string& message,
                                BuyCardInfo* result) {
    // Cleared before anything else, since sendFirst returns at once while it is set.
    checking_ = false;
    // An answer that comes after its buyer logged out is the service's record only: the
    // account on screen now is another one.
    const bool buyerOnScreen = currentUser() == sent.owner;
    if (answer == ServerModel::ReceiptAnswer::NotDecided) {
        // Kept for the next resume(): sending it again now would only meet the same refusal.
        if (buyerOnScreen) MessageBox::notice(MessageBox::kTitleError, message);
        return;
    }
    // Removal has to precede sendFirst, which would otherwise pick the same receipt again.
    receipts_.remove(sent.receipt);
    if (!buyerOnScreen) {
        sendFirst();
        return;
    }
    // A credited answer without a record falls to the error branch, as there are no amounts to
    // show or apply.
    if (answer == ServerModel::ReceiptAnswer::Credited && result) {
        MessageBox::notice(MessageBox::kTitleNotice, successText(*result));
        TopUpCredit::apply(*result);
        const UserInfo* user = UserModel::Instance()->getUserInfo();
        NativeHelper* bridge = NativeHelper::getInstance();
        bridge->TrackingGoogleAnalyticCustom("TOPUP", "topupIAP",
                                             "userID: " + std::to_string(user ? user->userId : 0) +
                                                 " price: " + std::to_string(sent.price),
                                             result->coin);
        bridge->AFTrackingEvent("topupIAP", std::to_string(result->coin));
    } else {
        MessageBox::notice(MessageBox::kTitleError, message);
    }
    // With three receipts kept, each decided answer sends the next, until firstOf finds none for
    // this user.
    sendFirst();
}

std::string PurchaseVerifier::successText(const BuyCardInfo& result) {
    std::string text = " Bạn đã nạp thành công " + std::to_string(result.coin) + " Xu.";
    // For firstBonus 50 and firstBonusCoin 5000 the line ends in "(50 %): 5000", and the balance
    // follows it.
    if (result.firstBonusCoin > 0) {
        text += "\n Khuyến mãi nạp thẻ lần đầu (" + std::to_string(result.firstBonus) +
                " %): " + std::to_string(result.firstBonusCoin);
        text += "\n Số xu hiện tại: " + std::to_string(result.userCoin);
    }
    return text;
}
