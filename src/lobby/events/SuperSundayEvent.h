/*
 * Declares the Super Sunday hub and its four tabs, which set titles, tables and list look for the
 * shared tab bases and supply the service calls behind them.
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

// The Super Sunday draw: its hub and tabs.
class LobbySuperSundayLayer : public GModuleSingleton<LobbySuperSundayLayer, EventHub> {
protected:
    GModuleID* tabId(Tab tab) const override;
};

class LobbySuperSundayRuleLayer
    : public EventTabOf<LobbySuperSundayRuleLayer, LobbySuperSundayLayer, RuleTab> {
protected:
    // Only the schedule is prepared, with its prize counts in the header and one row per draw
    // time.
    int tables() const override { return SCHEDULE; }
    void load() override;
};

class LobbySuperSundayAwardList
    : public EventTabOf<LobbySuperSundayAwardList, LobbySuperSundayLayer, AwardListTab> {
protected:
    Kind kind() const override { return Kind::TIERED; }
    const char* failureTitle() const override { return MessageBox::kTitleEventNotice; }
    void load() override;
};

class LobbySuperSundayManageLayer
    : public EventTabOf<LobbySuperSundayManageLayer, LobbySuperSundayLayer, RecordListTab> {
protected:
    // A share of 0 keeps the list's layout width, and true makes buildContent write the header
    // captions and move the header behind the layout's other items.
    Look look() const override { return {MessageBox::kTitleEventNotice, 0.f, true}; }
    void load() override;
};

class LobbySuperSundayRewardLayer
    : public EventTabOf<LobbySuperSundayRewardLayer, LobbySuperSundayLayer, RewardTab> {
protected:
    // Used when the list request fails; a refused claim still appears under kTitleError, which
    // ButtonItemCallback sets itself.
    const char* failureTitle() const override { return MessageBox::kTitleEventNotice; }
    void requestList() override;
    void requestClaim(const std::string& id) override;
};
