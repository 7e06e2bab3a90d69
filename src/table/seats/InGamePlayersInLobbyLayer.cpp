/*
 * Runs one request under a loading blocker: init raises the blocker and starts a timed wait,
 * entering the scene sends the request, and LoadPlayerList fills the grid when the reply is handed
 * on. The wait ends by the reply's handling, by its timeout, which closes the list, or by the list
 * leaving the scene. Whoever ends the wait must also see to the blocker, or it would stay over the
 * table.
 */
#include "table/seats/InGamePlayersInLobbyLayer.h"

#include "engine/base/WeakRef.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/BlockerTimeout.h"
#include "table/TableProtocol.h"
#include "table/seats/PlayerGrid.h"
#include "table/seats/SeatTable.h"
#include "util/ChildAs.h"
#include "util/Tap.h"
#include "util/WeakInterface.h"

bool InGamePlayersInLobbyLayer::init(GModuleID* id) {
    if (!TablePopup::init(id)) return false;
    // The blocker goes onto the running scene, not onto this popup, so closing the popup does not
    // remove it by itself; onExit has to.
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                 ModuleIdDefine::LOADING_LAYER, false);
    // A reply that never comes takes the blocker down with a word and closes the list.
    BlockerTimeout::start(kWaitName, engine::whileAlive(this, [](InGamePlayersInLobbyLayer* layer) {
                              layer->onHide();
                          }));
    open(Show::POPUP);
    Tap::onTap(childAs<engine::ui::Widget>(root, "ButtonClose"), this,
               &InGamePlayersInLobbyLayer::onCloseButtonHandle);
    // The sample row is taken out of the layout once and kept, so that the grid can build its rows
    // from it at each fill.
    rowTemplate_ = takeRowTemplate(childAs<engine::ui::ListView>(root, "ListView"), "Item");
    return true;
}

void InGamePlayersInLobbyLayer::onEnter() {
    TablePopup::onEnter();
    SendLobbyUserListRequest();
}

void InGamePlayersInLobbyLayer::SendLobbyUserListRequest() {
    // With no table around, no request goes out and the wait is left to its timeout.
    if (SeatTable* table = nearestOffering<SeatTable>(this).get()) table->sendRoomRequest(TableProtocol::GET_LOBBY_USER_LIST);
}

// May be called again: the player list is replaced as a whole and the grid is filled from the
// start. The blocker is not touched here. Without a table the list comes out empty.
void InGamePlayersInLobbyLayer::LoadPlayerList() {
    SeatTable* table = nearestOffering<SeatTable>(this).get();
    players_ = table ? table->GetPlayersInLobby() : std::vector<engine::RefPtr<LobbyPlayer>>();
    PlayerGrid grid(childAs<engine::ui::ListView>(root, "ListView"), rowTemplate_);
    for (std::size_t i = 0; i < players_.size(); ++i) {
        LobbyPlayer* player = players_[i].get();
        engine::ui::Widget* cell = grid.cell(static_cast<int>(i));
        if (!cell) continue;
        PlayerGrid::fillCell(cell, {player->displayName, player->coins, player->vipLevel});
        // The button calls back into the player object, which players_ keeps alive while its cell
        // is shown.
        player->bindButton(childAs<engine::ui::Widget>(cell, "Button"));
    }
    grid.finish(static_cast<int>(players_.size()));
}

void InGamePlayersInLobbyLayer::onCloseButtonHandle(engine::Ref*) { onHide(); }

// The close button and the timeout both end up here, so a second call during the closing is
// ignored. The list is hidden before the popup's closing movement starts.
void InGamePlayersInLobbyLayer::onHide() {
    if (isClosing()) return;
    if (engine::Node* list = childAs(root, "ListView")) list->setVisible(false);
    popOut();
}

void InGamePlayersInLobbyLayer::onExit() {
    // A list gone before its reply takes its show of the blocker with it.
    if (BlockerTimeout::running(kWaitName) && BlockerTimeout::finish(kWaitName))
        GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
    TablePopup::onExit();
}
