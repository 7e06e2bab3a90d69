/*
 * Gives the refund event's tabs their data. Each load() or requestList() sends a ServerModel
 * request whose callback converts the answer into RuleContent, AwardGroup, RecordContent or
 * EventReward values and hands them to the base tab for drawing. A claim takes its own path:
 * requestClaim sends it, and claimReply() brings the result back to RewardTab.
 */
#include "lobby/events/RefundEvent.h"

#include "framework/ModuleIdDefine.h"
#include "lobby/events/EventReplies.h"
#include "net/ServerModel.h"
#include "net/records/RefundAwardInfo.h"
#include "net/records/RefundAwardListInfo.h"
#include "net/records/RefundManageAwardInfo.h"
#include "net/records/RefundRewardInfo.h"
#include "net/records/RefundRuleInfo.h"

GModuleID* LobbyRefundLayer::tabId(Tab tab) const {
    switch (tab) {
        case Tab::RULE:
            return ModuleIdDefine::LOBBY_REFUND_RULE_LAYER;
        case Tab::AWARD_LIST:
            return ModuleIdDefine::LOBBY_REFUND_AWARD_LIST_LAYER;
        case Tab::MANAGE:
            return ModuleIdDefine::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER;
        case Tab::REWARD:
            return ModuleIdDefine::LOBBY_REFUND_REWARD_LAYER;
        case Tab::HISTORY:
            return nullptr;
    }
    return nullptr;
}

void LobbyRefundRuleLayer::load() {
    ServerModel::getInstance()->GetRefundRule(
        reply<ServerModel::EventRecordCallback<RefundRuleInfo>>([this](RefundRuleInfo* info) {
            // A null record gives ok false and an empty message, which GetInfoCallback treats as a
            // failure; the text is then never shown.
            GetInfoCallback(RuleContent::from(info, info ? info->content : ""));
        }));
}

void LobbyRefundAwardListLayer::load() {
    ServerModel::getInstance()->GetRefundAwardList(
        reply<ServerModel::EventListCallback<RefundAwardListInfo>>(
            [this](engine::RefVector<RefundAwardListInfo> records, bool ok, std::string message) {
                std::vector<AwardGroup> groups;
                for (RefundAwardListInfo* record : records) {
                    // The group is headed by its date here, not by a title. Its winners fill only
                    // rank, name and coins, and the three trailing fields stay blank to match the
                    // positional layout.
                    AwardGroup group{record->dateCreated, "", {}, {}};
                    int rank = 1;
                    for (RefundAwardInfo* item : record->items) {
                        group.winners.push_back({EventRows::number(rank++), item->name,
                                                 EventReplies::coins(item->value), "", "", ""});
                    }
                    groups.push_back(std::move(group));
                }
                GetInfoCallback(groups, ok, message);
            }));
}

void LobbyRefundManageLayer::load() {
    ServerModel::getInstance()->GetRefundManageInfo(
        reply<ServerModel::EventListCallback<RefundManageAwardInfo>>(
            [this](engine::RefVector<RefundManageAwardInfo> records, bool ok, std::string message) {
                // The callback carries no total, so it is added up from the rows: 200000 and 50000
                // give 250000. When ok is false, GetInfoCallback shows the message and ignores
                // rows and total.
                RecordContent content{ok, message, {}, 0};
                // Summed wide: many large refunds must not wrap into a negative total.
                for (RefundManageAwardInfo* record : records) {
                    content.rows.push_back({record->dateCreated, record->value});
                    content.total += record->value;
                }
                GetInfoCallback(content);
            }));
}

void LobbyRefundRewardLayer::requestList() {
    ServerModel::getInstance()->GetRefundRewardInfo(
        reply<ServerModel::EventListCallback<RefundRewardInfo>>(
            EventReplies::rewards<RefundRewardInfo>(this, [](RefundRewardInfo* r) {
                // giveBetMoneyId becomes EventReward::id, the number that a tap later sends back
                // through requestClaim.
                return EventReward{r->giveBetMoneyId, r->value, r->title, r->dateCreated};
            })));
}

void LobbyRefundRewardLayer::requestClaim(const std::string& id) {
    // The callback has to be claimReply(): it settles the guard taken by the tap, and without that
    // the claim buttons would go on waiting.
    ServerModel::getInstance()->GetRefundReward(claimReply(), id);
}
