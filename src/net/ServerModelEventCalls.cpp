// The event calls of ServerModel: their rows and methods. Their reply branches are in
// ServerModelEventBranches.cpp.
#include "net/ServerModel.h"

// Sends the requests of the five events and keeps the callback that will take each answer. The
// table ties a call to its service path, its reply branch and the values it sends. A method fills
// the slot of its own call, then hands send the call, the caller's arguments and the slot's
// settlement. The branch named in the row later calls whatever callback the slot holds at that
// moment. A slot holds one callback, so repeating a call before its reply replaces the earlier
// one.
std::vector<ServerModel::CallRow> ServerModel::eventRows() {
    using E = Envelope;
    using S = ServerModel;
    // Gives a name to the fifth value of a row, which would otherwise be a bare true; all the
    // event rows pass it.
    const bool blocker = true;
    // The rules and award lists are public: they send nothing of the user. The VIP code chat
    // history is the user's own, so it carries the session token beside the user name, which
    // alone would let anyone read anyone's prizes.
    // clang-format off
    return {
        {Call::GetVipVipCodeChatRule, "36", "GetVipVipCodeChatRule", "vipcodechat/getregulation",
         blocker, E::IntegerStatus, &S::readVipCodeChatRule, {}},
        {Call::GetVipCodeChatAwardList, "37", "GetVipCodeChatAwardList", "vipcodechat/getalllist",
         blocker, E::IntegerStatus, &S::readVipCodeChatAwardList, {}},
        {Call::GetVipCodeChatManageInfo, "38", "GetVipCodeChatManageInfo",
         "vipcodechat/getmyvipcodechats", blocker, E::IntegerStatus,
         &S::readVipCodeChatManageInfo, {userName(), sessionToken()}},
        {Call::GetVipCodeChatRewardInfo, "39", "GetVipCodeChatRewardInfo",
         "vipcodechat/getmylistreward", blocker, E::IntegerStatus,
         &S::readVipCodeChatRewardInfo, {userName(), sessionToken()}},
        {Call::GetVipCodeChatReward, "40", "GetVipCodeChatReward", "vipcodechat/getmyreward",
         blocker, E::IntegerStatus, &S::readVipCodeChatReward,
         {argument("vipcodechatdailyhistoryid", 0), userName(), sessionToken()}},
        {Call::GetVipCodeChatHistory, "66", "GetVipCodeChatHistory",
         "vipcodechat/myvipcodechathistory", blocker, E::IntegerStatus,
         &S::readVipCodeChatHistory, {userName(), sessionToken()}},

        {Call::GetRefundRule, "41", "GetRefundRule", "givebetmoney/getregulation",
         blocker, E::IntegerStatus, &S::readRefundRule, {}},
        {Call::GetRefundAwardList, "42", "GetRefundAwardList", "givebetmoney/getalllist",
         blocker, E::IntegerStatus, &S::readRefundAwardList, {}},
        {Call::GetRefundManageInfo, "43", "GetRefundManageInfo", "givebetmoney/getmylist",
         blocker, E::IntegerStatus, &S::readRefundManageInfo, {userName(), sessionToken()}},
        {Call::GetRefundRewardInfo, "44", "GetRefundRewardInfo", "givebetmoney/getmylistreward",
         blocker, E::IntegerStatus, &S::readRefundRewardInfo, {userName(), sessionToken()}},
        {Call::GetRefundReward, "45", "GetRefundReward", "givebetmoney/getmyreward",
         blocker, E::IntegerStatus, &S::readRefundReward,
         {argument("givebetmoneyid", 0), userName(), sessionToken()}},

        {Call::GetNuoiCuaRule, "46", "GetNuoiCuaRule", "feedcrab/getregulation",
         blocker, E::IntegerStatus, &S::readNuoiCuaRule, {}},
        {Call::GetNuoiCuaAwardList, "47", "GetNuoiCuaAwardList", "feedcrab/getalllist",
         blocker, E::IntegerStatus, &S::readNuoiCuaAwardList, {}},
        {Call::GetNuoiCuaManageInfo, "48", "GetNuoiCuaManageInfo",
         "feedcrab/getmyvipcodefeedcrabs", blocker, E::IntegerStatus,
         &S::readNuoiCuaManageInfo, {userName(), sessionToken()}},
        {Call::GetNuoiCuaRewardInfo, "49", "GetNuoiCuaRewardInfo", "feedcrab/getmylistreward",
         blocker, E::IntegerStatus, &S::readNuoiCuaRewardInfo, {userName(), sessionToken()}},
        // The service spells the key "histoty".
        {Call::GetNuoiCuaReward, "50", "GetNuoiCuaReward", "feedcrab/getmyreward",
         blocker, E::IntegerStatus, &S::readNuoiCuaReward,
         {argument("feedcrabwinnerhistotyid", 0), userName(), sessionToken()}},

        {Call::GetDailyRewardRule, "51", "GetDailyRewardRule", "dailylucky/information",
         blocker, E::IntegerStatus, &S::readDailyRewardRule, {}},
        {Call::GetDailyRewardAwardList, "52", "GetDailyRewardAwardList", "dailylucky/history",
         blocker, E::IntegerStatus, &S::readDailyRewardAwardList, {userName(), sessionToken()}},
        {Call::GetDailyRewardManageInfo, "53", "GetDailyRewardManageInfo", "dailylucky/myhistory",
         blocker, E::IntegerStatus, &S::readDailyRewardManageInfo, {userName(), sessionToken()}},
        {Call::GetDailyRewardRewardInfo, "54", "GetDailyRewardRewardInfo", "dailylucky/myreward",
         blocker, E::IntegerStatus, &S::readDailyRewardRewardInfo, {userName(), sessionToken()}},
        {Call::GetDailyRewardReward, "55", "GetDailyRewardReward", "dailylucky/getreward",
         blocker, E::IntegerStatus, &S::readDailyRewardReward,
         {argument("id", 0), userName(), sessionToken()}},

        {Call::GetSuperSundayRule, "56", "GetSuperSundayRule", "supersunday/information",
         blocker, E::IntegerStatus, &S::readSuperSundayRule, {}},
        {Call::GetSuperSundayAwardList, "57", "GetSuperSundayAwardList", "supersunday/history",
         blocker, E::IntegerStatus, &S::readSuperSundayAwardList, {userName(), sessionToken()}},
        {Call::GetSuperSundayManageInfo, "58", "GetSuperSundayManageInfo",
         "supersunday/myhistory", blocker, E::IntegerStatus, &S::readSuperSundayManageInfo,
         {userName(), sessionToken()}},
        {Call::GetSuperSundayRewardInfo, "59", "GetSuperSundayRewardInfo",
         "supersunday/myreward", blocker, E::IntegerStatus, &S::readSuperSundayRewardInfo,
         {userName(), sessionToken()}},
        {Call::GetSuperSundayReward, "60", "GetSuperSundayReward", "supersunday/getreward",
         blocker, E::IntegerStatus, &S::readSuperSundayReward,
         {argument("id", 0), userName(), sessionToken()}},
    };
    // clang-format on
}

