/*
 * Takes a prepaid card's serial and code and asks the service to turn the card into coins.
 * setInfoCard first supplies the card and its type; ButtonBuyHandle then checks the input and
 * buyInfoAction sends it. The reply reaches onBuyCoinCardCallback, which tells the player, applies
 * the credit, reports the top-up to analytics and empties the fields. The two field pointers found
 * in build may be null, so their users check them.
 */
#include "shop/CardInputLayer.h"

#include "bridge/NativeHelper.h"
#include "engine/base/Color4B.h"
#include "engine/ui/Text.h"
#include "framework/popups/MessageBox.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/records/BuyCardInfo.h"
#include "shop/TopUpCredit.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

FeatureScreen::Options CardInputLayer::options() const {
    return {Show::SLIDE, Load::NONE, Close::RETURN, {}};
}

void CardInputLayer::build() {
    serial_ = childAs<engine::ui::TextField>(root, "CardSeri/TextField");
    code_ = childAs<engine::ui::TextField>(root, "CardPass/TextField");
    for (engine::ui::TextField* field : {serial_, code_}) {
        if (!field) continue;
        field->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        field->setPlaceHolderColor(engine::Color4B(255, 255, 255, 100));
    }
    bindTap("ButtonBuy", &CardInputLayer::ButtonBuyHandle);
    bindTap("TitleBorder/ButtonBack", &CardInputLayer::ButtonBackHandle);
}

void CardInputLayer::setInfoCard(ItemCardInfo* card, const std::string& cardType,
                                 const std::string& cardName) {
    // A null card is accepted: the price then shows as zero, and buyInfoAction sends nothing.
    card_ = card;
    cardType_ = cardType;
    cardName_ = cardName;
    if (auto* name = childAs<engine::ui::Text>(root, "NameCard")) name->setString(cardName);
    if (auto* price = childAs<engine::ui::Text>(root, "PriceText")) {
        price->setString(GUtils::ConvertMoneyToShortString(card ? card->price : 0));
    }
}

void CardInputLayer::ButtonBackHandle(engine::Ref*) {
    onHide();
}

void CardInputLayer::ButtonBuyHandle(engine::Ref*) {
    // A tap that arrives while the screen is closing sends nothing.
    if (isClosing()) return;
    const std::string serial = serial_ ? serial_->getString() : "";
    const std::string code = code_ ? code_->getString() : "";
    if (serial.empty() || code.empty()) {
        MessageBox::notice(nullptr, kMissingInput);
        return;
    }
    buyInfoAction();
}

void CardInputLayer::buyInfoAction() {
    // Without a card from setInfoCard there is no price to send, so the request is dropped
    // silently.
    if (!card_ || !serial_ || !code_) return;
    ServerModel::getInstance()->BuyCoinByCard(
        reply<ServerModel::BuyCardCallback>(
            [this](bool ok, std::string message, BuyCardInfo* info) {
                onBuyCoinCardCallback(ok, message, info);
            }),
        cardType_, std::to_string(card_->price), serial_->getString(), code_->getString());
}

void CardInputLayer::onBuyCoinCardCallback(bool ok, const std::string& message, BuyCardInfo* info) {
    // A success without a record counts as a failure, since the code below reads the amounts from
    // it. The fields keep their text here, so the player can correct a mistyped digit.
    if (!ok || !info) {
        MessageBox::notice(MessageBox::kTitleError, message);
        return;
    }
    MessageBox::notice(MessageBox::kTitleNotice, successText(cardType_, *info));
    TopUpCredit::apply(*info);
    // The user may be null; the analytics then get id 0.
    const UserInfo* user = UserModel::Instance()->getUserInfo();
    NativeHelper* bridge = NativeHelper::getInstance();
    bridge->TrackingGoogleAnalyticCustom("TOPUP", "topupCard",
                                         "userID: " + std::to_string(user ? user->userId : 0) +
                                             " price: " + std::to_string(info->price),
                                         info->coin);
    bridge->AFTrackingEvent("topupCard", std::to_string(info->coin));
    // With the fields emptied, another tap on the buy button meets the missing input notice
    // instead of sending the same card twice.
    if (serial_) serial_->setString("");
    if (code_) code_->setString("");
}

std::string CardInputLayer::successText(const std::string& cardType, const BuyCardInfo& result) {
    std::string text = "Bạn đã nạp thành công thẻ " + cardType + " " +
                       std::to_string(result.price) + " và nhận được " +
                       std::to_string(result.coin) + " xu.";
    // The bonus and balance lines appear together or not at all. With firstBonus 50 and
    // firstBonusCoin 5000 the added line ends in "(50): 5000"; with firstBonusCoin 0 the text
    // stops after the coins received.
    if (result.firstBonusCoin > 0) {
        text += "\n Khuyến mãi nạp thẻ lần đầu (" + std::to_string(result.firstBonus) +
                "): " + std::to_string(result.firstBonusCoin);
        text += "\n Số xu hiện tại: " + std::to_string(result.userCoin);
    }
    return text;
}
