/*
 * Declares an event hub and four of its tabs, each on a shared base that supplies the common
 * screen. The classes here add only what differs: their requests, and settings such as which
 * tables a tab has. Each tab names the hub as a template argument, which ties it to this event.
 */
#pragma once

#include "framework/GModuleSingleton.h"
#include "framework/popups/MessageBox.h"
#include "lobby/events/AwardListTab.h"
#include "lobby/events/CodeListTab.h"
#include "lobby/events/EventHub.h"
#include "lobby/events/EventTabOf.h"
#include "lobby/events/RewardTab.h"
#include "lobby/events/RuleTab.h"

// The VIP code chat event: its hub and tabs. The award list stays when the user goes back to
// the hub and closes with it.
class LobbyVipCodeChatLayer : public GModuleSingleton<LobbyVipCodeChatLayer, EventHub> {
protected:
    GModuleID* tabId(Tab tab) const override;
    bool reopenKept(Tab tab) override;
    void onClosed() override;
};

class LobbyVipCodeChatRuleLayer
    : public EventTabOf<LobbyVipCodeChatRuleLayer, LobbyVipCodeChatLayer, RuleTab> {
protected:
    // Two flags joined by bits. They match the two lists that load fills, so a change to one needs
    // the other.
    int tables() const override { return CARDS | PRIZES; }
    void load() override;
};

class LobbyVipCodeChatAwardList
    : public EventTabOf<LobbyVipCodeChatAwardList, LobbyVipCodeChatLayer, AwardListTab> {
protected:
    Kind kind() const override { return Kind::LAZY; }
    // Replaces the base's title for a failed request.
    const char* failureTitle() const override { return MessageBox::kTitleError; }
    void load() override;
};

class LobbyVipCodeChatManageVipcodeLayer
    : public EventTabOf<LobbyVipCodeChatManageVipcodeLayer, LobbyVipCodeChatLayer, CodeListTab> {
protected:
    void load() override;
};

class LobbyVipCodeChatRewardLayer
    : public EventTabOf<LobbyVipCodeChatRewardLayer, LobbyVipCodeChatLayer, RewardTab> {
protected:
    void requestList() override;
    void requestClaim(const std::string& id) override;
};