// VIP code chat.

void ServerModel::GetVipVipCodeChatRule(EventRecordCallback<VipCodeChatRuleInfo> callback) {
    // The slot is filled first because the next line asks that same slot for its settlement; in
    // the other order the settlement would come from the callback left by the previous call.
    vipCodeChatRuleCallback_ = std::move(callback);
    // The braces are empty because the row of this call has no argument(...) entry to fill. At
    // status 1 the branch needs both "items" and "rewards", and with either one missing it does
    // not call the slot.
    send(Call::GetVipVipCodeChatRule, {}, vipCodeChatRuleCallback_.settlement());
}

// A refusal gives an empty list, false and the message, while status 1 with "items":[] gives an
// empty list, true and an empty message. The caller must therefore test the flag, not the size of
// the list.
void ServerModel::GetVipCodeChatAwardList(EventListCallback<VipCodeChatAwardListInfo> callback) {
    vipCodeChatAwardListCallback_ = std::move(callback);
    send(Call::GetVipCodeChatAwardList, {}, vipCodeChatAwardListCallback_.settlement());
}

// Answers with plain texts instead of records: one per element of "items", in reply order, with
// repeated codes kept.
void ServerModel::GetVipCodeChatManageInfo(EventCodesCallback callback) {
    vipCodeChatManageInfoCallback_ = std::move(callback);
    send(Call::GetVipCodeChatManageInfo, {}, vipCodeChatManageInfoCallback_.settlement());
}

// Each record carries vipCodeChatDailyHistoryId, the number that names a reward when it is claimed
// through GetVipCodeChatReward.
void ServerModel::GetVipCodeChatRewardInfo(EventListCallback<VipCodeChatRewardInfo> callback) {
    vipCodeChatRewardInfoCallback_ = std::move(callback);
    send(Call::GetVipCodeChatRewardInfo, {}, vipCodeChatRewardInfoCallback_.settlement());
}

