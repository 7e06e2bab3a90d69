#pragma once

#include <array>
#include <string>

#include "framework/GModuleSingleton.h"
#include "shop/DropList.h"
#include "shop/ShopScreen.h"

// The card problem report (ModuleIdDefine::BUY_CARD_REPORT_LAYER), opened from the coin shop: six
// drop lists (problem, card type, denomination, day, month, year), the serial and the code.
class BuyCardReportLayer : public GModuleSingleton<BuyCardReportLayer, ShopScreen> {
public:
    enum Tag { ERROR_LIST = 0, CARD_TYPE, CARD_PRICE, DAY, MONTH, YEAR, LIST_COUNT };
    static constexpr const char* kReported =
        "Thông tin lỗi thẻ đã được ghi nhận, chúng tôi sẽ tiến hành kiểm tra và thông báo cho bạn "
        "sớm nhất.";

    void UpdateInitDropList(int tag);
    void OpenDropList(int tag);
    void CloseDropList(int tag);

    void ButtonShowHandle(engine::Ref* sender);
    void ButtonDropListItemHandle(engine::Ref* sender);
    void ButtonSendHandle(engine::Ref* sender);
    void ReportCallback(bool ok, const std::string& message);
    // The close button and the back key alike scale out.
    void onHide() override;
    // A touch that ends on the form outside its buttons closes the lists.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The code the service knows a card type item by; other texts go unchanged.
    static std::string cardTypeCode(const std::string& item);

    const DropList& dropList(int tag) const { return lists_[static_cast<size_t>(tag)]; }
    // The day, month and year of use as chosen, joined by "-".
    std::string dateOfUse() const;

protected:
    Options options() const override;
    void build() override;
    void initInfoLayout() override;

private:
    DropList* listOf(engine::Ref* sender);
    std::string fieldText(const char* border) const;

    std::array<DropList, LIST_COUNT> lists_;
};
