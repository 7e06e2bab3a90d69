#include "lobby/features/AccountScreens.h"

#include "lobby/features/FeatureMessages.h"
#include "lobby/features/FeatureModules.h"
#include "lobby/features/LobbySettingLayer.h"

namespace AccountScreens {

std::vector<engine::Node*> openers() {
    return {LobbyProfileLayer::existingInstance(), LobbySettingLayer::existingInstance()};
}

void showRefusal(const std::string& message, int code) {
    if (code != kSilentCode) FeatureMessages::showServerError(message);
}

}  // namespace AccountScreens
