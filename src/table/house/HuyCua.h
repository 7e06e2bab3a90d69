#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "table/TableMode.h"
#include "table/house/DoorSaleTable.h"
#include "util/WeakInterface.h"

namespace engine {
namespace ui {
class Button;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// The door-sale panel of one door: on sale (the house released it), taken (a player took it)
// or releasable (the house may release it). Not in the display tree; it drives the widgets of
// its door panel on the sale board.
class HuyCua : public engine::Node {
public:
    ENGINE_CREATE_FUNC(HuyCua)
    bool init() override { return true; }

    // A name longer than this many bytes is cut, never inside a character.
    static constexpr std::size_t kHolderNameBytes = 8;

    // Takes the sub-panels and widgets of a door panel and binds its two buttons.
    void bindPanel(engine::ui::Widget* panel, int door);

    void UpdateView(bool onSale, double amount, const std::string& holderName);
    void ShowNhaCaiCoTheHuy(double amount);
    void MuaCaiInSlot(int door);
    void BanCaiInSlot(int door);
    void onButtonNhanCaiClick(engine::Ref* sender);
    void onButtonHuyCaiClick(engine::Ref* sender);

    // The node's placement acts on the door panel.
    void setVisible(bool visible) override;
    void setPosition(const engine::Vec2& position) override;
    void setAnchorPoint(const engine::Vec2& anchor) override;

    engine::ui::Widget* doorPanel = nullptr;
    engine::ui::Widget* onSalePanel = nullptr;
    engine::ui::Widget* takenPanel = nullptr;
    engine::ui::Widget* housePanel = nullptr;
    engine::ui::Text* onSaleAmount = nullptr;
    engine::ui::Text* takenAmount = nullptr;
    engine::ui::Text* houseAmount = nullptr;
    engine::ui::Text* takenNotice = nullptr;
    engine::ui::Button* takeButton = nullptr;
    engine::ui::Button* releaseButton = nullptr;
    int door = 0;
    // The table of the sale, given with the board's.
    WeakInterface<DoorSaleTable> table;

protected:
    HuyCua() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }

private:
    void showOnly(engine::ui::Widget* shown);
};

class HuyCua_1_XiNgau : public HuyCua {
public:
    ENGINE_CREATE_FUNC(HuyCua_1_XiNgau)

protected:
    HuyCua_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
