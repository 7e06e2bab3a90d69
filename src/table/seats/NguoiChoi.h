#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "table/TableMode.h"
#include "table/seats/SeatTable.h"
#include "util/WeakInterface.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// One seat at the table, or the house seat: who sits there (name, avatar, balance, VIP marks)
// and the seat's one touch target. Drives the widgets of its panel in the seat layer.
class NguoiChoi : public engine::Node {
public:
    ENGINE_CREATE_FUNC(NguoiChoi)
    bool init() override { return true; }

    static constexpr const char* kDefaultAvatar = "res/InGameScene/LayerNguoiChoi/Img_Avatar_Default.jpg";
    // What a seat shows when its picture's address answers with a web page.
    static constexpr const char* kPageAvatar = "res/Global/avatar_default.jpg";

    // Takes the widgets of a seat panel ("Button" with "Image", "NguoiChoi" with its five).
    void bindPanel(engine::Node* panel);

    // Shows the player; a seat already taken stays as it is until ResetPlayerArea.
    void SetPlayerID(const std::string& playerId);
    void ResetPlayerArea();
    void UpdateMoney(const std::string& text);
    // The occupant's picture from `url`: the default for an empty one. Nothing on a free seat.
    void ShowAvatar(const std::string& url);
    void EnableVip();
    void DisableVip();
    void EnableClick();
    void DisableClick();

    void onButtonClick(engine::Ref* sender);
    void OnButtonBoCaiClick(engine::Ref* sender);

    engine::ui::Button* button = nullptr;
    engine::ui::ImageView* emptyPicture = nullptr;
    engine::ui::Button* quitHouseButton = nullptr;
    bool isHouseSeat = false;
    bool occupied = false;
    int seatIndex = -1;
    engine::ui::Widget* occupantPanel = nullptr;
    engine::ui::ImageView* avatar = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::ui::Text* moneyText = nullptr;
    engine::ui::Widget* vipBorder = nullptr;
    engine::ui::Widget* vipIcon = nullptr;
    std::string playerId;
    // The table this seat is at, given at the table's set-up.
    WeakInterface<SeatTable> table;

protected:
    NguoiChoi() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
};

class NguoiChoi_1_XiNgau : public NguoiChoi {
public:
    ENGINE_CREATE_FUNC(NguoiChoi_1_XiNgau)

protected:
    NguoiChoi_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
