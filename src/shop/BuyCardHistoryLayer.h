#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "net/records/BuyCardHistoryInfo.h"
#include "shop/ShopScreen.h"

// The user's past top-ups (ModuleIdDefine::BUY_CARD_HISTORY_LAYER), opened from the coin shop
// and the profile; loaded once, after SetIsIngameScene.
class BuyCardHistoryLayer : public GModuleSingleton<BuyCardHistoryLayer, ShopScreen> {
public:
    static constexpr float kIngameListHeight = 1005.f;

    void GetListBuyCardHistoryDone(const engine::RefVector<BuyCardHistoryInfo>& history);
    // The close button and the back key alike scale out.
    void onHide() override;

    // "2016-03-05 10:20:30" as date over time: the first blank becomes a line break.
    static std::string twoLines(std::string datetime);

protected:
    Options options() const override;
    void build() override;
    void load() override;
    void initInfoLayout() override;

private:
    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefVector<BuyCardHistoryInfo> history_;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
