#pragma once

#include "engine/ui/CheckBox.h"
#include "framework/GModuleSingleton.h"
#include "table/widgets/SideMenuDrawer.h"

namespace engine {
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The table's left drawer: leave the room, stand up or quit being the house, the coin shop and
// the vibration, music, sound and cancel-bet switches.
class IngameLeftMenuLayer : public GModuleSingleton<IngameLeftMenuLayer, SideMenuDrawer> {
public:
    // Takes what the table asked of the stand-up button before this menu was on it.
    void onEnter() override;
    // Stores the mode (MenuTable::kStandUp...) and shows it: standing greys the button and
    // empties its caption, the house reads "Bỏ Cái", a seated user "Đứng Lên".
    void ChangeTextButtonStandUp(int standUpMode);
    // Greys the button (or brings it back) whatever its mode; the caption stays.
    void SetStandupButtonEnabled(bool enabled);
    int standUpMode() const { return standUpMode_; }

    void onExitHandle(engine::Ref* sender);
    void onStandUpHandle(engine::Ref* sender);
    void onBuyXuHandle(engine::Ref* sender);
    void ButtonVibrateHandle(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void ButtonMusicHandle(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void ButtonSoundHandle(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void ButtonBoHuyCuocHandle(engine::Ref* sender, engine::ui::CheckBox::EventType type);

    engine::ui::Button* standUpButton = nullptr;
    engine::ui::Text* standUpText = nullptr;
    engine::ui::CheckBox* cancelBetBox = nullptr;

protected:
    float side() const override { return -1.f; }
    engine::Node* movedNode() const override;
    void build() override;

private:
    void applyStandUpLook();

    int standUpMode_ = 0;
    bool standUpEnabled_ = true;
};

class IngameLeftMenu_1_XiNgau_Layer
    : public GModuleSingleton<IngameLeftMenu_1_XiNgau_Layer, IngameLeftMenuLayer> {
protected:
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
