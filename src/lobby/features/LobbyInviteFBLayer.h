#pragma once

#include <string>

#include "engine/base/Value.h"
#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"

// The Facebook invitation (ModuleIdDefine::LOBBY_INVITE_FB_LAYER), opened from the bottom bar:
// one button opens the Android side's invitation dialog; the friends invited are reported to
// the service.
class LobbyInviteFBLayer : public GModuleSingleton<LobbyInviteFBLayer, FeatureScreen> {
public:
    void ButtonSendHandle(engine::Ref* sender);
    void InviteFriendFacebookDone(engine::Node* node, const engine::Value& value);
    static void SendListIdInvitedCallback(bool ok, const std::string& message);

protected:
    Options options() const override;
    void build() override;
};
