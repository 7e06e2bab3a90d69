/*
 * Connects an event hub to its tabs and turns the service's replies into the rows those tabs draw.
 * The hub maps a tab to a module id, and brings back or hides the award list it keeps. Each tab's
 * load or requestList sends one request through ServerModel, with a callback wrapped by reply.
 * That callback copies the records into plain values and hands them to the shared tab code, mostly
 * through GetInfoCallback.
 */
#include "lobby/events/VipCodeChatEvent.h"

#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/events/EventReplies.h"
#include "net/ServerModel.h"
#include "net/records/VipCodeChatAwardInfo.h"
#include "net/records/VipCodeChatAwardListInfo.h"
#include "net/records/VipCodeChatRewardInfo.h"
#include "net/records/VipCodeChatRuleInfo.h"
#include "net/records/VipCodeChatRuleItem.h"
#include "net/records/VipCodeChatRuleReward.h"

GModuleID* LobbyVipCodeChatLayer::tabId(Tab tab) const {
    switch (tab) {
        case Tab::RULE:
            return ModuleIdDefine::LOBBY_VIP_CODE_CHAT_RULE_LAYER;
        case Tab::AWARD_LIST:
            return ModuleIdDefine::LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER;
        case Tab::MANAGE:
            return ModuleIdDefine::LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER;
        case Tab::REWARD:
            return ModuleIdDefine::LOBBY_VIP_CODE_CHAT_REWARD_LAYER;
        case Tab::HISTORY:
            return ModuleIdDefine::LOBBY_VIP_CODE_CHAT_HISTORY_LAYER;
    }
    // Reached only by a value outside the cases above, so a new tab needs its own case or its id
    // is null.
    return nullptr;
}

// True means the kept award list was shown again and needs no new module. Any other tab, or a list
// not yet created or initialised, gives false.
bool LobbyVipCodeChatLayer::reopenKept(Tab tab) {
    LobbyVipCodeChatAwardList* kept = LobbyVipCodeChatAwardList::existingInstance();
    if (tab != Tab::AWARD_LIST || !kept || !kept->getIsInit()) return false;
    kept->ActionAppear();
    return true;
}

// The award list outlives a return to the hub, so it has to be hidden here, when the hub itself
// closes.
void LobbyVipCodeChatLayer::onClosed() {
    LobbyVipCodeChatAwardList* kept = LobbyVipCodeChatAwardList::existingInstance();
    if (kept && kept->getIsInit()) {
        GModuleManager::hideModuleID(ModuleIdDefine::LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER);
    }
}

void LobbyVipCodeChatRuleLayer::load() {
    ServerModel::getInstance()->GetVipVipCodeChatRule(
        reply<ServerModel::EventRecordCallback<VipCodeChatRuleInfo>>(
            [this](VipCodeChatRuleInfo* info) {
                // A null info still yields a content value, with empty text, so the screen gets
                // its callback either way.
                RuleContent content = RuleContent::from(info, info ? info->content : "");
                if (info) {
                    for (VipCodeChatRuleItem* item : info->items) {
                        content.cards.push_back({item->money, item->num});
                    }
                    for (VipCodeChatRuleReward* reward : info->rewards) {
                        // Filled by position: number, rank, daily reward, end reward. Reordering
                        // the fields of the prize type would silently swap columns.
                        content.prizes.push_back(
                            {reward->num, reward->rank, reward->dailyreward, reward->endreward});
                    }
                }
                GetInfoCallback(content);
            }));
}

void LobbyVipCodeChatAwardList::load() {
    ServerModel::getInstance()->GetVipCodeChatAwardList(
        reply<ServerModel::EventListCallback<VipCodeChatAwardListInfo>>(
            [this](engine::RefVector<VipCodeChatAwardListInfo> records, bool ok,
                   std::string message) {
                std::vector<AwardGroup> groups;
                for (VipCodeChatAwardListInfo* record : records) {
                    // Starts with the date and result and two empty members; the winners are added
                    // below, in the record's order.
                    AwardGroup group{record->dateCreated, record->kqxs, {}, {}};
                    for (VipCodeChatAwardInfo* item : record->items) {
                        group.winners.push_back({item->rank, item->name,
                                                 EventReplies::coins(item->coins), item->codeWin,
                                                 EventRows::number(item->deviation), ""});
                    }
                    groups.push_back(std::move(group));
                }
                // Runs for a failed reply too: ok and message pass through unchanged, and the
                // receiver decides what to show.
                GetInfoCallback(groups, ok, message);
            }));
}

void LobbyVipCodeChatManageVipcodeLayer::load() {
    ServerModel::getInstance()->GetVipCodeChatManageInfo(reply<ServerModel::EventCodesCallback>(
        [this](std::vector<std::string> codes, bool ok, std::string message) {
            GetInfoCallback(codes, ok, message);
        }));
}

void LobbyVipCodeChatRewardLayer::requestList() {
    ServerModel::getInstance()->GetVipCodeChatRewardInfo(reply<ServerModel::EventListCallback<
                                                             VipCodeChatRewardInfo>>(
        EventReplies::rewards<VipCodeChatRewardInfo>(this, [](VipCodeChatRewardInfo* r) {
            return EventReward{r->vipCodeChatDailyHistoryId, r->value, r->title, r->dateCreated};
        })));
}

void LobbyVipCodeChatRewardLayer::requestClaim(const std::string& id) {
    ServerModel::getInstance()->GetVipCodeChatReward(claimReply(), id);
}
