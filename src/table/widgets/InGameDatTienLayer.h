#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ImageView.h"
#include "framework/GModuleSingleton.h"
#include "table/TableMode.h"
#include "table/widgets/TienGiay.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// The chip bar: the room's chips from the minimum bet up, the balance and betting amounts, the
// re-bet, double and cancel buttons and the round's result. The table scene takes its widgets
// at set-up and writes them from then on, and gives the bar what its three buttons do; the bar
// itself only takes taps.
class InGameDatTienLayer : public GModuleSingleton<InGameDatTienLayer> {
public:
    bool init(GModuleID* id) override;

    // The picture index of a chip value (10 gives 0 ... 5000000 gives 19); 0 for any other.
    static int loadCashTexture(long value) { return TableMode::chipPictureIndex(value); }

    void onButtonDatLaiClick(engine::Ref* sender);
    void onButtonCuocGapDoiClick(engine::Ref* sender);
    void onButtonHuyDatClick(engine::Ref* sender);

    // Re-bet, double and cancel of the table that took the bar; a tap does nothing without one.
    std::function<void()> onRebet;
    std::function<void()> onDouble;
    std::function<void()> onCancel;

    engine::Node* rootPanel = nullptr;
    std::vector<engine::RefPtr<TienGiay>> chips;
    std::vector<engine::RefPtr<engine::ui::ImageView>> chipPictures;
    engine::ui::Text* balanceText = nullptr;
    engine::ui::Text* bettingText = nullptr;
    engine::ui::Button* btnDatLai = nullptr;
    engine::ui::Button* btnCuocGapDoi = nullptr;
    engine::ui::Button* btnHuyDat = nullptr;
    engine::ui::Widget* resultImage = nullptr;
    engine::ui::Text* resultText = nullptr;

protected:
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
    virtual TienGiay* makeChip() const { return TienGiay::create(); }
};

class InGameDatTien_1_XiNgau_Layer
    : public GModuleSingleton<InGameDatTien_1_XiNgau_Layer, InGameDatTienLayer> {
protected:
    const TableMode& mode() const override { return TableMode::OneDie(); }
    TienGiay* makeChip() const override { return TienGiay_1_XiNgau::create(); }
};
