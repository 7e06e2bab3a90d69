#include "lobby/features/LobbyReceiveGoldLayer.h"

#include "net/ServerModel.h"
#include "shells/RowList.h"

void LobbyReceiveGoldLayer::load() {
    ServerModel::getInstance()->GetReceiveGoldInfo(reply<ServerModel::ReceiveGoldCallback>(
        [this](ReceiveGoldInfo* info) { GetInfoCallback(info); }));
}

void LobbyReceiveGoldLayer::GetInfoCallback(ReceiveGoldInfo* info) {
    if (!info) return;
    info_ = info;
    RowList::setText(root, "MessageText", info->msg);
    showClaimable(info->canGet);
    showBalance();
}

void LobbyReceiveGoldLayer::sendClaim() {
    ServerModel::getInstance()->GetReceiveGold(
        claimReply<ServerModel::FlagCallback>([this](bool ok) { GetReceiveGoldCallBack(ok); }));
}

void LobbyReceiveGoldLayer::GetReceiveGoldCallBack(bool ok) {
    claimDone(ok);
}
