#pragma once

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "lobby/features/GiftClaimScreen.h"
#include "net/records/ReceiveGoldInfo.h"

// The coin gift (ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER) for players low on coins.
class LobbyReceiveGoldLayer : public GModuleSingleton<LobbyReceiveGoldLayer, GiftClaimScreen> {
public:
    void GetInfoCallback(ReceiveGoldInfo* info);
    void GetReceiveGoldCallBack(bool ok);

protected:
    void load() override;
    void sendClaim() override;
    long giftValue() const override { return info_ ? info_->value : 0; }
    bool countersAtOnce() const override { return false; }

private:
    engine::RefPtr<ReceiveGoldInfo> info_;
};
