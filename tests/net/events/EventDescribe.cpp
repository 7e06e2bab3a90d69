/*
 * Writes event records as text for comparison in tests. The public describe() overloads either
 * join a record's fields themselves or pass it to one of the templates at the top, which serve the
 * DailyReward and SuperSunday records alike because those use the same field names. Fields that
 * hold lists go back through describe(), so nested records are written from the outside in.
 */
#include "EventDescribe.h"

namespace event_describe {

namespace {

// Numbers have to become strings first: adding an int to a literal such as "/" would move a
// pointer instead of appending digits.
std::string n(int v) {
    return std::to_string(v);
}

template <class Rule>
std::string luckyRule(const Rule& r) {
    // The three prizes form one field joined by slashes. Status 1, msg "ok", content "c",
    // regulation "r", prizes 5, 3 and 2 and no data give "1|ok|c|r|5/3/2|[]".
    return n(r.status) + "|" + r.msg + "|" + r.content + "|" + r.regulation + "|" +
           n(r.firstprize) + "/" + n(r.secondprize) + "/" + n(r.encouragementprize) + "|" +
           describe(r.data);
}

template <class Item>
std::string luckyItem(const Item& r) {
    return r.time + "/" + n(r.firstprize) + "/" + n(r.secondprize) + "/" + n(r.encouragementprize);
}

template <class Group>
std::string titled(const Group& r) {
    // No separator is needed, as the list brings its own bracket. Where the entries are titled
    // groups too, the text nests: title "T" over group "G" with one winner reads "T[G[x/5/y]]".
    return r.title + describe(r.data);
}

template <class Winner>
std::string luckyWinner(const Winner& r) {
    // The money here is already text, whereas luckyLine and luckyReward convert a number.
    return r.prize + "/" + r.money + "/" + r.name;
}

template <class Records>
std::string luckyRecords(const Records& r) {
    // The sum comes before the history and is printed as received, not computed from the lines.
    return n(r.status) + "|" + r.msg + "|" + n(r.sum) + "|" + describe(r.history);
}

template <class Line>
std::string luckyLine(const Line& r) {
    return r.date + "/" + n(r.money);
}

template <class Reward>
std::string luckyReward(const Reward& r) {
    return r.datetime + "/" + r.content + "/" + n(r.money) + "/" + n(r.id);
}

}  // namespace

std::string describe(const VipCodeChatRuleInfo& r) {
    // Items and rewards are separate lists, so two empty ones end the line in "[]|[]" and a record
    // landing in the wrong list shows up.
    return n(r.status) + "|" + r.msg + "|" + r.content + "|" + describe(r.items) + "|" +
           describe(r.rewards);
}
std::string describe(const VipCodeChatRuleItem& r) {
    return n(r.num) + "/" + n(r.money);
}
std::string describe(const VipCodeChatRuleReward& r) {
    return r.rank + "/" + n(r.num) + "/" + n(r.dailyreward) + "/" + n(r.endreward);
}
std::string describe(const VipCodeChatAwardListInfo& r) {
    // The result text runs straight into the bracket of the list, as in the other dated or titled
    // lists.
    return r.dateCreated + "/" + r.kqxs + describe(r.items);
}
std::string describe(const VipCodeChatAwardInfo& r) {
    return r.rank + "/" + r.name + "/" + r.codeWin + "/" + n(r.deviation) + "/" + n(r.coins);
}
std::string describe(const VipCodeChatRewardInfo& r) {
    return r.title + "/" + r.dateCreated + "/" + n(r.vipCodeChatDailyHistoryId) + "/" + n(r.value);
}
std::string describe(const VipcodeChatHistoryInfo& r) {
    return r.item + "/" + r.dateCreate + "/" + n(r.coins);
}
std::string describe(const RefundRuleInfo& r) {
    return n(r.status) + "|" + r.msg + "|" + r.content;
}
std::string describe(const RefundAwardListInfo& r) {
    return r.dateCreated + describe(r.items);
}
std::string describe(const RefundAwardInfo& r) {
    return r.name + "/" + n(r.value);
}
std::string describe(const RefundManageAwardInfo& r) {
    return r.dateCreated + "/" + n(r.value);
}
std::string describe(const RefundRewardInfo& r) {
    return r.dateCreated + "/" + r.title + "/" + n(r.value) + "/" + n(r.giveBetMoneyId);
}
std::string describe(const NuoiCuaRuleInfo& r) {
    return n(r.status) + "|" + r.msg + "|" + r.content + "|" + describe(r.items);
}
std::string describe(const NuoiCuaRuleItem& r) {
    return n(r.num) + "/" + n(r.money);
}
std::string describe(const NuoiCuaAwardListInfo& r) {
    return r.title + describe(r.items);
}
std::string describe(const NuoiCuaAwardInfo& r) {
    return r.name + "/" + r.codeWin + "/" + r.dateCreated + "/" + n(r.coins);
}
std::string describe(const NuoiCuaRewardInfo& r) {
    return r.dateCreated + "/" + r.title + "/" + n(r.value) + "/" + n(r.feedCrabWinnerHistoryId);
}
// From here on the overloads only choose a template. They are still needed one by one, because the
// list template in the header finds a record's text through a declared describe() for its type.
std::string describe(const DailyRewardRuleInfo& r) {
    return luckyRule(r);
}
std::string describe(const DailyRewardItem& r) {
    return luckyItem(r);
}
std::string describe(const DailyRewardAwardListInfo& r) {
    return titled(r);
}
std::string describe(const DailyRewardAwardInfo& r) {
    return titled(r);
}
std::string describe(const DailyRewardAwardItem& r) {
    return luckyWinner(r);
}
std::string describe(const DailyRewardManageInfo& r) {
    return luckyRecords(r);
}
std::string describe(const DailyRewardManageItem& r) {
    return luckyLine(r);
}
std::string describe(const DailyRewardRewardInfo& r) {
    return luckyReward(r);
}
std::string describe(const SuperSundayRuleInfo& r) {
    return luckyRule(r);
}
std::string describe(const SuperSundayItem& r) {
    return luckyItem(r);
}
std::string describe(const SuperSundayAwardListInfo& r) {
    return titled(r);
}
std::string describe(const SuperSundayAwardInfo& r) {
    return titled(r);
}
std::string describe(const SuperSundayAwardItem& r) {
    return luckyWinner(r);
}
std::string describe(const SuperSundayManageInfo& r) {
    return luckyRecords(r);
}
std::string describe(const SuperSundayManageItem& r) {
    return luckyLine(r);
}
std::string describe(const SuperSundayRewardInfo& r) {
    return luckyReward(r);
}

std::string describe(const std::vector<std::string>& codes) {
    std::string out = "[";
    // The separator goes before every code but the first: "A1" and "B2" give "[A1, B2]", and no
    // codes give "[]".
    for (size_t i = 0; i < codes.size(); ++i) out += (i ? ", " : "") + codes[i];
    return out + "]";
}

std::string outcome(bool ok, const std::string& message) {
    // The std::string makes the first operand a string, since two character pointers cannot be
    // added. A refusal with message "Sai" gives "false|Sai".
    return std::string(ok ? "true" : "false") + "|" + message;
}

}  // namespace event_describe
