#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "table/TableMode.h"

// The house's row of release buttons, one per door it may sell. Not in the display tree.
class BangNutBanCai : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BangNutBanCai)
    bool init() override { return true; }

    // Lists as the sale board takes them (BangHuyCua::UpdateViewWhenChangeDealer).
    void UpdateView(const std::vector<std::string>& holders, const std::vector<double>& amounts);
    void DisableAllButton();
    void setVisible(bool visible) override;

    // Three dice: a placeholder at 0, then doors 1 to 6; one die: doors 7 and 8 at 0 and 1.
    std::vector<engine::RefPtr<engine::ui::Button>> buttons;
    engine::ui::Widget* rowPanel = nullptr;
    // The room's house, from the table that took the row; "" without one.
    std::function<std::string()> houseId;

protected:
    BangNutBanCai() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
};

class BangNutBanCai_1_XiNgau : public BangNutBanCai {
public:
    ENGINE_CREATE_FUNC(BangNutBanCai_1_XiNgau)

protected:
    BangNutBanCai_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
