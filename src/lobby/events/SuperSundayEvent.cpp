/*
 * Supplies the Super Sunday tabs from the service. Most of the reshaping is left to shared
 * helpers: withSchedule for the rules, tieredGroups for the winners, withServiceTotal for the
 * user's amounts and luckyReward for the rewards. The load() and requestList() methods therefore
 * just pair a request with its converter and pass the result to GetInfoCallback.
 */
#include "lobby/events/SuperSundayEvent.h"

#include "framework/ModuleIdDefine.h"
#include "lobby/events/EventReplies.h"
#include "net/ServerModel.h"
#include "net/records/SuperSundayAwardInfo.h"
#include "net/records/SuperSundayAwardItem.h"
#include "net/records/SuperSundayAwardListInfo.h"
#include "net/records/SuperSundayItem.h"
#include "net/records/SuperSundayManageInfo.h"
#include "net/records/SuperSundayManageItem.h"
#include "net/records/SuperSundayRewardInfo.h"
#include "net/records/SuperSundayRuleInfo.h"

GModuleID* LobbySuperSundayLayer::tabId(Tab tab) const {
    switch (tab) {
        case Tab::RULE:
            return ModuleIdDefine::LOBBY_SUPER_SUNDAY_RULE_LAYER;
        case Tab::AWARD_LIST:
            return ModuleIdDefine::LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER;
        case Tab::MANAGE:
            return ModuleIdDefine::LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER;
        case Tab::REWARD:
            return ModuleIdDefine::LOBBY_SUPER_SUNDAY_REWARD_LAYER;
        // No history module exists for this draw either, so the hub gets null.
        case Tab::HISTORY:
            return nullptr;
    }
    return nullptr;
}

void LobbySuperSundayRuleLayer::load() {
    ServerModel::getInstance()->GetSuperSundayRule(
        reply<ServerModel::EventRecordCallback<SuperSundayRuleInfo>>(
            [this](SuperSundayRuleInfo* info) {
                // Null is handled inside withSchedule, which returns content with ok false, so no
                // check is needed before the call.
                GetInfoCallback(RuleContent::withSchedule(info));
            }));
}

void LobbySuperSundayAwardList::load() {
    ServerModel::getInstance()->GetSuperSundayAwardList(
        reply<ServerModel::EventListCallback<SuperSundayAwardListInfo>>(
            [this](engine::RefVector<SuperSundayAwardListInfo> records, bool ok,
                   std::string message) {
                GetInfoCallback(EventReplies::tieredGroups(records), ok, message);
            }));
}

void LobbySuperSundayManageLayer::load() {
    ServerModel::getInstance()->GetSuperSundayManageInfo(
        reply<ServerModel::EventRecordCallback<SuperSundayManageInfo>>(
            [this](SuperSundayManageInfo* info) {
                // The total is the record's own sum and is not added up from the rows, so the two
                // can differ.
                GetInfoCallback(RecordContent::withServiceTotal(info));
            }));
}

void LobbySuperSundayRewardLayer::requestList() {
    // luckyReward turns a record into an EventReward; the id it sets is what a later claim sends
    // back.
    ServerModel::getInstance()->GetSuperSundayRewardInfo(
        reply<ServerModel::EventListCallback<SuperSundayRewardInfo>>(
            EventReplies::rewards<SuperSundayRewardInfo>(
                this, EventReplies::luckyReward<SuperSundayRewardInfo>)));
}

void LobbySuperSundayRewardLayer::requestClaim(const std::string& id) {
    ServerModel::getInstance()->GetSuperSundayReward(claimReply(), id);
}
