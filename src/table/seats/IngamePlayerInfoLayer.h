#pragma once

#include <string>

#include "framework/GModuleSingleton.h"
#include "table/popups/TablePopup.h"

class ProfileStatisticsInfo;

// One player's profile at the table: the statistics the service keeps of that player.
class IngamePlayerInfoLayer : public GModuleSingleton<IngamePlayerInfoLayer, TablePopup> {
public:
    bool init(GModuleID* id) override;
    void onHide() override;
    void onCloseButtonHandle(engine::Ref* sender);

    // Asks the service for the player's statistics; the reply fills the profile while it is
    // shown.
    void GetFriendProfile(const std::string& username);
    // No record (a refused call) fills nothing.
    void UpdateProfileStatisticInfo(ProfileStatisticsInfo* info);

private:
    friend class GModuleSingleton<IngamePlayerInfoLayer, TablePopup>;
    IngamePlayerInfoLayer() = default;
};
