/*
 * Declares the overloads through which event tests turn what a callback received into text. A list
 * enters through outcome(), which passes it to describe(); the RefVector template then calls the
 * overload for each record, and a record that holds a list comes back through the same template. A
 * new record type therefore needs its header included, an overload declared here and a body in the
 * source file.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefVector.h"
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

// One line of text per event record, every field in declaration order, so a test compares what
// a callback received with one string. Fields are separated by "/" in small records and by "|"
// in the rule and own-record records; lists are "[a, b]".
namespace event_describe {

// These declarations must stay above the templates below. The record types live outside this
// namespace, so a describe() declared after the template that calls it would not be found for
// them.
std::string describe(const VipCodeChatRuleInfo& r);
std::string describe(const VipCodeChatRuleItem& r);
std::string describe(const VipCodeChatRuleReward& r);
std::string describe(const VipCodeChatAwardListInfo& r);
std::string describe(const VipCodeChatAwardInfo& r);
std::string describe(const VipCodeChatRewardInfo& r);
std::string describe(const VipcodeChatHistoryInfo& r);
std::string describe(const RefundRuleInfo& r);
std::string describe(const RefundAwardListInfo& r);
std::string describe(const RefundAwardInfo& r);
std::string describe(const RefundManageAwardInfo& r);
std::string describe(const RefundRewardInfo& r);
std::string describe(const NuoiCuaRuleInfo& r);
std::string describe(const NuoiCuaRuleItem& r);
std::string describe(const NuoiCuaAwardListInfo& r);
std::string describe(const NuoiCuaAwardInfo& r);
std::string describe(const NuoiCuaRewardInfo& r);
std::string describe(const DailyRewardRuleInfo& r);
std::string describe(const DailyRewardItem& r);
std::string describe(const DailyRewardAwardListInfo& r);
std::string describe(const DailyRewardAwardInfo& r);
std::string describe(const DailyRewardAwardItem& r);
std::string describe(const DailyRewardManageInfo& r);
std::string describe(const DailyRewardManageItem& r);
std::string describe(const DailyRewardRewardInfo& r);
std::string describe(const SuperSundayRuleInfo& r);
std::string describe(const SuperSundayItem& r);
std::string describe(const SuperSundayAwardListInfo& r);
std::string describe(const SuperSundayAwardInfo& r);
std::string describe(const SuperSundayAwardItem& r);
std::string describe(const SuperSundayManageInfo& r);
std::string describe(const SuperSundayManageItem& r);
std::string describe(const SuperSundayRewardInfo& r);
// Codes are plain strings rather than records, so the RefVector template does not cover them;
// outcome() picks this overload for a list of codes.
std::string describe(const std::vector<std::string>& codes);

template <class Record>
std::string describe(const engine::RefVector<Record>& list) {
    std::string out = "[";
    // A size above 1 means something already follows the opening bracket. That works as a test for
    // "not the first" because the text of a record is never empty: even with blank fields it has a
    // separator or brackets. Entries are dereferenced unchecked, so the list must hold no null.
    for (const Record* r : list) out += (out.size() > 1 ? ", " : "") + describe(*r);
    return out + "]";
}

// What a list or claim callback received: "list|true|message" or "true|message".
template <class List>
std::string outcome(const List& list, bool ok, const std::string& message) {
    // The codes "A1" and "B2" with true and an empty message give "[A1, B2]|true|"; the last bar
    // stays, so an empty message is still visible.
    return describe(list) + "|" + (ok ? "true" : "false") + "|" + message;
}
// For callbacks without a list. The number of arguments tells it apart from the template, so a
// bool is never taken for a list.
std::string outcome(bool ok, const std::string& message);

}  // namespace event_describe
