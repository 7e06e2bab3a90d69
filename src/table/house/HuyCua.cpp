/*
 * Drives one door's panel, whose three sub-panels show one at a time: for sale, taken, or held by
 * the house. bindPanel has to run first, as it finds the widgets, wires both buttons and sets the
 * door number they send. A tap sends a request and leaves the view alone; the view changes when
 * the board calls UpdateView or ShowNhaCaiCoTheHuy.
 */
#include "table/house/HuyCua.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableVariables.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/Tap.h"

namespace {

namespace P = TableProtocol;

// Floored before the cut to whole coins, so negative fractions go down: -0.5 becomes -1, while
// 12.9 becomes 12.
std::string amountText(double amount) {
    return GUtils::ConvertMoneyToShortString(TableVariables::wholeCoins(std::floor(amount)), false);
}

}  // namespace

void HuyCua::bindPanel(engine::ui::Widget* panel, int number) {
    doorPanel = panel;
    door = number;
    onSalePanel = childAs<engine::ui::Widget>(panel, "NhaChoiCoTheNhan");
    takenPanel = childAs<engine::ui::Widget>(panel, "ThongBaoNhaChoiNhan");
    housePanel = childAs<engine::ui::Widget>(panel, "NhaCaiCoTheHuy");
    // "Tien" is a node name in all three sub-panels, so each search starts from its own sub-panel,
    // found above.
    onSaleAmount = childAs<engine::ui::Text>(onSalePanel, "Tien");
    takenAmount = childAs<engine::ui::Text>(takenPanel, "Tien");
    houseAmount = childAs<engine::ui::Text>(housePanel, "Tien");
    takenNotice = childAs<engine::ui::Text>(takenPanel, "TBNhaChoiNhan");
    takeButton = childAs<engine::ui::Button>(onSalePanel, "Nhan");
    releaseButton = childAs<engine::ui::Button>(housePanel, "Huy");
    Tap::onTap(takeButton, this, &HuyCua::onButtonNhanCaiClick);
    Tap::onTap(releaseButton, this, &HuyCua::onButtonHuyCaiClick);
}

void HuyCua::showOnly(engine::ui::Widget* shown) {
    for (engine::ui::Widget* panel : {onSalePanel, takenPanel, housePanel}) {
        // If the wanted sub-panel is missing, shown is null and the others are hidden, so no old
        // view stays up.
        if (panel) panel->setVisible(panel == shown);
    }
}

void HuyCua::ShowNhaCaiCoTheHuy(double amount) {
    showOnly(housePanel);
    if (houseAmount) houseAmount->setString(amountText(amount));
}

void HuyCua::UpdateView(bool onSale, double amount, const std::string& holderName) {
    if (onSale) {
        showOnly(onSalePanel);
        if (onSaleAmount) onSaleAmount->setString(amountText(amount));
        // The house may not take a released door, so its button is off. Without a table the button
        // stays on, but MuaCaiInSlot then sends nothing.
        DoorSaleTable* live = table.get();
        if (live && live->IsDealer()) {
            GUtils::DisableButton(takeButton);
        } else {
            GUtils::EnableButton(takeButton);
        }
        return;
    }
    showOnly(takenPanel);
    if (takenAmount) takenAmount->setString(amountText(amount));
    std::string name = holderName;
    // The dots come on top of the 8 bytes: "playerone" has 9 and becomes "playeron..". The name
    // thus stays short enough for the notice buffer below.
    if (name.size() > kHolderNameBytes) name = GUtils::CutToBytes(name, kHolderNameBytes) + "..";
    char notice[128];
    std::snprintf(notice, sizeof notice, "%s đã nhận", name.c_str());
    if (takenNotice) takenNotice->setString(notice);
}

void HuyCua::MuaCaiInSlot(int number) {
    DoorSaleTable* live = table.get();
    if (!live) return;
    // An empty name is ruled out first, because without a user and a house two empty names would
    // compare equal and the tap would be refused as the house's.
    if (!live->myName().empty() && live->myName() == live->GetDealerID()) {
        live->ShowRoomAnnoument("Nhà cái không được nhận cửa đã hủy.");
        return;
    }
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_SLOT, number);
    live->sendRoomRequest(P::GET_DEALER_SLOT, params);
}

void HuyCua::BanCaiInSlot(int number) {
    DoorSaleTable* live = table.get();
    if (!live) return;
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_SLOT, number);
    live->sendRoomRequest(P::RELEASE_DEALER_SLOT, params);
}

void HuyCua::onButtonNhanCaiClick(engine::Ref*) { MuaCaiInSlot(door); }

// InGameBanCaiLayer also binds the row's button at this door's index to this handler, so both
// buttons release the same door.
void HuyCua::onButtonHuyCaiClick(engine::Ref*) { BanCaiInSlot(door); }

void HuyCua::setVisible(bool visible) {
    engine::Node::setVisible(visible);
    if (doorPanel) doorPanel->setVisible(visible);
}

void HuyCua::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    if (doorPanel) doorPanel->setPosition(position);
}

void HuyCua::setAnchorPoint(const engine::Vec2& anchor) {
    engine::Node::setAnchorPoint(anchor);
    if (doorPanel) doorPanel->setAnchorPoint(anchor);
}
