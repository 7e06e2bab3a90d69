#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "table/TableMode.h"
#include "table/widgets/TableClock.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// One betting door: the user's queued and sent amounts and the table's total on it, its result
// effects (rays, border, multiplier), and the tap that asks the table that took it for a bet. A pair-bet
// button is a door object without texts or effects that names two doors.
class LinhVat : public engine::Node {
public:
    ENGINE_CREATE_FUNC(LinhVat)
    bool init() override;
    void update(float dt) override;

    // The door of a button name; 0 for any other. The top and bottom rows exist only at a
    // table with rows.
    static int stringToEnum(const std::string& name, const TableMode& mode);
    // The two doors of a pair-bet button; {0, 0} for any other.
    static std::pair<int, int> stringToEnums(const std::string& name);

    void resetBet();
    void AddBetTemp(double amount, bool mine);
    void AddBet(double amount, bool mine);
    void RemoveBetWhenError(double amount, bool mine);
    void RemoveBet(double amount, bool mine);
    // The user's bets queued on the door and not yet sent; a cancel drops them all.
    double cashTemp() const { return cashTemp_; }
    void clearQueued() { cashTemp_ = 0; }
    // The user's sent bets on the door, and everyone's.
    double playerCash() const { return playerCash_; }
    double totalCash() const { return totalCash_; }
    void highlight(int count);
    void unHighlight();
    void deactiveBtnXiNgau();
    void activeBtnXiNgau();
    void onButtonClick(engine::Ref* sender);
    // A tap's bet on door1 (and door2 for a pair); nothing without a table.
    std::function<void(int door1, int door2)> onTap;
    // The rays turn with the table's clock.
    TableClock clock;

    static constexpr float kBlinkPeriod = 0.6f;

    engine::ui::Button* button = nullptr;
    engine::ui::Text* playerCashText = nullptr;
    engine::ui::Text* totalCashText = nullptr;
    engine::ui::Widget* flare = nullptr;
    engine::ui::Widget* diceFace = nullptr;
    engine::ui::Widget* border = nullptr;
    engine::ui::Text* multiplierText = nullptr;  // none on the one-die rows
    std::string name;
    bool effect = false;
    float blinkTimer = 0;
    int door1 = 0;
    int door2 = 0;

protected:
    LinhVat() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }

private:
    void showAmount(engine::ui::Text* text, double amount, bool pulse);

    double cashTemp_ = 0;
    double playerCash_ = 0;
    double totalCash_ = 0;
};

class LinhVat_1_XiNgau : public LinhVat {
public:
    ENGINE_CREATE_FUNC(LinhVat_1_XiNgau)

protected:
    LinhVat_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
