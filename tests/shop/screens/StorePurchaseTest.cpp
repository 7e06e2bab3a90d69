/*
 * Follows a store purchase from the tap on a shop row to the credited coins, with the device's
 * store played by HostPeer and the service by a simulator. The store's answer is a signed receipt;
 * PurchaseVerifier keeps it on disk, sends it to the service and drops it once the service has
 * answered about the receipt itself. Most tests break that path at one point, through a lost
 * reply, another account, a replaced session or a closed shop. They then check that the receipt is
 * still kept and that its buyer is credited later. A restart is played by resetting the singletons
 * while the file stays.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "android/HostPeer.h"
#include "android/SigningKey.h"
#include "android/PeerAnswer.h"
#include "android/PeerMessage.h"
#include "bridge/NativeHelper.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/records/BuyCardInfo.h"
#include "shop/PendingReceipts.h"
#include "shop/PurchaseVerifier.h"
#include "util/GUtils.h"

namespace lobby_test {
namespace {

using android::HostPeer;
using android::PeerAnswer;

constexpr std::int32_t kOtherUserId = 100002;
constexpr const char* kProduct = "vn.tolvane.xu.109k";  // 100.000 coins and 10 %, 109.000 paid

// The same product and order give the same text, so a test can rebuild a receipt that was sent
// before. The order number goes into both the order id and the purchase token.
std::string receiptFor(const std::string& product, int order) {
    return R"({"orderId":"GPA.)" + std::to_string(order) + R"(","productId":")" + product +
           R"(","purchaseToken":"token-)" + std::to_string(order) + R"("})";
}

// The device's signature, which the service checks as a store's server would.
std::string sign(const std::string& receipt) {
    return android::SigningKey::instance().sign(receipt);
}

class StorePurchaseTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        HostPeer& peer = HostPeer::instance();
        // HostPeer is one instance for the whole process, so it is reset before and after each
        // test to keep answers and recorded messages from reaching the next one.
        peer.reset();
        // The store lists its products in another order than the service.
        peer.answer("LoadProductInfo", PeerAnswer::products({
                                           {"500.000 Xu", "", "549.000 ₫", "vn.tolvane.xu.549k"},
                                           {"100.000 Xu", "", "109.000 ₫", kProduct},
                                           {"20.000 Xu", "", "22.000 ₫", "vn.tolvane.xu.22k"},
                                       }));
        peer.on("BuyProduct", [](const android::PeerMessage& request) {
            // The count is static and runs on through the tests of one process, so purchases
            // answered here do not share an order number. Code that rebuilds a receipt by its
            // number depends on how many purchases came before it.
            static int orders = 0;
            const std::string receipt =
                receiptFor(request.textParam("productName").value_or(""), ++orders);
            return std::vector<std::string>{PeerAnswer::purchase(receipt, sign(receipt))};
        });
    }
    void TearDown() override {
        HostPeer::instance().reset();
        ShopTest::TearDown();
    }

    void openStoreTab() {
        openShop();
        ASSERT_TRUE(tapIn(shop(), "ButtonViettel"));  // the fourth tab is the store's
        // The rows arrive after the tap, once the products have been loaded, so the helper waits
        // for three of them before a test picks one by index.
        ASSERT_TRUE(waitUntil([] { return rows() && rows()->getItems().size() == 3; }));
        ASSERT_TRUE(settle());
    }
    // The row of `product` in the service's order: 22k, 109k, 549k.
    static int rowOf(const std::string& product) {
        // Anything other than the first two products counts as the 549k one, so a new product
        // needs its own case here.
        return product == "vn.tolvane.xu.22k" ? 0 : product == kProduct ? 1 : 2;
    }
    // Returns as soon as the request has reached the store, not when the receipt has been checked.
    // Each test then waits for the outcome it expects. The wait looks for any BuyProduct message
    // since the last reset, so a second purchase in the same test would not be waited for.
    void buy(const std::string& product) {
        ASSERT_TRUE(engine::testing::tapWidget(row(rowOf(product))));
        ASSERT_TRUE(
            waitUntil([] { return !HostPeer::instance().messagesNamed("BuyProduct").empty(); }));
    }
    // A new object reads the file on each call, so the result shows what was really written and
    // not what PurchaseVerifier holds in memory.
    static std::vector<PendingReceipts::Receipt> onDisk() {
        PendingReceipts file;
        file.load();
        return file.all();
    }
    long coinsOf(std::int32_t userId) {
        auto user = service().userById(userId);
        return user ? static_cast<long>(user->coin) : -1;
    }
    // Another account logs in on the same device.
    void logInAs(const std::string& name, const std::string& password) {
        bool loggedIn = false;
        ServerModel::getInstance()->Login(
            [&loggedIn](bool ok, std::string, int) { loggedIn = ok; }, name, password);
        ASSERT_TRUE(stepUntil([&] { return loggedIn; }));
    }
    static std::string lastAnalyticsLabel() {
        auto sent = HostPeer::instance().messagesNamed("TrackingGoogleAnalyticCustom");
        return sent.empty() ? "" : sent.back().params;
    }
};

TEST_F(StorePurchaseTest, StoreRowsShowTheStorePriceOfTheServicesProducts) {
    openStoreTab();
    EXPECT_EQ("109.000 ₫", rowText(rowOf(kProduct), "TypeCardPanel/Value"));
    // The row shows the plain 100.000 coins; the 10 % on top appears only in the credited amount.
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(100000) + " Xu", rowText(1, "CoinRecieve"));
    EXPECT_FALSE(engine::testing::findNode(row(1), "MoneyImage")->isVisible());
}

TEST_F(StorePurchaseTest, AProductTheStoreDoesNotListGetsNoRow) {
    // Replaces the three-product answer from SetUp, and has to do so before the store tab is
    // opened.
    HostPeer::instance().answer("LoadProductInfo",
                                PeerAnswer::products({{"100.000 Xu", "", "109.000 ₫", kProduct}}));
    openShop();
    ASSERT_TRUE(tapIn(shop(), "ButtonViettel"));
    ASSERT_TRUE(waitUntil([] { return rows() && rows()->getItems().size() == 1; }));
    // The product is alone at position 0 of the list but keeps tag 1, its place in the service's
    // order 22k, 109k, 549k.
    EXPECT_EQ(1, row(0)->getTag()) << "the row keeps its index in the service's list";
}

TEST_F(StorePurchaseTest, APaidPurchaseSurvivesALostCheckAndARestartAndIsCreditedOnce) {
    const long before = serviceCoin();
    openStoreTab();
    sim::RawReply lost;
    lost.httpStatus = 503;
    lost.body = "";
    // The 503 takes the place of the answer to the next check only; the check after the restart
    // gets a real one.
    ASSERT_TRUE(service().injectRawReply("VerifyReceipt", lost));
    buy(kProduct);
    // Both conditions are needed. checking() is also false before the store has answered, so on
    // its own it could end the wait before the receipt exists.
    ASSERT_TRUE(waitUntil([] {
        return !PurchaseVerifier::getInstance()->checking() &&
               !PurchaseVerifier::getInstance()->pending().empty();
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(before, serviceCoin());
    ASSERT_EQ(1u, onDisk().size()) << "kept until the service answers";
    EXPECT_EQ("109.000 ₫", onDisk()[0].priceText);

    // The next start: everything in memory is gone, the file stays.
    engine::testing::pressBack();
    letAnimationsRun();
    // Both singletons go, so neither the verifier's list nor a purchase held by NativeHelper can
    // supply the receipt. Only the file is left.
    PurchaseVerifier::resetForTesting();
    NativeHelper::resetForTesting();
    // The test does not call resume() here: entering the lobby has to send the kept receipt by
    // itself.
    enterLobbyAndSettle();
    // 100.000 and its 10 %, doubled by the first top-up's 100 %.
    EXPECT_EQ(before + 220000, serviceCoin());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    BuyCardInfo credited110k;
    // The box splits the 220.000 in two: 110.000 for the product with its 10 %, and the same again
    // as the first top-up bonus of 100 %. The new balance is read from the service after
    // crediting.
    credited110k.coin = 110000;
    credited110k.firstBonus = 100;
    credited110k.firstBonusCoin = 110000;
    credited110k.userCoin = static_cast<int32_t>(serviceCoin());
    EXPECT_EQ(PurchaseVerifier::successText(credited110k), boxMessage());
    EXPECT_TRUE(onDisk().empty());
    EXPECT_EQ(serviceCoin(), UserModel::Instance()->getUserInfo()->coin);
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(serviceCoin()), textAt(kMoneyText));
    // The tracked price is the 109.000 paid, not the 100.000 coins bought.
    EXPECT_NE(std::string::npos, lastAnalyticsLabel().find("price: 109000"))
        << "the product's price: " << lastAnalyticsLabel();
    tapBoxYes();

    // Opening the shop again sends nothing more; the same receipt again is not paid twice.
    const long credited = serviceCoin();
    openShop();
    EXPECT_EQ(credited, serviceCoin());
    // Hands the receipt straight to the verifier, as no tap in the shop could make the store
    // repeat an old order. The service refuses it, which leaves the balance alone and still clears
    // the file.
    PurchaseVerifier::getInstance()->addPurchase(engine::Value(
        engine::ValueMap{{"transactionReceipt", engine::Value(receiptFor(kProduct, 1))},
                         {"signature", engine::Value(sign(receiptFor(kProduct, 1)))}}));
    // The check puts up no blocker: wait for its answer itself.
    ASSERT_TRUE(waitUntil([] { return !PurchaseVerifier::getInstance()->checking(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(credited, serviceCoin());
    EXPECT_TRUE(onDisk().empty()) << "a refusal is an answer too";
}

TEST_F(StorePurchaseTest, AReceiptKeptOnTheDeviceIsCreditedToItsBuyerOnlyWhoeverLogsInBetween) {
    const long buyerBefore = serviceCoin();
    const long otherBefore = coinsOf(kOtherUserId);
    openStoreTab();
    sim::RawReply lost;
    lost.httpStatus = 503;
    ASSERT_TRUE(service().injectRawReply("VerifyReceipt", lost));
    buy(kProduct);
    ASSERT_TRUE(waitUntil([] {
        return !PurchaseVerifier::getInstance()->checking() &&
               !PurchaseVerifier::getInstance()->pending().empty();
    }));
    engine::testing::pressBack();
    letAnimationsRun();

    // The buyer logs out and another account logs in and reaches the lobby.
    logInAs("daigia888", "daigia8888");
    ASSERT_EQ(kOtherUserId, UserModel::Instance()->getUserInfo()->userId);
    // Asks for the kept receipts to be sent while the wrong account is logged in. settle() then
    // gives a wrongly sent check time to show up in the balances.
    PurchaseVerifier::getInstance()->resume();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(PurchaseVerifier::getInstance()->checking()) << "nothing is sent for the buyer";
    EXPECT_EQ(otherBefore, coinsOf(kOtherUserId));
    EXPECT_EQ(buyerBefore, serviceCoin());
    ASSERT_EQ(1u, onDisk().size()) << "kept for its buyer";
    EXPECT_EQ(kUserId, onDisk()[0].owner);

    // A restart in the other account's session changes nothing either.
    PurchaseVerifier::resetForTesting();
    PurchaseVerifier::getInstance()->resume();
    ASSERT_TRUE(settle());
    EXPECT_EQ(otherBefore, coinsOf(kOtherUserId));
    EXPECT_EQ(1u, onDisk().size());

    // The buyer's next session is credited.
    logIn();
    PurchaseVerifier::getInstance()->resume();
    // The buyer still gets the first top-up bonus, 110.000 doubled to 220.000, because the lost
    // check credited nothing.
    ASSERT_TRUE(waitUntil([this, buyerBefore] { return serviceCoin() == buyerBefore + 220000; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(onDisk().empty());
    EXPECT_EQ(otherBefore, coinsOf(kOtherUserId));
    EXPECT_EQ(serviceCoin(), UserModel::Instance()->getUserInfo()->coin);
}

TEST_F(StorePurchaseTest, AReceiptRefusedForAReplacedSessionIsKeptAndCreditedInTheNextOne) {
    const long before = serviceCoin();
    openStoreTab();
    // The same account logs in elsewhere: the session this device holds is replaced.
    const std::string ours = UserModel::Instance()->getUserInfo()->sessionToken;
    logIn();
    // logIn() gave the client the newer token. Putting the old one back makes this device the one
    // whose session was replaced.
    UserModel::Instance()->getUserInfo()->sessionToken = ours;
    buy(kProduct);
    // Unlike the lost reply, this refusal is shown to the player, so the box marks the end of the
    // check.
    ASSERT_TRUE(waitUntil([] { return boxUp(); }));
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_FALSE(PurchaseVerifier::getInstance()->checking());
    EXPECT_EQ(before, serviceCoin());
    ASSERT_EQ(1u, onDisk().size()) << "a refusal that is not about the receipt keeps it";
    tapBoxYes();
    engine::testing::pressBack();
    letAnimationsRun();

    // Brings a valid token again; with the old one the receipt would be refused once more.
    logIn();
    PurchaseVerifier::getInstance()->resume();
    ASSERT_TRUE(waitUntil([this, before] { return serviceCoin() == before + 220000; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(onDisk().empty());
}

TEST_F(StorePurchaseTest, AnAnswerAfterTheShopClosedIsCheckedWhenItOpensAgain) {
    openStoreTab();
    const long before = serviceCoin();
    // The store answers late, after the shop has gone.
    HostPeer::instance().on(
        "BuyProduct",
        [](const android::PeerMessage&) {
            return std::vector<std::string>{PeerAnswer::purchase(receiptFor(kProduct, 77), sign(receiptFor(kProduct, 77)))};
        },
        HostPeer::Delivery::onPeerThread(1.0));
    buy(kProduct);
    engine::testing::pressBack();
    letAnimationsRun();
    HostPeer::instance().advance(1.0);
    // With no shop open, the purchase waits in NativeHelper and has not been credited. Opening the
    // shop below is what passes it on for checking.
    ASSERT_TRUE(waitUntil([] { return NativeHelper::getInstance()->hasPendingPurchases(); }));
    EXPECT_EQ(before, serviceCoin());

    openShop();
    ASSERT_TRUE(settle());
    EXPECT_EQ(before + 220000, serviceCoin());
    EXPECT_FALSE(NativeHelper::getInstance()->hasPendingPurchases());
    EXPECT_TRUE(onDisk().empty());
}

TEST_F(StorePurchaseTest, SuccessTextHasOneOrThreeLines) {
    // firstBonus is left unset, so the text stays at one line and the balance of 70000 is not
    // mentioned although it is filled in. With a bonus of 100 the same record gets the bonus line
    // and the balance line too.
    BuyCardInfo plain;
    plain.coin = 20000;
    plain.userCoin = 70000;
    EXPECT_EQ(" Bạn đã nạp thành công 20000 Xu.", PurchaseVerifier::successText(plain));
    BuyCardInfo bonus;
    bonus.coin = plain.coin;
    bonus.userCoin = plain.userCoin;
    bonus.firstBonus = 100;
    bonus.firstBonusCoin = 20000;
    EXPECT_EQ(
        " Bạn đã nạp thành công 20000 Xu.\n Khuyến mãi nạp thẻ lần đầu (100 %): 20000\n "
        "Số xu hiện tại: 70000",
        PurchaseVerifier::successText(bonus));
}

}  // namespace
}  // namespace lobby_test
