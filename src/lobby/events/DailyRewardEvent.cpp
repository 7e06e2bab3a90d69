/*
 * Ties the daily draw to the shared event tabs: it maps each tab to its module and sends each
 * tab's request. Each load goes to ServerModel with a callback wrapped by reply, which turns the
 * net records into the tab's own content and hands that to the inherited GetInfoCallback.
 */
#include "lobby/events/DailyRewardEvent.h"

#include "framework/ModuleIdDefine.h"
#include "lobby/events/EventReplies.h"
#include "net/ServerModel.h"
#include "net/records/DailyRewardAwardInfo.h"
#include "net/records/DailyRewardAwardItem.h"
#include "net/records/DailyRewardAwardListInfo.h"
#include "net/records/DailyRewardItem.h"
#include "net/records/DailyRewardManageInfo.h"
#include "net/records/DailyRewardManageItem.h"
#include "net/records/DailyRewardRewardInfo.h"
#include "net/records/DailyRewardRuleInfo.h"

// Null for HISTORY makes the hub leave its history button unbound and openTab return before it
// hides the hub.
GModuleID* LobbyDailyRewardLayer::tabId(Tab tab) const {
    switch (tab) {
        case Tab::RULE:
            return ModuleIdDefine::LOBBY_DAILY_REWARD_RULE_LAYER;
        case Tab::AWARD_LIST:
            return ModuleIdDefine::LOBBY_DAILY_REWARD_AWARD_LIST_LAYER;
        case Tab::MANAGE:
            return ModuleIdDefine::LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER;
        case Tab::REWARD:
            return ModuleIdDefine::LOBBY_DAILY_REWARD_REWARD_LAYER;
        case Tab::HISTORY:
            return nullptr;
    }
    return nullptr;
}

void LobbyDailyRewardRuleLayer::load() {
    ServerModel::getInstance()->GetDailyRewardRule(
        reply<ServerModel::EventRecordCallback<DailyRewardRuleInfo>>(
            [this](DailyRewardRuleInfo* info) {
                GetInfoCallback(RuleContent::withSchedule(info));
            }));
}

// Each record becomes a group whose winners sit in its tiers, the form the TIERED kind shows. The
// records are converted before ok is looked at, so GetInfoCallback decides what a failed reply
// shows.
void LobbyDailyRewardAwardListLayer::load() {
    ServerModel::getInstance()->GetDailyRewardAwardList(
        reply<ServerModel::EventListCallback<DailyRewardAwardListInfo>>(
            [this](engine::RefVector<DailyRewardAwardListInfo> records, bool ok,
                   std::string message) {
                GetInfoCallback(EventReplies::tieredGroups(records), ok, message);
            }));
}

void LobbyDailyRewardManageLayer::load() {
    ServerModel::getInstance()->GetDailyRewardManageInfo(
        reply<ServerModel::EventRecordCallback<DailyRewardManageInfo>>(
            [this](DailyRewardManageInfo* info) {
                GetInfoCallback(RecordContent::withServiceTotal(info));
            }));
}

// EventReplies::rewards builds the callback: it runs luckyReward on each record, then passes the
// list, ok and message to this tab. luckyReward copies the id, money, content and datetime
// unchanged.
void LobbyDailyRewardRewardLayer::requestList() {
    ServerModel::getInstance()->GetDailyRewardRewardInfo(
        reply<ServerModel::EventListCallback<DailyRewardRewardInfo>>(
            EventReplies::rewards<DailyRewardRewardInfo>(
                this, EventReplies::luckyReward<DailyRewardRewardInfo>)));
}

// The answer goes to the shared claimReply, apart from the callback that fills the list.
void LobbyDailyRewardRewardLayer::requestClaim(const std::string& id) {
    ServerModel::getInstance()->GetDailyRewardReward(claimReply(), id);
}
