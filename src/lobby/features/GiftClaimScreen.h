#pragma once

#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"
#include "net/RequestGuard.h"
#include "shells/FeatureScreen.h"

// A promotion screen with one gift to claim ("ButtonReceive"), its message ("MessageText"), a
// note shown once it cannot be claimed ("RewardText") and the balance line ("MoneyBorder" >
// "Text"): the gold hour and the coin gift. A claim credits the gift, refreshes the header and
// flies the coins to the balance line; the button stays off from the tap until a refusal or a
// claim that goes unanswered, which leaves the screen as it was.
class GiftClaimScreen : public FeatureScreen {
public:
    static constexpr const char* kAlreadyClaimed =
        "Tài khoản hoặc thiết bị của bạn đã được nhận thưởng";

    void ButtonReceiveHandle(engine::Ref* sender);
    void ShowRewardText();
    bool claiming() const { return claim_.isHeld(); }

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
    // The claim's callback: shown-only like every reply, and settling the claim either way.
    template <class Callback, class F>
    Callback claimReply(F fn) {
        return reply<Callback>(std::move(fn)).settling(claim_, [this] { claimUnanswered(); });
    }
    // The button bright and enabled exactly when `canGet`; the note shown when not.
    void showClaimable(bool canGet);
    void showBalance();

private:
    void claimUnanswered();

    engine::ui::Widget* button_ = nullptr;  // part of the layout
    RequestGuard claim_;
};
