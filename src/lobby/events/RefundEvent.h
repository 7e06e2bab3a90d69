/*
 * Declares the refund hub and its four tabs, which differ from the shared tab bases in their
 * service calls and a few display options; the manage tab lists dated amounts with a total.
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

// The refund event: its hub and tabs.
class LobbyRefundLayer : public GModuleSingleton<LobbyRefundLayer, EventHub> {
protected:
    GModuleID* tabId(Tab tab) const override;
};

class LobbyRefundRuleLayer : public EventTabOf<LobbyRefundRuleLayer, LobbyRefundLayer, RuleTab> {
protected:
    // No table bits: the rules are text alone, and buildContent prepares no row templates.
    int tables() const override { return 0; }
    void load() override;
};

class LobbyRefundAwardListLayer
    : public EventTabOf<LobbyRefundAwardListLayer, LobbyRefundLayer, AwardListTab> {
protected:
    Kind kind() const override { return Kind::REFUND; }
    const char* failureTitle() const override { return MessageBox::kTitleError; }
    void load() override;
};

class LobbyRefundManageLayer
    : public EventTabOf<LobbyRefundManageLayer, LobbyRefundLayer, RecordListTab> {
protected:
    // The share of 0.85 makes buildContent resize the list; false leaves the header's captions and
    // position as the layout has them.
    Look look() const override { return {MessageBox::kTitleError, 0.85f, false}; }
    void load() override;
};

class LobbyRefundRewardLayer
    : public EventTabOf<LobbyRefundRewardLayer, LobbyRefundLayer, RewardTab> {
protected:
    void requestList() override;
    void requestClaim(const std::string& id) override;
};
