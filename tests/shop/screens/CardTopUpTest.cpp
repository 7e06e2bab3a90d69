/*
 * Follows a prepaid card from its row in the shop to the credited balance. The tests tap a row,
 * type serial and code, press the buy button, and wait with settle() for the simulated service to
 * answer. The balance is then compared wherever it appears: in the service, the user model, the
 * lobby's text and the value sent on. Refused, empty and failed entries must leave it unchanged,
 * and the entry screen must work on even when the shop's list is emptied under it.
 */
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/base/Log.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/TextField.h"
#include "framework/ModuleIdDefine.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/records/BuyCardInfo.h"
#include "shop/CardInputLayer.h"
#include "util/GUtils.h"

namespace lobby_test {
namespace {

// The seed's Viettel card of 50.000, third row of the first tab.
constexpr int kCardRow = 2;
// Serial and code belong together. The service takes this pair once, which the first test uses to
// get a refusal on the second try.
constexpr const char* kSerial = "10000000001";
constexpr const char* kCode = "500000000001";

CardInputLayer* input() {
    return CardInputLayer::existingInstance();
}

std::string fieldText(const char* border) {
    auto* field = dynamic_cast<engine::ui::TextField*>(
        FeatureTest::in(input(), std::string(border) + "/TextField"));
    // A missing field gives a text of its own, so a check for an emptied field cannot pass on a
    // wrong path.
    return field ? field->getString() : "<missing>";
}

class CardTopUpTest : public ShopTest {
protected:
    // Goes through the shop, because the entry screen takes its card from the row tapped there.
    void openCard() {
        openShop();
        ASSERT_TRUE(engine::testing::tapWidget(row(kCardRow)));
        letAnimationsRun();
        ASSERT_TRUE(isOpen(input()));
    }
    void enter(const std::string& serial, const std::string& code) {
        ASSERT_TRUE(typeIn(input(), "CardSeri/TextField", serial));
        ASSERT_TRUE(typeIn(input(), "CardPass/TextField", code));
    }
};

TEST_F(CardTopUpTest, ACardTopsUpAndEverySideShowsTheServicesBalance) {
    // Read before the purchase so that the check rests on the difference and not on the balance in
    // the seed.
    const long before = serviceCoin();
    openCard();
    EXPECT_FALSE(shop()->isVisible()) << "the shop waits hidden under the card entry";
    EXPECT_EQ("Viettel", textIn(input(), "NameCard"));
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(50000), textIn(input(), "PriceText"));

    enter(kSerial, kCode);
    ASSERT_TRUE(tapIn(input(), "ButtonBuy"));
    ASSERT_TRUE(settle());
    // The service's own figure is the reference for all the comparisons below.
    const long after = serviceCoin();
    // 50.000 and its 10 %, doubled by the first top-up's 100 %.
    EXPECT_EQ(before + 110000, after);
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ(
        "Bạn đã nạp thành công thẻ VTT 50000 và nhận được 55000 xu.\n Khuyến mãi nạp thẻ "
        "lần đầu (100): 55000\n Số xu hiện tại: " +
            std::to_string(after),
        boxMessage());
    // The client takes over the balance from the service: the model holds it exactly and the lobby
    // shows it in short form.
    EXPECT_EQ(after, UserModel::Instance()->getUserInfo()->coin);
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(after), textAt(kMoneyText));
    // This request is not covered by settle() above, so the test waits until it has arrived before
    // reading the value it carried.
    ASSERT_TRUE(waitUntil([this] { return userVariableRequests() == 1; }));
    EXPECT_EQ(static_cast<double>(after), lastBalanceSent());
    EXPECT_EQ("", fieldText("CardSeri"));
    EXPECT_EQ("", fieldText("CardPass"));
    // The box has to go before the form can be used again for the second attempt.
    ASSERT_TRUE(tapBoxYes());

