#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleSingleton.h"
#include "net/records/ItemCardInfo.h"
#include "shop/ShopScreen.h"

class BuyCardInfo;

// The card entry (ModuleIdDefine::CARD_INPUT_LAYER), opened from a card row of the coin shop:
// the card's serial and code go to the service, which credits the card's coins.
class CardInputLayer : public GModuleSingleton<CardInputLayer, ShopScreen> {
public:
    static constexpr const char* kMissingInput = "Bạn chưa nhập số serial hoặc mã thẻ";

    void setInfoCard(ItemCardInfo* card, const std::string& cardType, const std::string& cardName);

    void ButtonBuyHandle(engine::Ref* sender);
    void ButtonBackHandle(engine::Ref* sender);
    void buyInfoAction();
    void onBuyCoinCardCallback(bool ok, const std::string& message, BuyCardInfo* info);

    static std::string successText(const std::string& cardType, const BuyCardInfo& result);

protected:
    Options options() const override;
    void build() override;

private:
    engine::ui::TextField* serial_ = nullptr;  // part of the layout
    engine::ui::TextField* code_ = nullptr;    // part of the layout
    std::string cardName_;
    std::string cardType_;
    // Held while shown: the shop may replace its list meanwhile.
    engine::RefPtr<ItemCardInfo> card_;
};
