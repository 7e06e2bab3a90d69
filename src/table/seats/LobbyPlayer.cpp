/*
 * Holds one invitable user and sends that user's invitation when the bound button is tapped. The
 * fields are filled by others after init, and userId must be set before a tap, as it is what the
 * server receives. The invited flag goes up at the first tap and is lowered again just by init.
 */
#include "table/seats/LobbyPlayer.h"

#include <boost/make_shared.hpp>

#include "engine/ui/Widget.h"
#include "model/SmartFoxConnection.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "table/TableProtocol.h"
#include "util/Tap.h"

bool LobbyPlayer::init() {
    if (!engine::Node::init()) return false;
    userId.clear();
    displayName.clear();
    coins = 0;
    vipLevel = 0;
    invited = false;
    return true;
}

// The button is remembered as well as bound, so the tap handler can dim it.
void LobbyPlayer::bindButton(engine::ui::Widget* widget) {
    button = widget;
    Tap::onTap(widget, this, &LobbyPlayer::onMoiBanButtonHandle);
}

void LobbyPlayer::onMoiBanButtonHandle(engine::Ref*) {
    // One invitation per invitee and opening, however fast the taps come.
    if (invited) return;
    // Set before anything is sent, so a further tap is stopped by the flag even if the button is
    // gone or still takes touches.
    invited = true;
    if (engine::ui::Widget* widget = button.get()) {
        widget->setTouchEnabled(false);
        widget->setOpacity(kInvitedOpacity);
    }
    // The instance is asked for after the check that it is set up; without a client nothing is
    // sent.
    auto client = SmartFoxConnection::IsInitialized() ? SmartFoxConnection::Instance()->client : nullptr;
    if (!client) return;
    auto params = sfs::SFSObject::NewInstance();
    params->PutUtfString(TableProtocol::KEY_INVITEE, userId);
    client->Send(boost::make_shared<sfs::ExtensionRequest>(TableProtocol::INVITE_USER, params));
}