// The id is text here but an integer in VipCodeChatRewardInfo, so the caller converts it.
void ServerModel::GetVipCodeChatReward(ResultCallback callback, const std::string& id) {
    vipCodeChatRewardCallback_ = std::move(callback);
    // The id stands at position 0 of the braces, the position that
    // argument("vipcodechatdailyhistoryid", 0) names in the row. A further argument needs the next
    // number there and the matching place here.
    send(Call::GetVipCodeChatReward, {id}, vipCodeChatRewardCallback_.settlement());
}

// The branch looks for the list under lower-case "items", although the keys inside each element
// begin with a capital.
void ServerModel::GetVipCodeChatHistory(EventListCallback<VipcodeChatHistoryInfo> callback) {
    vipCodeChatHistoryCallback_ = std::move(callback);
    send(Call::GetVipCodeChatHistory, {}, vipCodeChatHistoryCallback_.settlement());
}

// Refund.

void ServerModel::GetRefundRule(EventRecordCallback<RefundRuleInfo> callback) {
    // This is the one rule call whose success needs no particular member: at status 1 a reply
    // without "content" still reaches the callback, provided the record can be made.
    refundRuleCallback_ = std::move(callback);
    send(Call::GetRefundRule, {}, refundRuleCallback_.settlement());
}

// The reply nests two lists of the same name: the outer "items" holds the dated groups and each
// group's own "items" holds its rows. Only the outer one is required; a group without rows stays
// in the list, empty.
void ServerModel::GetRefundAwardList(EventListCallback<RefundAwardListInfo> callback) {
    refundAwardListCallback_ = std::move(callback);
    send(Call::GetRefundAwardList, {}, refundAwardListCallback_.settlement());
}

// Unlike the manage calls of the VIP code chat and feed crab, this one gives records with a date
// and a value, not codes.
void ServerModel::GetRefundManageInfo(EventListCallback<RefundManageAwardInfo> callback) {
    refundManageInfoCallback_ = std::move(callback);
    send(Call::GetRefundManageInfo, {}, refundManageInfoCallback_.settlement());
}

// The giveBetMoneyId of each record is what GetRefundReward expects back, as text.
void ServerModel::GetRefundRewardInfo(EventListCallback<RefundRewardInfo> callback) {
    refundRewardInfoCallback_ = std::move(callback);
    send(Call::GetRefundRewardInfo, {}, refundRewardInfoCallback_.settlement());
}

// The callback learns only whether the claim succeeded and, on a refusal, the message; the branch
// passes on no amount.
void ServerModel::GetRefundReward(ResultCallback callback, const std::string& id) {
    refundRewardCallback_ = std::move(callback);
    send(Call::GetRefundReward, {id}, refundRewardCallback_.settlement());
}

// Feed crab.

void ServerModel::GetNuoiCuaRule(EventRecordCallback<NuoiCuaRuleInfo> callback) {
    // The rule text alone is not enough for this callback: at status 1 the branch also wants
    // "items", which may be an empty array but not null.
    nuoiCuaRuleCallback_ = std::move(callback);
    send(Call::GetNuoiCuaRule, {}, nuoiCuaRuleCallback_.settlement());
}

// Groups here are headed by a title, and the date sits on each winner; in the VIP code chat and
// refund lists the group carries the date.
void ServerModel::GetNuoiCuaAwardList(EventListCallback<NuoiCuaAwardListInfo> callback) {
    nuoiCuaAwardListCallback_ = std::move(callback);
    send(Call::GetNuoiCuaAwardList, {}, nuoiCuaAwardListCallback_.settlement());
}

// Shares its callback type and its reader with GetVipCodeChatManageInfo, so a change to how codes
// are read reaches both.
void ServerModel::GetNuoiCuaManageInfo(EventCodesCallback callback) {
    nuoiCuaManageInfoCallback_ = std::move(callback);
    send(Call::GetNuoiCuaManageInfo, {}, nuoiCuaManageInfoCallback_.settlement());
}

// Success needs "items" in the reply, and the feedCrabWinnerHistoryId of a record is the id to
// claim it with.
void ServerModel::GetNuoiCuaRewardInfo(EventListCallback<NuoiCuaRewardInfo> callback) {
    nuoiCuaRewardInfoCallback_ = std::move(callback);
    send(Call::GetNuoiCuaRewardInfo, {}, nuoiCuaRewardInfoCallback_.settlement());
}

