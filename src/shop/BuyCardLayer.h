#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Value.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "net/records/ItemCardInfo.h"
#include "shop/ProductIAPInfo.h"
#include "shop/ShopScreen.h"

class BuyCardInfo;

// The coin shop (ModuleIdDefine::BUY_CARD_LAYER): up to five tabs from the service, each a
// phone card type or the store's products; a card row leads to the card entry, a product row to
// the store's purchase and its check (PurchaseVerifier). Opened from the lobby's bars, the
// profile and the tables; SetIsIngameScene starts its load.
class BuyCardLayer : public GModuleSingleton<BuyCardLayer, ShopScreen> {
public:
    static constexpr int kMaxTabs = 5;
    static constexpr const char* kStoreTab = "IAP";
    static constexpr float kIngameListHeight = 850.f;
    static constexpr float kIngameSideButtonY = 40.f;
    static constexpr float kStorePriceFontSize = 25.f;

    void getListCardPayment(const char* text);
    void getListCardInfoDone(const engine::RefVector<ItemCardInfo>& cards);
    void LoadProductInfoDone(engine::Node* target, const engine::Value& value);
    void BuyProductDone(engine::Node* target, const engine::Value& value);

    void ButtonBuyHistoryHandle(engine::Ref* sender);
    void ButtonReportHandle(engine::Ref* sender);
    void ButtonTabChangeHandle(engine::Ref* sender);
    void ItemListTouchHandle(engine::Ref* sender);

    const std::vector<std::string>& tabCodes() const { return tabCodes_; }
    int currentTabIndex() const { return currentTabIndex_; }
    const engine::RefVector<ItemCardInfo>& cards() const { return cards_; }

protected:
    Options options() const override;
    void build() override;
    void load() override;
    void initInfoLayout() override;
    std::vector<engine::Node*> openers() const override;

private:
    void selectTab(int index);
    void loadCurrentTab();
    void fillRow(engine::ui::Widget* row, ItemCardInfo* card, bool store, int shown);
    const ProductIAPInfo* productFor(const ItemCardInfo& card) const;
    bool isStoreTab() const { return currentTabCode_ == kStoreTab; }
    void openOver(GModuleID* module);

    std::vector<std::string> tabCodes_;
    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefVector<engine::ui::Widget> tabButtons_;
    engine::RefVector<ItemCardInfo> cards_;
    std::string currentTabCode_;
    std::string currentTabName_;
    int currentTabIndex_ = -1;
    int selectedRow_ = -1;
    engine::RefVector<ProductIAPInfo> products_;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