    // The same card again: the service refuses it and nothing moves.
    enter(kSerial, kCode);
    ASSERT_TRUE(tapIn(input(), "ButtonBuy"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ(after, serviceCoin());
    EXPECT_EQ(after, UserModel::Instance()->getUserInfo()->coin);
    EXPECT_EQ(kSerial, fieldText("CardSeri")) << "a refused card keeps what was typed";
    // Still the one request from the successful purchase: a refusal sends no balance.
    EXPECT_EQ(1, userVariableRequests());
}

TEST_F(CardTopUpTest, AnEmptyFieldSendsNothing) {
    struct Case {
        const char* serial;
        const char* code;
    };
    openCard();
    const long before = serviceCoin();
    // Both fields empty, then just the code, then just the serial. Either one missing is enough to
    // stop the purchase.
    for (const Case& c : {Case{"", ""}, Case{kSerial, ""}, Case{"", kCode}}) {
        SCOPED_TRACE(std::string(c.serial) + "/" + c.code);
        enter(c.serial, c.code);
        ASSERT_TRUE(tapIn(input(), "ButtonBuy"));
        // Looked at right after the tap, before settle() could let a finished call take the
        // blocker away again.
        EXPECT_FALSE(blockerUp()) << "no call is made";
        ASSERT_TRUE(boxUp());
        EXPECT_EQ(CardInputLayer::kMissingInput, boxMessage());
        ASSERT_TRUE(tapBoxYes());
    }
    // Gives a call that was made after all time to arrive before the balance is compared.
    ASSERT_TRUE(settle());
    EXPECT_EQ(before, serviceCoin());
}

TEST_F(CardTopUpTest, BlanksCountAsEnteredAndTheRefusalIsShown) {
    openCard();
    // The check for missing input does not trim, so three blanks pass it and the service has to
    // refuse them.
    enter("   ", "   ");
    ASSERT_TRUE(tapIn(input(), "ButtonBuy"));
    EXPECT_TRUE(blockerUp()) << "sent as typed";
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ(0, userVariableRequests());
}

TEST_F(CardTopUpTest, TheCardShownOutlivesTheShopsList) {
    openCard();
    // A late list reply empties the shop's cards while the entry shows one of them.
    shop()->getListCardInfoDone(engine::RefVector<ItemCardInfo>());
    // Makes sure that the list is really empty, so the purchase below cannot be leaning on it.
    ASSERT_TRUE(shop()->cards().empty());
    enter(kSerial, kCode);
    ASSERT_TRUE(tapIn(input(), "ButtonBuy"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    // Position 0 means that the message begins with this text. The amounts after it are checked in
    // the first test.
    EXPECT_EQ(0u, boxMessage().find("Bạn đã nạp thành công thẻ VTT 50000 "));
}

// The card's serial and code are as good as money: no log line carries them, also when the
// exchange fails.
TEST_F(CardTopUpTest, TheSerialAndCodeAreNeverLogged) {
    std::vector<std::string> lines;
    // The sink writes into a local list, so it is taken off again at the end, before that list
    // goes away.
    engine::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    openCard();
    sim::RawReply broken;
    // The first failure is an HTTP error and the second a reply that is not JSON, so two different
    // error paths get the chance to log.
    broken.httpStatus = 500;
    ASSERT_TRUE(service().injectRawReply("BuyCoinByCard", broken));
    enter(kSerial, kCode);
    ASSERT_TRUE(tapIn(input(), "ButtonBuy"));
    ASSERT_TRUE(settle());
    answer("BuyCoinByCard", "not json");
    ASSERT_TRUE(tapIn(input(), "ButtonBuy"));
    ASSERT_TRUE(settle());
    engine::Log::setSink(nullptr);
    // With no line at all the loop below would have nothing to check.
    EXPECT_FALSE(lines.empty()) << "the failed exchange is reported";
    for (const std::string& line : lines) {
        EXPECT_EQ(std::string::npos, line.find(kSerial)) << line;
        EXPECT_EQ(std::string::npos, line.find(kCode)) << line;
    }
}

TEST_F(CardTopUpTest, SuccessTextHasOneOrThreeLines) {
    // No first top-up bonus is set here, so the text stays at one line and the balance of 900000
    // is not mentioned.
    BuyCardInfo plain;
    plain.price = 100000;
    plain.coin = 120000;
    plain.userCoin = 900000;
    EXPECT_EQ("Bạn đã nạp thành công thẻ VMS 100000 và nhận được 120000 xu.",
              CardInputLayer::successText("VMS", plain));
    BuyCardInfo bonus;
    bonus.price = plain.price;
    bonus.coin = plain.coin;
    bonus.userCoin = plain.userCoin;
    // The bonus adds two lines: the rate with its coins, and the current balance. The first line
    // is the same as without it.
    bonus.firstBonus = 50;
    bonus.firstBonusCoin = 25000;
    EXPECT_EQ(
        "Bạn đã nạp thành công thẻ VMS 100000 và nhận được 120000 xu.\n Khuyến mãi nạp thẻ "
        "lần đầu (50): 25000\n Số xu hiện tại: 900000",
        CardInputLayer::successText("VMS", bonus));
}

TEST_F(CardTopUpTest, BackSlidesOutCloseScalesOutAndTheShopComesBack) {
    for (const char* way : {"back key", "ButtonBack", "ButtonClose"}) {
        SCOPED_TRACE(way);
        openCard();
        const std::string button = way;
        // The key is pressed through the injector, while the other two names are buttons under the
        // title bar.
        if (button == "back key") {
            engine::testing::pressBack();
        } else {
            ASSERT_TRUE(tapIn(input(), "TitleBorder/" + button));
        }
        // Checked before the animation runs: the shop must show at once behind the leaving screen.
        EXPECT_TRUE(shop()->isVisible());
        letAnimationsRun();
        EXPECT_FALSE(shownInLobby(ModuleIdDefine::CARD_INPUT_LAYER));
        EXPECT_TRUE(isOpen(shop()));
        // Leaves the shop as well, so each way starts from the lobby.
        engine::testing::pressBack();
        letAnimationsRun();
        EXPECT_FALSE(shownInLobby(ModuleIdDefine::BUY_CARD_LAYER));
    }
}

}  // namespace
}  // namespace lobby_test
