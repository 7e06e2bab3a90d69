// The reply branches of the event calls. The five events answer in three shapes, each read by
// one helper here: a record that carries the reply's status (rules, own records), a list with
// ok and message (award lists, codes, rewards, history), and a claim (ok, message). Each branch
// only names its slot, its list member and how one element fills one record; the daily lucky
// and Super Sunday twins share even that.
//
// At status 1 a branch's main list (or object) must be present and not null, else it calls
// nothing back. Any list that is present but not an array holds no elements, and an element
// that is not an object has no members: its record keeps its defaults.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/RefVector.h"
#include "net/ReplyFields.h"
#include "net/ServerModel.h"
#include "net/records/DailyRewardAwardListInfo.h"
#include "net/records/DailyRewardManageInfo.h"
#include "net/records/DailyRewardRewardInfo.h"
#include "net/records/DailyRewardRuleInfo.h"
#include "net/records/NuoiCuaAwardListInfo.h"
#include "net/records/NuoiCuaRewardInfo.h"
#include "net/records/NuoiCuaRuleInfo.h"
#include "net/records/RefundAwardListInfo.h"
#include "net/records/RefundManageAwardInfo.h"
#include "net/records/RefundRewardInfo.h"
#include "net/records/RefundRuleInfo.h"
#include "net/records/SuperSundayAwardListInfo.h"
#include "net/records/SuperSundayManageInfo.h"
#include "net/records/SuperSundayRewardInfo.h"
#include "net/records/SuperSundayRuleInfo.h"
#include "net/records/VipCodeChatAwardListInfo.h"
#include "net/records/VipCodeChatRewardInfo.h"
#include "net/records/VipCodeChatRuleInfo.h"
#include "net/records/VipcodeChatHistoryInfo.h"
#include "util/RapidUtils.h"

