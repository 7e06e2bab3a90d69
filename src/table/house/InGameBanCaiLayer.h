#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "table/TableMode.h"
#include "table/house/BangHuyCua.h"
#include "table/house/BangNutBanCai.h"
#include "table/house/HuyCua.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// The house's layer: the door-sale board, the house's row of release buttons and the button
// that asks for the door totals. The table scene drives them from the round and the doors'
// holders.
class InGameBanCaiLayer : public GModuleSingleton<InGameBanCaiLayer> {
public:
    static constexpr const char* kRingPicture = "res/InGameScene/LayerTimer/Timmer_Circle.png";

    bool init(GModuleID* id) override;
    void update(float dt) override;
    void onButtonCanTienClick(engine::Ref* sender);
    // Asks the table that took the layer for the door totals; a tap does nothing without one.
    std::function<void()> onAskDoorTotals;

    engine::RefPtr<BangNutBanCai> buttons;
    engine::RefPtr<BangHuyCua> board;
    engine::ui::Button* statusBetsButton = nullptr;

protected:
    InGameBanCaiLayer();
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
    virtual BangHuyCua* makeBoard() const { return BangHuyCua::create(); }
    virtual BangNutBanCai* makeRow() const { return BangNutBanCai::create(); }
    virtual HuyCua* makePanel() const { return HuyCua::create(); }
    // The first-row y of the board's door panels.
    virtual int firstRowY(engine::Node* boardPanel) const;

private:
    void buildCountdown(engine::Node* boardPanel);
    void buildRow(engine::ui::Widget* rowPanel);

    friend class GModuleSingleton<InGameBanCaiLayer>;
};

class InGameBanCai_1_XiNgau_Layer : public GModuleSingleton<InGameBanCai_1_XiNgau_Layer, InGameBanCaiLayer> {
protected:
    const TableMode& mode() const override { return TableMode::OneDie(); }
    BangHuyCua* makeBoard() const override { return BangHuyCua_1_XiNgau::create(); }
    BangNutBanCai* makeRow() const override { return BangNutBanCai_1_XiNgau::create(); }
    HuyCua* makePanel() const override { return HuyCua_1_XiNgau::create(); }
    int firstRowY(engine::Node* boardPanel) const override;

    friend class GModuleSingleton<InGameBanCai_1_XiNgau_Layer, InGameBanCaiLayer>;
};
