/*
 * Gives the account screens the screens that open them and one way to report a refusal.
 */
#include "lobby/features/AccountScreens.h"

#include "framework/popups/MessageBox.h"
#include "lobby/features/FeatureModules.h"
#include "lobby/features/LobbySettingLayer.h"

namespace AccountScreens {

// An entry is null while its screen does not exist.
std::vector<engine::Node*> openers() {
    return {LobbyProfileLayer::existingInstance(), LobbySettingLayer::existingInstance()};
}

void showRefusal(const std::string& message, int code) {
    if (code != kSilentCode) MessageBox::notice(MessageBox::kTitleError, message);
}

}  // namespace AccountScreens
