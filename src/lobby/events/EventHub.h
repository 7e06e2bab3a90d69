#pragma once

#include <vector>

#include "engine/base/WeakRef.h"
#include "lobby/events/EventTab.h"
#include "shells/FeatureScreen.h"

class GModuleID;

// The popup of a lobby event: one button per tab and a close button. A tab button hides the hub
// and shows the tab over it; the tab's Back shows the hub again. The hub's own close returns to
// the announcement detail that opened it, or else to the lobby's top bar with its promotions
// asked for again.
class EventHub : public FeatureScreen {
public:
    enum class Tab { RULE, AWARD_LIST, MANAGE, REWARD, HISTORY };

    void ButtonRuleHandle(engine::Ref* sender);
    void ButtonAwardListHandle(engine::Ref* sender);
    void ButtonManageVipCodeHandle(engine::Ref* sender);
    void ButtonRewardHandle(engine::Ref* sender);
    void ButtonHistoryHandle(engine::Ref* sender);

protected:
    Options options() const override;
    std::vector<engine::Node*> openers() const override;
    void build() override;

    // The module of a tab, or null when the family has no such tab.
    virtual GModuleID* tabId(Tab tab) const = 0;
    // Shows a tab kept from an earlier visit instead of building it; false when there is none.
    virtual bool reopenKept(Tab) { return false; }

private:
    void openTab(Tab tab);

    // The tab last opened: while it is on its way out, a new tab would meet it half closed.
    engine::WeakRef<EventTab> lastTab_;
};
