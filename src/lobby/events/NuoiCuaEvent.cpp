/*
 * Connects the feed crab event's hub and tabs to the service. The hub turns a tab choice into a
 * module id. A tab's load() or requestList() sends a ServerModel request, and the callback,
 * wrapped by reply(), reshapes the answer into the generic content that the base tab's
 * GetInfoCallback takes. Claims go out separately through requestClaim.
 */
#include "lobby/events/NuoiCuaEvent.h"

#include "framework/ModuleIdDefine.h"
#include "lobby/events/EventReplies.h"
#include "net/ServerModel.h"
#include "net/records/NuoiCuaAwardInfo.h"
#include "net/records/NuoiCuaAwardListInfo.h"
#include "net/records/NuoiCuaRewardInfo.h"
#include "net/records/NuoiCuaRuleInfo.h"
#include "net/records/NuoiCuaRuleItem.h"

GModuleID* LobbyNuoiCuaLayer::tabId(Tab tab) const {
    switch (tab) {
        case Tab::RULE:
            return ModuleIdDefine::LOBBY_NUOI_CUA_RULE_LAYER;
        case Tab::AWARD_LIST:
            return ModuleIdDefine::LOBBY_NUOI_CUA_AWARD_LIST_LAYER;
        case Tab::MANAGE:
            return ModuleIdDefine::LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER;
        case Tab::REWARD:
            return ModuleIdDefine::LOBBY_NUOI_CUA_REWARD_LAYER;
        // This event has no history tab, so there is no module id to give.
        case Tab::HISTORY:
            return nullptr;
    }
    return nullptr;
}

void LobbyNuoiCuaRuleLayer::load() {
    ServerModel::getInstance()->GetNuoiCuaRule(
        reply<ServerModel::EventRecordCallback<NuoiCuaRuleInfo>>([this](NuoiCuaRuleInfo* info) {
            // `info` can be null, and the text argument is evaluated before from() can test it,
            // hence the check here. from() then leaves ok false, and GetInfoCallback shows an
            // error instead of the cards.
            RuleContent content = RuleContent::from(info, info ? info->content : "");
            if (info) {
                for (NuoiCuaRuleItem* item : info->items) {
                    content.cards.push_back({item->money, item->num});
                }
            }
            GetInfoCallback(content);
        }));
}

void LobbyNuoiCuaAwardListLayer::load() {
    ServerModel::getInstance()->GetNuoiCuaAwardList(
        reply<ServerModel::EventListCallback<NuoiCuaAwardListInfo>>(
            [this](engine::RefVector<NuoiCuaAwardListInfo> records, bool ok, std::string message) {
                std::vector<AwardGroup> groups;
                for (NuoiCuaAwardListInfo* record : records) {
                    AwardGroup group{record->title, "", {}, {}};
                    int rank = 1;
                    for (NuoiCuaAwardInfo* item : record->items) {
                        // Ranks follow list order and restart in each group: groups of 3 and 2
                        // winners are numbered 1, 2, 3 and 1, 2. The fields are positional, so the
                        // empty fifth one keeps the date in sixth place.
                        group.winners.push_back({EventRows::number(rank++), item->name,
                                                 EventReplies::coins(item->coins), item->codeWin,
                                                 "", EventRows::twoLines(item->dateCreated)});
                    }
                    groups.push_back(std::move(group));
                }
                GetInfoCallback(groups, ok, message);
            }));
}

void LobbyNuoiCuaManageLayer::load() {
    ServerModel::getInstance()->GetNuoiCuaManageInfo(reply<ServerModel::EventCodesCallback>(
        [this](std::vector<std::string> codes, bool ok, std::string message) {
            GetInfoCallback(codes, ok, message);
        }));
}

void LobbyNuoiCuaRewardLayer::requestList() {
    ServerModel::getInstance()->GetNuoiCuaRewardInfo(
        reply<ServerModel::EventListCallback<NuoiCuaRewardInfo>>(
            EventReplies::rewards<NuoiCuaRewardInfo>(this, [](NuoiCuaRewardInfo* r) {
                // The order is that of EventReward: id, amount, title, date. Id and amount are
                // both int64_t there, so swapping them would still compile but claim by the wrong
                // number.
                return EventReward{r->feedCrabWinnerHistoryId, r->value, r->title, r->dateCreated};
            })));
}

void LobbyNuoiCuaRewardLayer::requestClaim(const std::string& id) {
    ServerModel::getInstance()->GetNuoiCuaReward(claimReply(), id);
}
