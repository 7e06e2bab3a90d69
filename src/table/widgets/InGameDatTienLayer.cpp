/*
 * Builds the chip bar from its layout: init pairs the children of the chip row with chip objects,
 * looks up the amount labels and buttons, and prepares a set of chip pictures. Chip taps go
 * straight to the chip objects, while the re-bet, double and cancel taps go through callbacks that
 * the bar's user sets. The virtual mode and makeChip let the one-die bar reuse the same init with
 * its own pictures and chips.
 */
#include "table/widgets/InGameDatTienLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "framework/ModuleIdDefine.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

using engine::ui::Widget;

}  // namespace

bool InGameDatTienLayer::init(GModuleID* id) {
    // The chip pictures are frames of the money atlas, which the layout names too.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/Global/Money/Money.plist");
    if (!GModuleLayer::init(id)) return false;
    addToDestroyList = true;

    rootPanel = childAs<engine::Node>(root, "Root");
    engine::Node* money = childAs<engine::Node>(root, "Tien");
    engine::Node* chipRow = childAs<engine::Node>(rootPanel, "TienGiay");

    if (chipRow) {
        int index = 0;
        for (engine::Node* child : chipRow->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            TienGiay* chip = makeChip();
            // A child that is not a button still gets a chip and uses up an index, so values
            // follow the child order; a chip that could not be made uses up none.
            if (!chip) continue;
            chip->button = button;
            chip->index = index;
            chip->value = TienGiay::GetCashByIndex(index);
            ++index;
            if (button) {
                // The picture follows the chip's value, not its place in the row: a value of 10
                // takes picture 0 and 5000000 takes picture 19.
                const std::string picture = mode().chipPicture(loadCashTexture(chip->value));
                button->loadTextures(picture, picture, picture, Widget::TextureResType::PLIST);
                Tap::onTap(button, chip, &TienGiay::onButtonClick);
            }
            chips.push_back(chip);
        }
    }

    engine::Node* balance = childAs<engine::Node>(money, "TienHienCo");
    engine::Node* betting = childAs<engine::Node>(money, "TienDangDat");
    resultImage = childAs<Widget>(money, "TienAnThua");
    balanceText = childAs<engine::ui::Text>(balance, "Text");
    bettingText = childAs<engine::ui::Text>(betting, "Text");
    resultText = childAs<engine::ui::Text>(resultImage, "Text");
    btnDatLai = childAs<engine::ui::Button>(rootPanel, "Btn_DatLai");
    btnCuocGapDoi = childAs<engine::ui::Button>(rootPanel, "Btn_CuocGapDoi");
    btnHuyDat = childAs<engine::ui::Button>(rootPanel, "Btn_HuyDat");
    Tap::onTap(btnDatLai, this, &InGameDatTienLayer::onButtonDatLaiClick);
    Tap::onTap(btnCuocGapDoi, this, &InGameDatTienLayer::onButtonCuocGapDoiClick);
    Tap::onTap(btnHuyDat, this, &InGameDatTienLayer::onButtonHuyDatClick);

    // Twenty pictures cover the indexes 0 to 19 that loadCashTexture gives. They are added to no
    // node here, so the RefPtr list is what keeps them.
    for (int i = 0; i < 20; ++i) {
        if (auto* picture = engine::ui::ImageView::create(mode().chipPicture(i),
                                                           Widget::TextureResType::PLIST)) {
            chipPictures.push_back(picture);
        }
    }
    return true;
}

void InGameDatTienLayer::onButtonDatLaiClick(engine::Ref*) {
    if (onRebet) onRebet();
}

void InGameDatTienLayer::onButtonCuocGapDoiClick(engine::Ref*) {
    if (onDouble) onDouble();
}

void InGameDatTienLayer::onButtonHuyDatClick(engine::Ref*) {
    if (onCancel) onCancel();
}
