/*
 * Sorts the server's replies about the house: door totals go to their own panel, the others become
 * a room announcement and, for some errors, a message box too. handle returns false for any other
 * command, which leaves it to the caller.
 */
#include "table/house/HouseReplies.h"

#include <cstdint>
#include <vector>

#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/house/IngameCanTien_Layer.h"

namespace {

namespace P = TableProtocol;

bool isHouseReply(const std::string& command) {
    for (const char* reply : {P::REGISTER_DEALER_RESPONSE, P::CANCEL_DEALER_RESPONSE, P::GET_DEALER_SLOT_RESPONSE,
                              P::RELEASE_DEALER_SLOT_RESPONSE, P::KICK_DEALER, P::SET_OPTION_RESPONSE,
                              P::SHOW_ROOM_MESS}) {
        if (command == reply) return true;
    }
    return false;
}

}  // namespace

bool HouseReplies::handle(const std::string& command, const sfs::SFSObject& params) {
    auto data = params.GetSFSObject(P::KEY_DATA);
    // Without data the reply still counts as handled and nothing is shown.
    if (command == P::STATUS_BETS_RESPONSE) {
        if (data) showDoorTotals(*data);
        return true;
    }
    if (!isHouseReply(command)) return false;
    auto code = params.GetInt(P::KEY_ERROR);
    auto message = params.GetUtfString(P::KEY_MESSAGE);
    // A missing code reads as ERROR_NONE; announce still runs, and errorText decides whether there
    // is something to say.
    announce(command, code ? *code : P::ERROR_NONE, message ? *message : std::string());
    return true;
}

void HouseReplies::announce(const std::string& command, std::int32_t code, const std::string& message) {
    const std::string text = P::errorText(command, code, message);
    if (!text.empty()) scene_.ShowRoomAnnoument(text);
    // The box does not depend on the announcement, and it shows the server's own message rather
    // than the text from errorText.
    if (!P::errorDisplay(command, code).thenServerMessageBox) return;
    MessageBox::notice(MessageBox::kTitleNotice, message, scene_.moduleParent());
}

void HouseReplies::showDoorTotals(const sfs::SFSObject& data) {
    auto dealer = data.GetIntArray(P::KEY_SUM_BET_FOR_DEALER);
    auto banker = data.GetIntArray(P::KEY_SUM_BET_FOR_BANKER);
    // Shown before the lookup below; if that still finds no panel, the totals are dropped.
    GModuleManager::showModuleID(scene_.moduleParent(), ModuleIdDefine::INGAME_CAN_TIEN_LAYER, false);
    IngameCanTien_Layer* panel = IngameCanTien_Layer::existingInstance();
    if (!panel) return;
    panel->updateDisplayed(dealer ? *dealer : std::vector<std::int32_t>(),
                           banker ? *banker : std::vector<std::int32_t>());
}
