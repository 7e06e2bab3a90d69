/*
 * Holds the table of events and the moves the event tests share. The table drives the tests' loops
 * and noEventScreen() alike, so an event added to it is opened and checked for leftovers without
 * further code. A move acts on the lobby, lets the animations run and then asserts settle(), so
 * the next one starts from a quiet screen. openHub() has to come before openTab(), which taps
 * inside the hub's layer.
 */
#include "EventFixture.h"

#include "engine/testing/InputInjector.h"
#include "framework/GModuleID.h"
#include "framework/GModuleLayer.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyTopControlLayer.h"

namespace lobby_test {

using M = ModuleIdDefine;

// Entries keep the address of the id pointer, not its value, so the pointer is read at the moment
// of use, whatever order the ids and this table are set up in.
const std::vector<EventFamily>& eventFamilies() {
    static const std::vector<EventFamily> families = {
        {"VipCodeChat",
         &M::LOBBY_VIP_CODE_CHAT_LAYER,
         {{"ButtonRule", &M::LOBBY_VIP_CODE_CHAT_RULE_LAYER},
          {"ButtonAwardList", &M::LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER},
          {"ButtonManageVipCode", &M::LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER},
          {"ButtonReward", &M::LOBBY_VIP_CODE_CHAT_REWARD_LAYER},
          {"ButtonHistory", &M::LOBBY_VIP_CODE_CHAT_HISTORY_LAYER}}},
        {"Refund",
         &M::LOBBY_REFUND_LAYER,
         {{"ButtonRule", &M::LOBBY_REFUND_RULE_LAYER},
          {"ButtonAwardList", &M::LOBBY_REFUND_AWARD_LIST_LAYER},
          {"ButtonManageVipCode", &M::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER},
          {"ButtonReward", &M::LOBBY_REFUND_REWARD_LAYER}}},
        {"NuoiCua",
         &M::LOBBY_NUOI_CUA_LAYER,
         {{"ButtonRule", &M::LOBBY_NUOI_CUA_RULE_LAYER},
          {"ButtonAwardList", &M::LOBBY_NUOI_CUA_AWARD_LIST_LAYER},
          {"ButtonManageVipCode", &M::LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER},
          {"ButtonReward", &M::LOBBY_NUOI_CUA_REWARD_LAYER}}},
        {"DailyReward",
         &M::LOBBY_DAILY_REWARD_LAYER,
         {{"ButtonRule", &M::LOBBY_DAILY_REWARD_RULE_LAYER},
          {"ButtonAwardList", &M::LOBBY_DAILY_REWARD_AWARD_LIST_LAYER},
          {"ButtonManageVipCode", &M::LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER},
          {"ButtonReward", &M::LOBBY_DAILY_REWARD_REWARD_LAYER}}},
        {"SuperSunday",
         &M::LOBBY_SUPER_SUNDAY_LAYER,
         {{"ButtonRule", &M::LOBBY_SUPER_SUNDAY_RULE_LAYER},
          {"ButtonAwardList", &M::LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER},
          {"ButtonManageVipCode", &M::LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER},
          {"ButtonReward", &M::LOBBY_SUPER_SUNDAY_REWARD_LAYER}}},
    };
    return families;
}

// Null for a null id or one without a factory. The cast is unchecked, so the id must belong to a
// module whose factory makes a GModuleLayer.
GModuleLayer* EventTest::layerOf(GModuleID* id) {
    return id && id->factory ? static_cast<GModuleLayer*>(id->factory()) : nullptr;
}

// The bar is hidden by hand because the hub is shown directly; a later topBarShown() then proves
// that closing brought the bar back. A failed ASSERT leaves only this helper, not the calling
// test.
void EventTest::openHub(GModuleID* hub) {
    LobbyTopControlLayer::Instance()->setVisible(false);
    GModuleManager::showModuleID(HomeScene::GetScene(), hub, false);
    letAnimationsRun();
    ASSERT_TRUE(settle());
}

void EventTest::openTab(GModuleID* hub, const char* button) {
    ASSERT_TRUE(tapIn(layerOf(hub), button)) << button;
    letAnimationsRun();
    ASSERT_TRUE(settle());
}

void EventTest::tapAndSettle(GModuleLayer* screen, const char* path) {
    ASSERT_TRUE(tapIn(screen, path)) << path;
    letAnimationsRun();
    ASSERT_TRUE(settle());
}

void EventTest::backKeyAndSettle() {
    engine::testing::pressBack();
    letAnimationsRun();
    ASSERT_TRUE(settle());
}

// Tabs are checked as well as hubs, since a tab can outlive its visit. The first screen found ends
// the search.
bool EventTest::noEventScreen() {
    for (const EventFamily& family : eventFamilies()) {
        if (shownInLobby(*family.hub)) return false;
        for (const auto& tab : family.tabs) {
            if (shownInLobby(*tab.second)) return false;
        }
    }
    return true;
}

// A bar that does not exist counts as not shown.
bool EventTest::topBarShown() {
    LobbyTopControlLayer* bar = LobbyTopControlLayer::existingInstance();
    return bar && bar->isVisible();
}

}  // namespace lobby_test
