#pragma once

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "lobby/features/GiftClaimScreen.h"
#include "net/records/GoldHourInfo.h"

// The gold hour (ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER): its gift and the hours and minutes to
// the next one, counted down once a minute and held at 00:00 once it runs out.
class LobbyGoldHourLayer : public GModuleSingleton<LobbyGoldHourLayer, GiftClaimScreen> {
public:
    static constexpr float kTickSeconds = 60.f;
    static constexpr float kDigitFontSize = 150.f;

    ~LobbyGoldHourLayer() override;

    void GetInfoCallback(GoldHourInfo* info);
    void GetGoldHourCallBack(bool ok);
    void UpdateGoldHour(float dt);

protected:
    void load() override;
    void sendClaim() override;
    long giftValue() const override { return info_ ? info_->value : 0; }
    bool countersAtOnce() const override { return true; }

private:
    engine::RefPtr<GoldHourInfo> info_;
};
