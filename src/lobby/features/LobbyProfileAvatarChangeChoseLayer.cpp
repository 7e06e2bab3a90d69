/*
 * Passes the choice of picture source to the profile screen, then closes. The profile is looked up
 * at the tap, not kept as a pointer.
 */
#include "lobby/features/LobbyProfileAvatarChangeChoseLayer.h"

#include "lobby/features/LobbyProfileLayer.h"

FeatureScreen::Options LobbyProfileAvatarChangeChoseLayer::options() const {
    return {Show::POPUP, Load::NONE, Close::INSTANT, {}};
}

void LobbyProfileAvatarChangeChoseLayer::build() {
    bindTap("ButtonTakePhoto", &LobbyProfileAvatarChangeChoseLayer::ButtonTakePhotoHandle);
    bindTap("ButtonPickImage", &LobbyProfileAvatarChangeChoseLayer::ButtonPickPhotoHandle);
    bindTap("ButtonCancel", &LobbyProfileAvatarChangeChoseLayer::ButtonCancelHandle);
}

void LobbyProfileAvatarChangeChoseLayer::ButtonTakePhotoHandle(engine::Ref*) {
    // With no profile there is nobody to take the photo, so the tap just closes this screen.
    if (LobbyProfileLayer* profile = LobbyProfileLayer::existingInstance()) {
        profile->TakePhotoAction();
    }
    onHide();
}

void LobbyProfileAvatarChangeChoseLayer::ButtonPickPhotoHandle(engine::Ref*) {
    if (LobbyProfileLayer* profile = LobbyProfileLayer::existingInstance()) {
        profile->PickPhotoAction();
    }
    onHide();
}

void LobbyProfileAvatarChangeChoseLayer::ButtonCancelHandle(engine::Ref*) {
    onHide();
}
