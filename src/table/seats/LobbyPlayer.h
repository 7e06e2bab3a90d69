#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

// One user of the lobby whom the table's player may invite, from "getLobbyUserList_response",
// and the invite button of that user's cell.
class LobbyPlayer : public engine::Node {
public:
    ENGINE_CREATE_FUNC(LobbyPlayer)
    bool init() override;

    static constexpr std::uint8_t kInvitedOpacity = 128;

    // Binds the cell's invite button to this player.
    void bindButton(engine::ui::Widget* button);
    // Sends "invite_user" for this player once: the button then takes no more touches.
    void onMoiBanButtonHandle(engine::Ref* sender);

    std::string userId;
    std::string displayName;
    std::int64_t coins = 0;
    std::int32_t vipLevel = 0;
    bool invited = false;
    engine::WeakRef<engine::ui::Widget> button;

protected:
    LobbyPlayer() = default;
};