// Pass the feedCrabWinnerHistoryId as text; the row alone decides the key under which it is sent.
void ServerModel::GetNuoiCuaReward(ResultCallback callback, const std::string& id) {
    nuoiCuaRewardCallback_ = std::move(callback);
    send(Call::GetNuoiCuaReward, {id}, nuoiCuaRewardCallback_.settlement());
}

// Daily lucky draw.

void ServerModel::GetDailyRewardRule(EventRecordCallback<DailyRewardRuleInfo> callback) {
    // The rule lies one level deeper than in the other events: the branch needs "information" to
    // be an object with a "data" list, and reads the prize counts beside that list.
    dailyRewardRuleCallback_ = std::move(callback);
    send(Call::GetDailyRewardRule, {}, dailyRewardRuleCallback_.settlement());
}

// The main list is "history", not "items". It is three levels deep: draws, their tiers, then the
// winners, whose money is a text and not a number.
void ServerModel::GetDailyRewardAwardList(EventListCallback<DailyRewardAwardListInfo> callback) {
    dailyRewardAwardListCallback_ = std::move(callback);
    send(Call::GetDailyRewardAwardList, {}, dailyRewardAwardListCallback_.settlement());
}

// Answers with one record holding the total and the lines, so a refusal arrives as a record whose
// status is not 1 and whose msg is set, not as a false flag.
void ServerModel::GetDailyRewardManageInfo(EventRecordCallback<DailyRewardManageInfo> callback) {
    dailyRewardManageInfoCallback_ = std::move(callback);
    send(Call::GetDailyRewardManageInfo, {}, dailyRewardManageInfoCallback_.settlement());
}

// The main list of this reply is "reward"; a reply that puts it under another key at status 1
// gives no callback.
void ServerModel::GetDailyRewardRewardInfo(EventListCallback<DailyRewardRewardInfo> callback) {
    dailyRewardRewardInfoCallback_ = std::move(callback);
    send(Call::GetDailyRewardRewardInfo, {}, dailyRewardRewardInfoCallback_.settlement());
}

// The id goes out under the plain key "id", as it does for Super Sunday. Only the path tells the
// two events apart, so the caller must keep an id with the event whose list gave it.
void ServerModel::GetDailyRewardReward(ResultCallback callback, const std::string& id) {
    dailyRewardRewardCallback_ = std::move(callback);
    send(Call::GetDailyRewardReward, {id}, dailyRewardRewardCallback_.settlement());
}

// Super Sunday.

void ServerModel::GetSuperSundayRule(EventRecordCallback<SuperSundayRuleInfo> callback) {
    // Uses the same reader as the daily rule but a slot of its own, so a daily call still waiting
    // for its reply keeps its callback.
    superSundayRuleCallback_ = std::move(callback);
    send(Call::GetSuperSundayRule, {}, superSundayRuleCallback_.settlement());
}

// RefVector elements are a separate record type from the daily ones, filled by the same generic
// reader; both types must therefore keep the same field names.
void ServerModel::GetSuperSundayAwardList(EventListCallback<SuperSundayAwardListInfo> callback) {
    superSundayAwardListCallback_ = std::move(callback);
    send(Call::GetSuperSundayAwardList, {}, superSundayAwardListCallback_.settlement());
}

// The total in the record is the one the service sends as "sum"; it is not added up from the
// lines, so the two may differ.
void ServerModel::GetSuperSundayManageInfo(EventRecordCallback<SuperSundayManageInfo> callback) {
    superSundayManageInfoCallback_ = std::move(callback);
    send(Call::GetSuperSundayManageInfo, {}, superSundayManageInfoCallback_.settlement());
}

// An empty "reward" array is a success with nothing to claim; a null or missing one does not reach
// the callback.
void ServerModel::GetSuperSundayRewardInfo(EventListCallback<SuperSundayRewardInfo> callback) {
    superSundayRewardInfoCallback_ = std::move(callback);
    send(Call::GetSuperSundayRewardInfo, {}, superSundayRewardInfoCallback_.settlement());
}

// As with the other claims, status 1 gives true and an empty message, and any other status gives
// false with "msg".
void ServerModel::GetSuperSundayReward(ResultCallback callback, const std::string& id) {
    superSundayRewardCallback_ = std::move(callback);
    send(Call::GetSuperSundayReward, {id}, superSundayRewardCallback_.settlement());
}