namespace {

using namespace reply_fields;  // member, text, integer, flag, low32

using rapidjson::Value;
using Codes = std::vector<std::string>;

// Appends one record per element of `array`, in order, each filled by fill(record, element).
// A fill that reads a nested list returns whether it could make all its records. False when a
// record could not be made.
template <class Record, class Fill>
bool appendRecords(const Value& array, engine::RefVector<Record>& out, const Fill& fill) {
    if (!array.IsArray()) return true;
    for (const Value& element : array.GetArray()) {
        Record* record = Record::create();
        if (!record) return false;
        out.pushBack(record);
        if constexpr (std::is_same_v<std::invoke_result_t<const Fill&, Record&, const Value&>,
                                     bool>) {
            if (!fill(*record, element)) return false;
        } else {
            fill(*record, element);
        }
    }
    return true;
}

// How a list reply's main array becomes its list of records.
template <class Fill>
auto records(Fill fill) {
    return [fill](auto& list, const Value& array) { return appendRecords(array, list, fill); };
}

// How a codes reply's main array becomes its list of texts.
bool appendCodes(Codes& codes, const Value& array) {
    if (!array.IsArray()) return true;
    for (const Value& element : array.GetArray()) codes.push_back(text(element, "code"));
    return true;
}

// A reply whose record carries the status: the refusal's "msg", or what `fill` reads at
// status 1; fill returning false (its main list missing) ends the branch without a callback.
template <class Record, class Fill>
void answerRecord(const Value& root, int status, const ServiceCallback<Record*>& callback,
                  const Fill& fill) {
    Record* record = Record::create();
    if (!record) return;
    record->status = status;
    if (status != 1) {
        record->msg = text(root, "msg");
    } else if (!fill(*record, root)) {
        return;
    }
    callback(record);
}

// A list reply: an empty list, false and "msg" on a refusal; at status 1 the member `key` is
// required and `append` fills the list from it.
template <class List, class Append>
void answerList(const Value& root, int status, const char* key,
                const ServiceCallback<List, bool, std::string>& callback, const Append& append) {
    List list;
    if (status != 1) {
        callback(list, false, text(root, "msg"));
        return;
    }
    const Value& items = member(root, key);
    if (items.IsNull() || !append(list, items)) return;
    callback(list, true, std::string());
}

void answerClaim(const Value& root, int status, const ServerModel::ResultCallback& callback) {
    if (status == 1) {
        callback(true, std::string());
    } else {
        callback(false, text(root, "msg"));
    }
}

// VIP code chat.

void fillVipRuleItem(VipCodeChatRuleItem& item, const Value& e) {
    item.num = integer(e, "num");
    item.money = low32(e, "money");
}

void fillVipRuleReward(VipCodeChatRuleReward& reward, const Value& e) {
    reward.rank = text(e, "rank");
    reward.num = integer(e, "num");
    reward.dailyreward = low32(e, "dailyreward");
    reward.endreward = low32(e, "endreward");
}

bool fillVipRule(VipCodeChatRuleInfo& rule, const Value& root) {
    rule.content = text(root, "content");
    const Value& items = member(root, "items");
    const Value& rewards = member(root, "rewards");
    if (items.IsNull() || rewards.IsNull()) return false;
    return appendRecords(items, rule.items, fillVipRuleItem) &&
           appendRecords(rewards, rule.rewards, fillVipRuleReward);
}

void fillVipWinner(VipCodeChatAwardInfo& winner, const Value& e) {
    winner.rank = text(e, "rank");
    winner.name = text(e, "name");
    winner.codeWin = text(e, "codeWin");
    winner.deviation = integer(e, "deviation");
    winner.coins = low32(e, "coins");
}

bool fillVipAwardGroup(VipCodeChatAwardListInfo& group, const Value& e) {
    group.dateCreated = text(e, "dateCreated");
    group.kqxs = text(e, "kqxs");
    return appendRecords(member(e, "items"), group.items, fillVipWinner);
}

void fillVipReward(VipCodeChatRewardInfo& reward, const Value& e) {
    reward.title = text(e, "title");
    reward.dateCreated = text(e, "dateCreated");
    reward.vipCodeChatDailyHistoryId = integer(e, "vipCodeChatDailyHistoryId");
    reward.value = low32(e, "value");
}

// The only event keys that begin with a capital.
void fillVipHistory(VipcodeChatHistoryInfo& line, const Value& e) {
    line.item = text(e, "Item");
    line.dateCreate = text(e, "DateCreate");
    line.coins = low32(e, "Coins");
}

// Refund.

bool fillRefundRule(RefundRuleInfo& rule, const Value& root) {
    rule.content = text(root, "content");
    return true;
}

void fillRefundAward(RefundAwardInfo& row, const Value& e) {
    row.name = text(e, "name");
    row.value = low32(e, "value");
}

bool fillRefundAwardGroup(RefundAwardListInfo& group, const Value& e) {
    group.dateCreated = text(e, "dateCreated");
    return appendRecords(member(e, "items"), group.items, fillRefundAward);
}

void fillRefundRecord(RefundManageAwardInfo& record, const Value& e) {
    record.dateCreated = text(e, "dateCreated");
    record.value = low32(e, "value");
}

void fillRefundReward(RefundRewardInfo& reward, const Value& e) {
    reward.dateCreated = text(e, "dateCreated");
    reward.title = text(e, "title");
    reward.value = low32(e, "value");
    reward.giveBetMoneyId = integer(e, "giveBetMoneyId");
}

// Feed crab.

void fillNuoiCuaRuleItem(NuoiCuaRuleItem& item, const Value& e) {
    item.num = integer(e, "num");
    item.money = low32(e, "money");
}

bool fillNuoiCuaRule(NuoiCuaRuleInfo& rule, const Value& root) {
    rule.content = text(root, "content");
    const Value& items = member(root, "items");
    if (items.IsNull()) return false;
    return appendRecords(items, rule.items, fillNuoiCuaRuleItem);
}

void fillNuoiCuaWinner(NuoiCuaAwardInfo& winner, const Value& e) {
    winner.name = text(e, "name");
    winner.codeWin = text(e, "codeWin");
    winner.dateCreated = text(e, "dateCreated");
    winner.coins = low32(e, "coins");
}

bool fillNuoiCuaAwardGroup(NuoiCuaAwardListInfo& group, const Value& e) {
    group.title = text(e, "title");
    return appendRecords(member(e, "items"), group.items, fillNuoiCuaWinner);
}

void fillNuoiCuaReward(NuoiCuaRewardInfo& reward, const Value& e) {
    reward.dateCreated = text(e, "dateCreated");
    reward.title = text(e, "title");
    reward.value = low32(e, "value");
    reward.feedCrabWinnerHistoryId = integer(e, "feedCrabWinnerHistoryId");
}

// The lucky draws, daily and Super Sunday: the same keys fill twin records.

// The rule: the prize counts of "information" and its prize table, whose rows use the same
// keys for amounts. An "information" that is not an object has no "data", so no callback.
const auto fillLuckyRule = [](auto& rule, const Value& root) {
    const Value& information = member(root, "information");
    const Value& data = member(information, "data");
    if (data.IsNull()) return false;
    rule.regulation = text(information, "regulation");
    rule.firstprize = integer(information, "firstprize");
    rule.secondprize = integer(information, "secondprize");
    rule.encouragementprize = integer(information, "encouragementprize");
    return appendRecords(data, rule.data, [](auto& row, const Value& e) {
        row.time = text(e, "time");
        row.firstprize = low32(e, "firstprize");
        row.secondprize = low32(e, "secondprize");
        row.encouragementprize = low32(e, "encouragementprize");
    });
};

// A past draw: its tiers, each with its winners, whose amounts are display texts.
const auto fillLuckyDraw = [](auto& draw, const Value& e) {
    draw.title = text(e, "title");
    return appendRecords(member(e, "data"), draw.data, [](auto& tier, const Value& t) {
        tier.title = text(t, "title");
        return appendRecords(member(t, "data"), tier.data, [](auto& winner, const Value& w) {
            winner.prize = text(w, "prize");
            winner.money = text(w, "money");
            winner.name = text(w, "name");
        });
    });
};

// The user's own records and the total the service reports.
const auto fillLuckyRecords = [](auto& records, const Value& root) {
    const Value& history = member(root, "history");
    if (history.IsNull()) return false;
    records.sum = low32(root, "sum");
    return appendRecords(history, records.history, [](auto& line, const Value& e) {
        line.date = text(e, "date");
        line.money = low32(e, "money");
    });
};

const auto fillLuckyReward = [](auto& reward, const Value& e) {
    reward.id = integer(e, "id");
    reward.money = low32(e, "money");
    reward.content = text(e, "content");
    reward.datetime = text(e, "datetime");
};

}  // namespace

