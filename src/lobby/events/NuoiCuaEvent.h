/*
 * Declares the feed crab hub and its four tabs, each a thin subclass that picks options and
 * supplies service calls while a shared tab base builds the layout and fills the rows.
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

// The feed crab event: its hub and tabs.
class LobbyNuoiCuaLayer : public GModuleSingleton<LobbyNuoiCuaLayer, EventHub> {
protected:
    GModuleID* tabId(Tab tab) const override;
};

class LobbyNuoiCuaRuleLayer : public EventTabOf<LobbyNuoiCuaRuleLayer, LobbyNuoiCuaLayer, RuleTab> {
protected:
    // With the card bit alone, RuleTab::buildContent prepares the CardList row and leaves the
    // prize and schedule templates null.
    int tables() const override { return CARDS; }
    void load() override;
};

class LobbyNuoiCuaAwardListLayer
    : public EventTabOf<LobbyNuoiCuaAwardListLayer, LobbyNuoiCuaLayer, AwardListTab> {
protected:
    Kind kind() const override { return Kind::FEED_CRAB; }
    const char* failureTitle() const override { return MessageBox::kTitleError; }
    void load() override;
};

class LobbyNuoiCuaManageLayer
    : public EventTabOf<LobbyNuoiCuaManageLayer, LobbyNuoiCuaLayer, CodeListTab> {
protected:
    float listWidthShare() const override { return 0.85f; }
    void load() override;
};

class LobbyNuoiCuaRewardLayer
    : public EventTabOf<LobbyNuoiCuaRewardLayer, LobbyNuoiCuaLayer, RewardTab> {
protected:
    void requestList() override;
    // Reached from RewardTab::ButtonItemHandle with the claim guard already held; `id` is the
    // tapped reward's id as text.
    void requestClaim(const std::string& id) override;
};
