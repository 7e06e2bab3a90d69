#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/popups/MessageBox.h"
#include "lobby/events/EventTab.h"
#include "net/RequestGuard.h"
#include "net/ServerModel.h"

// A reward the user won in an event and has not taken yet.
struct EventReward {
    int64_t id = 0;
    int64_t amount = 0;
    std::string title;
    std::string date;
};

// The user's rewards of an event, one row each with a claim button. A paid claim credits the
// balance at once, flies coins from the button to the balance line and, when they land,
// rewrites the line and asks for the list again.
class RewardTab : public EventTab {
public:
    static constexpr int kFlightZOrder = 99;

    void GetInfoCallback(const std::vector<EventReward>& rewards, bool ok,
                         const std::string& message);
    void ButtonItemHandle(engine::Ref* sender);
    void ButtonItemCallback(bool ok, const std::string& message);

    const std::vector<EventReward>& rewards() const { return rewards_; }
    // A claim is on its way or its coins are flying: every claim button waits.
    bool isClaiming() const { return claim_.isHeld(); }

protected:
    virtual const char* failureTitle() const { return MessageBox::kTitleError; }
    // The family's list call, its reply to GetInfoCallback.
    virtual void requestList() = 0;
    // The family's claim call for `id` (decimal), with claimReply() as its callback.
    virtual void requestClaim(const std::string& id) = 0;
    // To ButtonItemCallback while the tab is shown; the claim is settled whether it is
    // answered or not, and an unanswered one can be claimed again.
    ServerModel::ResultCallback claimReply();
    void buildContent() override;
    void load() override { requestList(); }

private:
    void showBalance();
    void landed();

    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    std::vector<EventReward> rewards_;
    EventReward claimed_;
    int claimedRow_ = -1;
    RequestGuard claim_;
};