// VIP code chat.

void ServerModel::readVipCodeChatRule(const Reply& reply) {
    answerRecord(*reply.root, reply.status, vipCodeChatRuleCallback_, fillVipRule);
}

void ServerModel::readVipCodeChatAwardList(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", vipCodeChatAwardListCallback_,
               records(fillVipAwardGroup));
}

void ServerModel::readVipCodeChatManageInfo(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", vipCodeChatManageInfoCallback_, appendCodes);
}

void ServerModel::readVipCodeChatRewardInfo(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", vipCodeChatRewardInfoCallback_,
               records(fillVipReward));
}

void ServerModel::readVipCodeChatReward(const Reply& reply) {
    answerClaim(*reply.root, reply.status, vipCodeChatRewardCallback_);
}

void ServerModel::readVipCodeChatHistory(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", vipCodeChatHistoryCallback_,
               records(fillVipHistory));
}

// Refund.

void ServerModel::readRefundRule(const Reply& reply) {
    answerRecord(*reply.root, reply.status, refundRuleCallback_, fillRefundRule);
}

void ServerModel::readRefundAwardList(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", refundAwardListCallback_,
               records(fillRefundAwardGroup));
}

void ServerModel::readRefundManageInfo(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", refundManageInfoCallback_,
               records(fillRefundRecord));
}

void ServerModel::readRefundRewardInfo(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", refundRewardInfoCallback_,
               records(fillRefundReward));
}

void ServerModel::readRefundReward(const Reply& reply) {
    answerClaim(*reply.root, reply.status, refundRewardCallback_);
}

// Feed crab.

void ServerModel::readNuoiCuaRule(const Reply& reply) {
    answerRecord(*reply.root, reply.status, nuoiCuaRuleCallback_, fillNuoiCuaRule);
}

void ServerModel::readNuoiCuaAwardList(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", nuoiCuaAwardListCallback_,
               records(fillNuoiCuaAwardGroup));
}

void ServerModel::readNuoiCuaManageInfo(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", nuoiCuaManageInfoCallback_, appendCodes);
}

void ServerModel::readNuoiCuaRewardInfo(const Reply& reply) {
    answerList(*reply.root, reply.status, "items", nuoiCuaRewardInfoCallback_,
               records(fillNuoiCuaReward));
}

void ServerModel::readNuoiCuaReward(const Reply& reply) {
    answerClaim(*reply.root, reply.status, nuoiCuaRewardCallback_);
}

// Daily lucky draw.

void ServerModel::readDailyRewardRule(const Reply& reply) {
    answerRecord(*reply.root, reply.status, dailyRewardRuleCallback_, fillLuckyRule);
}

void ServerModel::readDailyRewardAwardList(const Reply& reply) {
    answerList(*reply.root, reply.status, "history", dailyRewardAwardListCallback_,
               records(fillLuckyDraw));
}

void ServerModel::readDailyRewardManageInfo(const Reply& reply) {
    answerRecord(*reply.root, reply.status, dailyRewardManageInfoCallback_, fillLuckyRecords);
}

void ServerModel::readDailyRewardRewardInfo(const Reply& reply) {
    answerList(*reply.root, reply.status, "reward", dailyRewardRewardInfoCallback_,
               records(fillLuckyReward));
}

void ServerModel::readDailyRewardReward(const Reply& reply) {
    answerClaim(*reply.root, reply.status, dailyRewardRewardCallback_);
}

// Super Sunday.

void ServerModel::readSuperSundayRule(const Reply& reply) {
    answerRecord(*reply.root, reply.status, superSundayRuleCallback_, fillLuckyRule);
}

void ServerModel::readSuperSundayAwardList(const Reply& reply) {
    answerList(*reply.root, reply.status, "history", superSundayAwardListCallback_,
               records(fillLuckyDraw));
}

void ServerModel::readSuperSundayManageInfo(const Reply& reply) {
    answerRecord(*reply.root, reply.status, superSundayManageInfoCallback_, fillLuckyRecords);
}

void ServerModel::readSuperSundayRewardInfo(const Reply& reply) {
    answerList(*reply.root, reply.status, "reward", superSundayRewardInfoCallback_,
               records(fillLuckyReward));
}

void ServerModel::readSuperSundayReward(const Reply& reply) {
    answerClaim(*reply.root, reply.status, superSundayRewardCallback_);
}
