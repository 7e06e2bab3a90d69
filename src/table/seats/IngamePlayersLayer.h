#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "table/popups/TablePopup.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

// The room's player list: the players of the room who hold no seat and are not the house,
// five to a row, with their names, money, VIP marks and avatars.
class IngamePlayersLayer : public GModuleSingleton<IngamePlayersLayer, TablePopup> {
public:
    bool init(GModuleID* id) override;
    // Filled once on the table it is shown onto.
    void onEnter() override;
    void onHide() override;
    void onCloseButtonHandle(engine::Ref* sender);
    void InitPlayersInfo();

    const std::vector<std::string>& shownPlayers() const { return playerIds_; }

private:
    friend class GModuleSingleton<IngamePlayersLayer, TablePopup>;
    IngamePlayersLayer() = default;

    std::vector<std::string> playerIds_;
    engine::RefPtr<engine::ui::Widget> rowTemplate_;
};
