#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"
#include "lobby/features/FeatureScreen.h"

// A promotion screen with one gift to claim ("ButtonReceive"), its message ("MessageText"), a
// note shown once it cannot be claimed ("RewardText") and the balance line ("MoneyBorder" >
// "Text"): the gold hour and the coin gift. A claim credits the gift, refreshes the header and
// flies the coins to the balance line; the button stays off from the tap until a refusal.
class GiftClaimScreen : public FeatureScreen {
public:
    static constexpr const char* kAlreadyClaimed =
        "Tài khoản hoặc thiết bị của bạn đã được nhận thưởng";

    void ButtonReceiveHandle(engine::Ref* sender);
    void ShowRewardText();
    bool claiming() const { return claiming_; }

protected:
    Options options() const override;
    void build() override;
    std::vector<engine::Node*> openers() const override;

    // The claim's service call; its reply goes to claimDone.
    virtual void sendClaim() = 0;
    // The gift's coins, 0 before the info reply.
    virtual long giftValue() const = 0;
    // The counters changed at once (gold hour) or when the coins have landed.
    virtual bool countersAtOnce() const = 0;

    void claimDone(bool ok);
    // The button bright and enabled exactly when `canGet`; the note shown when not.
    void showClaimable(bool canGet);
    void showBalance();

private:
    engine::ui::Widget* button_ = nullptr;  // part of the layout
    bool claiming_ = false;
};
