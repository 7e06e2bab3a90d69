// The house at the table: quitting it now or after the round, who the house is, and the door
// sale's board and buttons as the round and the doors' holders change.
#include <boost/make_shared.hpp>

#include "engine/base/Color3B.h"
#include "engine/ui/Button.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "table/house/BangHuyCua.h"
#include "table/house/BangNutBanCai.h"
#include "table/house/InGameBanCaiLayer.h"
#include "table/seats/NguoiChoi.h"
#include "table/widgets/LinhVat.h"
#include "util/Tap.h"

namespace {

namespace P = TableProtocol;

constexpr const char* kQuitHouseQuestion = "Bạn sẽ đứng lên khỏi vị trí nhà cái từ ván sau";
constexpr const char* kQuitHouseLater = "Bạn sẽ bỏ cái sau ván này.";

// Each table mode has its own layer singleton. The result is null while that layer does not exist,
// which takeHousePanels handles by clearing its pointers.
InGameBanCaiLayer* houseLayerOf(const TableMode& mode) {
    if (mode.oneDie) return InGameBanCai_1_XiNgau_Layer::existingInstance();
    return InGameBanCaiLayer::existingInstance();
}

}  // namespace

bool TableScene::IsDealer() const {
    const std::string me = myName();
    // Without the check for an empty name, a user whose name is not known would match an empty
    // dealer ID and count as the house.
    return !me.empty() && me == GetDealerID();
}

// Quits at once when the state allows it. Otherwise it only asks, and a yes is remembered in
// pendingQuitHouse until runPendingQuitHouse comes back here.
void TableScene::BoCai() {
    if (CanCancelDealerInState()) {
        sendRoomRequest(P::CANCEL_DEALER);
        return;
    }
    MessageBox::question(MessageBox::kTitleNotice, kQuitHouseQuestion,
                         Tap::tapped(this, &TableScene::OnButtonYesBoCai),
                         Tap::tapped(this, &TableScene::OnButtonNoBoCai));
}

void TableScene::OnButtonYesBoCai(engine::Ref*) {
    MessageBox::close();
    // No request goes out here. Both buttons stay disabled until runPendingQuitHouse or leaveHouse
    // clears the flag and enables them again.
    pendingQuitHouse = true;
    ShowRoomAnnoument(kQuitHouseLater);
    setQuitHouseButtonEnabled(false);
    SetStandupButtonEnabled(false);
}

void TableScene::OnButtonNoBoCai(engine::Ref*) {
    MessageBox::close();
}

void TableScene::runPendingQuitHouse() {
    if (!pendingQuitHouse) return;
    // Cleared before BoCai runs, so one yes leads to one attempt. BoCai checks the state again,
    // and if quitting is still not possible the user sees the question once more.
    pendingQuitHouse = false;
    setQuitHouseButtonEnabled(true);
    SetStandupButtonEnabled(true);
    BoCai();
}

void TableScene::setQuitHouseButtonEnabled(bool enabled) {
    engine::ui::Button* button = houseSeat ? houseSeat->quitHouseButton : nullptr;
    if (!button) return;
    button->setTouchEnabled(enabled);
    button->setColor(enabled ? engine::Color3B::WHITE : engine::Color3B::GRAY);
}

void TableScene::leaveHouse() {
    isHouse = false;
    mySeat = kSeatNone;
    ShowDealerContainer();
    ChangeTextButtonStandUp(kStandUpStanding);
    // A quit asked for a house the user no longer is has nothing left to do.
    if (pendingQuitHouse) {
        pendingQuitHouse = false;
        setQuitHouseButtonEnabled(true);
        SetStandupButtonEnabled(true);
    }
}

void TableScene::sendRequestSFS(const std::string& command, bool toRoom) {
    // A room command takes the sendRoomRequest path. The other path sends an extension request
    // with empty parameters and no room, and does nothing when there is no client.
    if (toRoom) return sendRoomRequest(command);
    if (client) client->Send(boost::make_shared<sfs::ExtensionRequest>(command, sfs::SFSObject::NewInstance()));
}

// ---- The door sale ---------------------------------------------------------------------------

