#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "framework/GModuleSingleton.h"
#include "table/TableMode.h"
#include "table/seats/NguoiChoi.h"
#include "table/seats/SeatTable.h"
#include "table/widgets/Ping.h"
#include "table/widgets/RoomAnnoun.h"
#include "util/WeakInterface.h"

namespace engine {
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The seat layer: the ten seats and the house seat around the board, the house's speech
// bubble, the signal indicator, the counters of players without a seat and the buttons of the
// room's player list, the invitation list and the screenshot. The table scene takes the seats,
// the bubble and the indicator at set-up and fills them from then on.
class InGameNguoiChoiLayer : public GModuleSingleton<InGameNguoiChoiLayer> {
public:
    static constexpr int kSeatCount = 10;

    bool init(GModuleID* id) override;
    // The table the layer and its seats are at, given at the table's set-up.
    void setTable(const WeakInterface<SeatTable>& owner);

    void UpdateAnonymousBoard();
    engine::Vec2 GetAnnonymousWorldPos() const;
    engine::Vec2 GetAnnonymousPos() const;

    void onPlayersButtonHandle(engine::Ref* sender);
    void onPlayersButtonMoiBanHandle(engine::Ref* sender);
    void onScreenShotButtonHandle(engine::Ref* sender);
    void afterCaptured(bool succeeded, const std::string& outputFile);

    // "img" + year, month, day, hour, minute and second, each but the year on two digits, +
    // ".png": unpadded fields would give one name to different moments.
    static std::string screenShotName(int year, int month, int day, int hour, int minute, int second);

    std::vector<engine::RefPtr<NguoiChoi>> seats;
    engine::RefPtr<NguoiChoi> houseSeat;
    engine::RefPtr<DialogNhaCai> houseBubble;
    engine::RefPtr<Ping> ping;
    engine::ui::Button* playersButton = nullptr;
    engine::ui::Text* playNumText = nullptr;
    engine::ui::Text* standNumText = nullptr;

protected:
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
    virtual NguoiChoi* makeSeat() const { return NguoiChoi::create(); }
    // The one-die layer's own step before the seats are built.
    virtual void prepare() {}

private:
    WeakInterface<SeatTable> table_;
};

class InGameNguoiChoi_1_XiNgau_Layer
    : public GModuleSingleton<InGameNguoiChoi_1_XiNgau_Layer, InGameNguoiChoiLayer> {
protected:
    const TableMode& mode() const override { return TableMode::OneDie(); }
    NguoiChoi* makeSeat() const override { return NguoiChoi_1_XiNgau::create(); }
    void prepare() override;
};
