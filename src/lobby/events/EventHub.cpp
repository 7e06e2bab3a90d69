/*
 * Opens the tabs of an event from one popup and makes sure only one is on its way at a time. Every
 * button handler goes through openTab, which asks the family for the module, hides the hub, then
 * shows a kept tab or a new one. A weak reference to the last tab built lets the next tap see
 * whether that tab is still leaving.
 */
#include "lobby/events/EventHub.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/GModuleID.h"
#include "framework/GModuleLayer.h"
#include "framework/GModuleManager.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"

FeatureScreen::Options EventHub::options() const {
    return {Show::POPUP, Load::NONE, Close::RETURN_OR_PROMOTION, {}};
}

std::vector<engine::Node*> EventHub::openers() const {
    return {LobbyAnnounmentDetailLayer::existingInstance()};
}

void EventHub::build() {
    bindTap("ButtonRule", &EventHub::ButtonRuleHandle);
    bindTap("ButtonAwardList", &EventHub::ButtonAwardListHandle);
    bindTap("ButtonManageVipCode", &EventHub::ButtonManageVipCodeHandle);
    bindTap("ButtonReward", &EventHub::ButtonRewardHandle);
    if (tabId(Tab::HISTORY)) bindTap("ButtonHistory", &EventHub::ButtonHistoryHandle);
}

void EventHub::ButtonRuleHandle(engine::Ref*) {
    openTab(Tab::RULE);
}

void EventHub::ButtonAwardListHandle(engine::Ref*) {
    openTab(Tab::AWARD_LIST);
}

void EventHub::ButtonManageVipCodeHandle(engine::Ref*) {
    openTab(Tab::MANAGE);
}

void EventHub::ButtonRewardHandle(engine::Ref*) {
    openTab(Tab::REWARD);
}

void EventHub::ButtonHistoryHandle(engine::Ref*) {
    openTab(Tab::HISTORY);
}

void EventHub::openTab(Tab tab) {
    GModuleID* id = tabId(tab);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // These checks come before the hub is hidden; otherwise a tap that opens no tab would leave
    // the user without either screen.
    if (!id || !scene || !acceptsReplies()) return;
    // A tab still sliding out after Back would only count a second show and then vanish,
    // leaving nothing on screen: the buttons wait until it is gone.
    if (EventTab* leaving = lastTab_.get()) {
        if (leaving->getIsInit() && leaving->isLeaving()) return;
    }
    setVisible(false);
    if (reopenKept(tab)) return;
    GModuleManager::showModuleID(scene, id, false);
    // A module without a factory, or whose layer is no EventTab, leaves this null, and then
    // nothing holds back the next tap.
    lastTab_ =
        id->factory ? dynamic_cast<EventTab*>(static_cast<GModuleLayer*>(id->factory())) : nullptr;
}