void TableScene::takeHousePanels() {
    // Each panel pointer is assigned again on every call, to null when the layer or board is
    // missing, so none keeps pointing into an earlier layer. The board starts hidden and
    // renderDoorSale shows it during the sale.
    InGameBanCaiLayer* layer = houseLayerOf(mode_);
    doorSale = layer ? layer->board : nullptr;
    if (doorSale) doorSale->setTable(this);
    doorSaleTimer = doorSale ? doorSale->timer : nullptr;
    houseButtons = layer ? layer->buttons : nullptr;
    statusBetsButton = layer ? layer->statusBetsButton : nullptr;
    if (layer) {
        layer->onAskDoorTotals = engine::whileAlive(
            this, [](TableScene* scene) { scene->sendRequestSFS(P::GET_STATUS_BETS, true); });
    }
    if (houseButtons) {
        // The buttons may outlive the scene, so the callback holds it weakly and answers with an
        // empty name once the scene has gone.
        houseButtons->houseId = [table = engine::WeakRef<TableScene>(this)] {
            const TableScene* live = table.get();
            return live ? live->GetDealerID() : std::string();
        };
    }
    if (doorSale) doorSale->setVisible(false);
    showHousePanels();
}

void TableScene::showHousePanels() {
    if (houseButtons) houseButtons->setVisible(isHouse);
    if (statusBetsButton) statusBetsButton->setVisible(isHouse);
}

// Builds two lists of equal length, holders and amounts, in the order the panels expect. With
// three dice the placeholder makes the index equal to the door number, so door 4 is entry 4. With
// one die there is no placeholder: door 7 is entry 0 and door 8 is entry 1. A door that the
// holders list does not reach gets an empty name, and a door without a widget gets 0.
void TableScene::layOutDoorSale(const std::vector<std::string>& holders) {
    std::vector<std::string> shown;
    std::vector<double> amounts;
    // Three dice: a placeholder for index 0, then doors 1 to 6; one die: doors 7 and 8.
    if (!mode_.oneDie) {
        shown.emplace_back();
        amounts.push_back(0);
    }
    for (int door = mode_.firstSaleDoor; door <= mode_.lastSaleDoor; ++door) {
        shown.push_back(static_cast<std::size_t>(door) < holders.size() ? holders[static_cast<std::size_t>(door)] : "");
        LinhVat* linh = round().door(door);
        amounts.push_back(linh ? linh->totalCash() : 0);
    }
    if (doorSale) doorSale->UpdateViewWhenChangeDealer(shown, amounts);
    // The board is laid out for everyone, the buttons only while the user is the house.
    if (isHouse && houseButtons) houseButtons->UpdateView(shown, amounts);
}

// Follows the round's phase: in any phase but the door sale the buttons are disabled and the board
// is hidden. During the sale the holders are laid out first and the countdown is started last.
void TableScene::renderDoorSale(bool immediate) {
    if (round().phase() != P::State::DOOR_SALE) {
        if (houseButtons) houseButtons->DisableAllButton();
        if (doorSale) doorSale->setVisible(false);
        return;
    }
    if (doorSale) doorSale->setVisible(true);
    // The sale opens with every door the house's; a table entered during the sale shows it as
    // it stands.
    std::vector<std::string> holders = GetListDealerSlot();
    // Without immediate, the holders just read are replaced by the dealer for each sale door; with
    // it, they are shown as read.
    if (!immediate) {
        const std::string house = GetDealerID();
        for (int door = mode_.firstSaleDoor; door <= mode_.lastSaleDoor; ++door) holders[static_cast<std::size_t>(door)] = house;
    }
    layOutDoorSale(holders);
    if (doorSale) doorSale->StartBanCai(static_cast<float>(P::DOOR_SALE_WINDOW_MS));
}

void TableScene::followDoorHolders(const sfs::Room&, const std::vector<std::string>& changed) {
    // One flag for all doors, so an update that changes three holders at once still gives a single
    // layout and a single call to SendOptionToServer. Changes to other room variables end at the
    // check below.
    bool holderChanged = false;
    for (int door = mode_.firstSaleDoor; door <= mode_.lastSaleDoor; ++door) {
        for (const std::string& name : changed) holderChanged = holderChanged || name == P::doorOwnerVariable(door);
    }
    if (!holderChanged) return;
    layOutDoorSale(GetListDealerSlot());
    if (doorSale) doorSale->SendOptionToServer();
}
