#pragma once

#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"

// Over the profile (ModuleIdDefine::LOBBY_PROFILE_AVATAR_CHANGE_LAYER): the new avatar comes
// from the camera or from the gallery. It hands the choice to the profile and goes at once.
class LobbyProfileAvatarChangeChoseLayer
    : public GModuleSingleton<LobbyProfileAvatarChangeChoseLayer, FeatureScreen> {
public:
    void ButtonTakePhotoHandle(engine::Ref* sender);
    void ButtonPickPhotoHandle(engine::Ref* sender);
    void ButtonCancelHandle(engine::Ref* sender);

protected:
    Options options() const override;
    void build() override;
};
