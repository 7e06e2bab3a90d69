/*
 * Shows one row per door with the door's picture and two coin amounts. init keeps a clone of the
 * list's "Item" in rowTemplate and empties the list; updateDisplayed clones that template for each
 * door it covers, so init has to run first. The close button goes through onHide, which asks the
 * module manager to hide the panel, and onExit drops the touch listener that init registered.
 */
#include "table/house/IngameCanTien_Layer.h"

#include <cstdio>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "util/ChildAs.h"
#include "util/Tap.h"
#include "util/SwallowingTouches.h"

namespace {

std::string coins(std::int32_t amount) {
    // The longest result, "-2147483648 Xu", is 14 characters plus the terminator, so 32 bytes hold
    // any amount.
    char text[32];
    std::snprintf(text, sizeof text, "%d Xu", static_cast<int>(amount));
    return text;
}

}  // namespace

void IngameCanTien_Layer::onExit() {
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    GModuleLayer::onExit();
}

bool IngameCanTien_Layer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    touchListener = swallowTouchesFor(this, true);

    // The position is the door number, not the digit in the file name: door 4 takes XiNgau_6S_Tom
    // and door 6 takes XiNgau_4S_Ca.
    doorPictures = {"",
                    "res/Global/XiNgau_1S_Nai.png",
                    "res/Global/XiNgau_2S_Bau.png",
                    "res/Global/XiNgau_3S_Ga.png",
                    "res/Global/XiNgau_6S_Tom.png",
                    "res/Global/XiNgau_5S_Cua.png",
                    "res/Global/XiNgau_4S_Ca.png",
                    "res/Global/1S_Tren.png",
                    "res/Global/1S_Duoi.png"};
    addToDestroyList = true;
    addToBackKeyList = true;

    engine::Node* panel = childAs(root, "Panel");
    Tap::onTap(childAs<engine::ui::Widget>(panel, "ButtonClose"), this, &IngameCanTien_Layer::onCloseButtonHandle);
    listView = childAs<engine::ui::ListView>(panel, "ListView");
    // The clone has to be taken before removeAllItems empties the list; rowTemplate then keeps it
    // alive for later rows.
    if (auto* item = childAs<engine::ui::Widget>(listView, "Item")) rowTemplate = item->clone();
    if (listView) listView->removeAllItems();
    return true;
}

void IngameCanTien_Layer::updateDisplayed(const std::vector<std::int32_t>& dealer,
                                          const std::vector<std::int32_t>& banker) {
    if (!listView) return;
    listView->removeAllItems();
    // Read only as far as both lists and the doors go: a short or long reply shows the doors it
    // covers, never past its end.
    const std::size_t doors = std::min({dealer.size(), banker.size(), doorPictures.size()});
    // Starts at 1 because entry 0 is no door. Two lists of 7 entries against 9 pictures give doors
    // = 7 and rows for doors 1 to 6; an empty list gives no rows.
    for (std::size_t door = 1; door < doors && rowTemplate; ++door) {
        engine::ui::Widget* row = rowTemplate->clone();
        if (!row) continue;
        listView->pushBackCustomItem(row);
        if (auto* face = childAs<engine::ui::ImageView>(row, "DiceFace")) {
            face->loadTexture(doorPictures[door], engine::ui::Widget::TextureResType::PLIST);
        }
        if (auto* house = childAs<engine::ui::Text>(row, "XuNhaCai")) house->setString(coins(dealer[door]));
        if (auto* buyer = childAs<engine::ui::Text>(row, "XuBanker")) buyer->setString(coins(banker[door]));
    }
    listView->refreshView();
}

void IngameCanTien_Layer::onCloseButtonHandle(engine::Ref*) { onHide(); }

void IngameCanTien_Layer::onHide() { GModuleManager::hideModuleID(ModuleIdDefine::INGAME_CAN_TIEN_LAYER); }

bool IngameCanTien_Layer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
