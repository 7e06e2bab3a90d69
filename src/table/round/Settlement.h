#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "table/round/PayoutQueue.h"

class TableScene;
class TienBay;

// The paid round on the board: every chip flies to where its money goes (a losing stake to its
// door's owner, winnings from the owner to the player, a winning stake back to the player), and
// the user's own result floats into the user's money. The table computes no money: the user's
// result is the server's "money_gain". Works on the scene it is given.
class Settlement {
public:
    explicit Settlement(TableScene& scene) : scene_(scene) {}

    // Kinds of flight.
    static constexpr int kToOwner = PayoutFlight::kToOwner;
    static constexpr int kWinnings = PayoutFlight::kWinnings;
    static constexpr int kBackToPlayer = PayoutFlight::kBackToPlayer;
    static constexpr float kToOwnerDelay = PayoutQueue::kToOwnerDelay;
    static constexpr float kWinningsDelay = PayoutQueue::kWinningsDelay;
    static constexpr float kBackDelay = PayoutQueue::kBackDelay;

    void ShowResultMatch();
    void ShowMySelfBetResult();
    // Stops the floating result and what its end would write, so the chip bar keeps the figures
    // it is given next (the server pays at the result panel, maybe before the float ends).
    void cancelOwnResult();
    void playX2X3Sound();
    // The owner of each door, "" for the house; index 0 unused.
    std::vector<std::string> GetListDealerSlot() const;

    // The floating result's text of a gain: "+" or "-" and the short amount.
    static std::string resultText(double gain);

private:
    void PlayMoneyResultSFX(float delay);

    TableScene& scene_;
};
