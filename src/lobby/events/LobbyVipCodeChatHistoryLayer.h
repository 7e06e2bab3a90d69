#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "lobby/events/EventTab.h"
#include "lobby/events/EventTabOf.h"
#include "net/records/VipcodeChatHistoryInfo.h"

class LobbyVipCodeChatLayer;

// The VIP code chat payouts of the user, one numbered row each with the date, the user's
// display name and the coins or the prize.
class LobbyVipCodeChatHistoryLayer
    : public EventTabOf<LobbyVipCodeChatHistoryLayer, LobbyVipCodeChatLayer, EventTab> {
public:
    void GetInfoCallback(const engine::RefVector<VipcodeChatHistoryInfo>& records, bool ok,
                         const std::string& message);

    // "25N Xu" for coins above 0, else the prize's text.
    static std::string prizeText(const VipcodeChatHistoryInfo& record);

protected:
    void buildContent() override;
    void load() override;

private:
    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefVector<VipcodeChatHistoryInfo> records_;
};
