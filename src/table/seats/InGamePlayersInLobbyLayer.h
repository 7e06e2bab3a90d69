#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "table/popups/TablePopup.h"
#include "table/seats/LobbyPlayer.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

// The invitation list: the zone's users at no table, each with a button that invites that
// user to the room once. Asks the game server at every opening; the table scene hands the
// reply on to LoadPlayerList.
class InGamePlayersInLobbyLayer : public GModuleSingleton<InGamePlayersInLobbyLayer, TablePopup> {
public:
    bool init(GModuleID* id) override;
    void onHide() override;
    // Asks once it is on the table it is shown onto.
    void onEnter() override;
    void onExit() override;
    void onCloseButtonHandle(engine::Ref* sender);

    // How long the list waits under the loading blocker for the server.
    static constexpr const char* kWaitName = "InGamePlayersInLobbyLayer";

    void SendLobbyUserListRequest();
    // Fills the list from the players of its table.
    void LoadPlayerList();

    const std::vector<engine::RefPtr<LobbyPlayer>>& shownPlayers() const { return players_; }

private:
    friend class GModuleSingleton<InGamePlayersInLobbyLayer, TablePopup>;
    InGamePlayersInLobbyLayer() = default;

    std::vector<engine::RefPtr<LobbyPlayer>> players_;
    engine::RefPtr<engine::ui::Widget> rowTemplate_;
};
