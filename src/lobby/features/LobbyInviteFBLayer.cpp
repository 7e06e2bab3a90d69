/*
 * Carries an invitation through three asynchronous steps. A tap opens the native dialog,
 * InviteFriendFacebookDone receives the invited friends as one string and sends it on to the
 * service, and SendListIdInvitedCallback shows the answer as a notice or an error. The string is
 * passed on as received, without being split or checked beyond being non-empty.
 */
#include "lobby/features/LobbyInviteFBLayer.h"

#include "bridge/NativeHelper.h"
#include "framework/popups/MessageBox.h"
#include "net/ServerModel.h"

FeatureScreen::Options LobbyInviteFBLayer::options() const {
    return {Show::POPUP, Load::NOTIFY_ONLY, Close::BOTTOM_BAR, {}};
}

void LobbyInviteFBLayer::build() {
    bindTap("ButtonSend", &LobbyInviteFBLayer::ButtonSendHandle);
}

void LobbyInviteFBLayer::ButtonSendHandle(engine::Ref*) {
    NativeHelper::getInstance()->SendRequestInviteFacebook(
        engine::whileAlive(this,
                           [](LobbyInviteFBLayer* screen, engine::Node* node, engine::Value value) {
                               screen->InviteFriendFacebookDone(node, value);
                           }),
        this);
}

void LobbyInviteFBLayer::InviteFriendFacebookDone(engine::Node*, const engine::Value& value) {
    const std::string invited = value.asString();
    // A cancelled dialog invites nobody.
    if (invited.empty()) return;
    // The answer touches no widget, so it is shown even after the screen closed.
    ServerModel::getInstance()->SendRequestInvitedFriend(
        [](bool ok, std::string message) { SendListIdInvitedCallback(ok, message); }, invited);
}

// Being static, it can be called from the reply's lambda, which captures no screen.
void LobbyInviteFBLayer::SendListIdInvitedCallback(bool ok, const std::string& message) {
    if (ok) {
        MessageBox::notice(MessageBox::kTitleNotice, message);
    } else {
        MessageBox::notice(MessageBox::kTitleError, message);
    }
}
