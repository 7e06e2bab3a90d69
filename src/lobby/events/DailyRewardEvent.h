/*
 * Declares the hub and four tabs of one event, with the behaviour left to shared base classes.
 * Each tab names itself, this hub and a tab kind to EventTabOf, and overrides only its settings
 * and requests. There is no history tab.
 */
#pragma once

#include "framework/GModuleSingleton.h"
#include "framework/popups/MessageBox.h"
#include "lobby/events/AwardListTab.h"
#include "lobby/events/EventHub.h"
#include "lobby/events/EventTabOf.h"
#include "lobby/events/RecordListTab.h"
#include "lobby/events/RewardTab.h"
#include "lobby/events/RuleTab.h"

// The daily lucky draw: its hub and tabs.
class LobbyDailyRewardLayer : public GModuleSingleton<LobbyDailyRewardLayer, EventHub> {
protected:
    GModuleID* tabId(Tab tab) const override;
};

// Through EventTabOf, hub() gives the existing LobbyDailyRewardLayer, the screen this tab names as
// its opener.
class LobbyDailyRewardRuleLayer
    : public EventTabOf<LobbyDailyRewardRuleLayer, LobbyDailyRewardLayer, RuleTab> {
protected:
    int tables() const override { return SCHEDULE; }
    void load() override;
};

class LobbyDailyRewardAwardListLayer
    : public EventTabOf<LobbyDailyRewardAwardListLayer, LobbyDailyRewardLayer, AwardListTab> {
protected:
    // Must match load, which fills the tiers of each group and leaves the group's own winners
    // empty.
    Kind kind() const override { return Kind::TIERED; }
    const char* failureTitle() const override { return MessageBox::kTitleEventNotice; }
    void load() override;
};

class LobbyDailyRewardManageLayer
    : public EventTabOf<LobbyDailyRewardManageLayer, LobbyDailyRewardLayer, RecordListTab> {
protected:
    Look look() const override { return {MessageBox::kTitleEventNotice, 0.f, true}; }
    void load() override;
};

class LobbyDailyRewardRewardLayer
    : public EventTabOf<LobbyDailyRewardRewardLayer, LobbyDailyRewardLayer, RewardTab> {
protected:
    const char* failureTitle() const override { return MessageBox::kTitleEventNotice; }
    void requestList() override;
    void requestClaim(const std::string& id) override;
};
