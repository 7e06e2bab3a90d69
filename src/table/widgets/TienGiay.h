#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "table/TableMode.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// One chip of the chip bar: its button, its value (a denomination, or -1 / 0 when none
// applies) and its place in the bar. A tap on a selectable chip goes to the table that took
// the bar.
class TienGiay : public engine::Node {
public:
    ENGINE_CREATE_FUNC(TienGiay)
    bool init() override { return true; }

    // The denomination `index` steps above minBet; -1 when minBet is not a denomination or no
    // larger one is left.
    static int GetCashByIndexAndMinBet(long minBet, int index);
    // The same for the joined room's "minBet"; 0 outside a room.
    static int GetCashByIndex(int index);

    // A chip worth no denomination can never be selected, so it can never be bet.
    bool selectable() const { return value > 0; }
    void onButtonClick(engine::Ref* sender);
    // What a tap does; nothing without a table.
    std::function<void(TienGiay& chip)> onSelect;

    engine::ui::Button* button = nullptr;  // the bar's widget; not counted
    int value = 0;
    int index = 0;

protected:
    TienGiay() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
};

class TienGiay_1_XiNgau : public TienGiay {
public:
    ENGINE_CREATE_FUNC(TienGiay_1_XiNgau)

protected:
    TienGiay_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
