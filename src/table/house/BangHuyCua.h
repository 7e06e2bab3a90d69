#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "table/TableMode.h"
#include "table/house/DoorSaleTable.h"
#include "table/house/HuyCua.h"
#include "table/round/PhaseClock.h"
#include "table/widgets/IGTimer.h"
#include "util/WeakInterface.h"

namespace engine {
namespace ui {
class CheckBox;
class Widget;
}  // namespace ui
}  // namespace engine

// The door-sale board: one panel per door that left the house or that the house may release,
// stacked downwards in door order, the sale's countdown and the house's cancel-bet option. Not
// in the display tree; its layer drives its update.
class BangHuyCua : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BangHuyCua)
    bool init() override { return true; }

    static constexpr int kRowSpacing = 80;

    void StartBanCai(float window);
    // One entry per board index: three dice a placeholder at 0 then doors 1 to 6, one die doors 7
    // and 8 at 0 and 1.
    void UpdateViewWhenChangeDealer(const std::vector<std::string>& holders, const std::vector<double>& amounts);
    void SendOptionToServer();
    void onCheckBoxSelect(engine::Ref* sender, int type);
    void update(float dt) override;
    void setVisible(bool visible) override;
    // The table of the sale, for the board and its door panels; given at the table's set-up.
    void setTable(const WeakInterface<DoorSaleTable>& owner);

    int panelX = 0;
    int firstRowY = 0;
    int rowSpacing = kRowSpacing;
    std::vector<engine::RefPtr<HuyCua>> doorPanels;
    engine::RefPtr<IGTimer> timer;
    bool running = false;
    float elapsedSeconds = PhaseClock::kRingNotStarted;
    double startArgument = 0;
    engine::ui::Widget* boardPanel = nullptr;
    engine::ui::CheckBox* optionBox = nullptr;

protected:
    BangHuyCua() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }

private:
    WeakInterface<DoorSaleTable> table_;
};

class BangHuyCua_1_XiNgau : public BangHuyCua {
public:
    ENGINE_CREATE_FUNC(BangHuyCua_1_XiNgau)

protected:
    BangHuyCua_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
