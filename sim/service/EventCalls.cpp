/*
 * Answers the calls of five lobby events from the "events" object of the store's lobby data. The
 * handlers are thin: each names an event, a part and the client's member names, and passes them to
 * one of three helpers. answerPart copies a part shared by all users, answerOwn returns the
 * session user's own list, and claim takes one reward off that user's list and adds its amount to
 * the balance. Lobby data is touched only inside withData callbacks, while the balance changes
 * through updateUser, so a claim is two separate steps with a way back if the second fails.
 */
#include "service/EventCalls.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

#include "service/ServiceStore.h"

namespace sim {

namespace {

using Value = rapidjson::Value;

const char* const kTextSession = "Phiên đăng nhập đã hết hạn, vui lòng đăng nhập lại";
const char* const kTextNoEvent = "Sự kiện chưa diễn ra";
const char* const kTextNoReward = "Phần thưởng không tồn tại hoặc đã được nhận";
const char* const kTextPayFailed = "Không cộng được tiền, vui lòng thử lại";

// The event members of the lobby data.
const char* const kVipCodeChat = "vipCodeChat";
const char* const kRefund = "refund";
const char* const kFeedCrab = "feedCrab";
const char* const kDailyLucky = "dailyLucky";
const char* const kSuperSunday = "superSunday";

// Returns nothing, so that handlers can leave with `return refuse(...)` in one statement.
void refuse(JsonReply& reply, const char* message) {
    reply.setInt("status", 0).setText("msg", message);
}

// Gives null for a value that is not an object, on which FindMember must not be called, so lookups
// can be chained and stop at the first gap. The pointer leads into the object itself: use it only
// inside the withData callback and before the object is changed.
Value* member(Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// One part of an event in the lobby data, or null.
Value* eventPart(rapidjson::Document& data, const char* event, const char* part) {
    // Walks "events", then the event, then the part, for example events.refund.rule.
    Value* events = member(data, "events");
    Value* members = events ? member(*events, event) : nullptr;
    return members ? member(*members, part) : nullptr;
}

// The user's list in a per-user part of an event, or null.
Value* userList(rapidjson::Document& data, const char* event, const char* part, int64_t userId) {
    // Per-user parts are objects keyed by the user id as decimal text, so the rewards of user 42
    // are at events.refund.rewards.42.
    Value* perUser = eventPart(data, event, part);
    Value* list = perUser ? member(*perUser, std::to_string(userId).c_str()) : nullptr;
    // Anything but an array counts as missing, which lets callers iterate over the result without
    // checking its type.
    return list && list->IsArray() ? list : nullptr;
}

// A missing member, a text or a number with a fraction part such as 5.0 reads as 0, so callers
// cannot tell these from a stored 0.
int64_t intOf(Value& object, const char* name) {
    const Value* v = member(object, name);
    return v && v->IsInt64() ? v->GetInt64() : 0;
}

// The decimal text as a number; nothing for any other text.
std::optional<int64_t> decimal(const std::string& text) {
    // Eighteen digits reach at most 999999999999999999, below the int64_t limit of about 9.2 *
    // 10^18, so the loop cannot overflow. Signs and spaces are refused, while leading zeros pass:
    // "007" gives 7.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Finds the user by the name and token together; a parameter the query lacks goes to the store as
// an empty text. Handlers refuse with kTextSession when no id comes back.
std::optional<int64_t> sessionUserId(ServiceStore& store, const CallRequest& request) {
    return store.sessionUser(request.param("username"), request.param("sessiontoken"));
}

// A public part: status 1 and the part's members.
void answerPart(ServiceStore& store, JsonReply& reply, const char* event, const char* part) {
    // The callback's own return only leaves the callback, so this flag carries the outcome out to
    // the refusal below.
    bool found = false;
    // Provisional: if the part turns out to be missing, refuse sets the status again, to 0.
    reply.setInt("status", 1);
    store.withData([&](rapidjson::Document& data) {
        Value* members = eventPart(data, event, part);
        // An empty object still counts as found and is answered with status 1 and no further
        // members.
        if (!members || !members->IsObject()) return;
        found = true;
        for (const auto& m : members->GetObject()) reply.setValue(m.name.GetString(), m.value);
    });
    if (!found) refuse(reply, kTextNoEvent);
}

// The session user's list of a per-user part under `key`; with `sumOf`, also "sum": the total
// of that member over the list.
void answerOwn(ServiceStore& store, const CallRequest& request, JsonReply& reply, const char* event,
               const char* part, const char* key, const char* sumOf = nullptr) {
    const auto userId = sessionUserId(store, request);
    // The session is checked before the lobby data is opened, and the list is chosen by the
    // session's user id, never by an id from the query.
    if (!userId) return refuse(reply, kTextSession);
    reply.setInt("status", 1);
    store.withData([&](rapidjson::Document& data) {
        Value* list = userList(data, event, part, *userId);
        // Having no list is a normal state, not an error: the client gets status 1, an empty array
        // and, where asked for, a sum of 0. answerPart, by contrast, refuses when its part is
        // missing.
        if (!list) {
            reply.setValue(key, Value(rapidjson::kArrayType));
            if (sumOf) reply.setInt("sum", 0);
            return;
        }
        reply.setValue(key, *list);
        if (!sumOf) return;
        int64_t sum = 0;
        // Elements without an integer under that name add 0: money of 500, 300 and none gives 800.
        for (Value& element : list->GetArray()) sum += intOf(element, sumOf);
        reply.setInt("sum", sum);
    });
}

// Claims the session user's reward whose `idKey` is the request's `param`: it leaves the
// user's "rewards" and its `amountKey` is paid into the balance.
void claim(ServiceStore& store, const CallRequest& request, JsonReply& reply, const char* event,
           const char* param, const char* idKey, const char* amountKey) {
    const auto userId = sessionUserId(store, request);
    if (!userId) return refuse(reply, kTextSession);
    // The id is compared as a number, so the query's text must be plain digits; a missing
    // parameter is an empty text and is refused here.
    const auto wanted = decimal(request.param(param));
    if (!wanted) return refuse(reply, kTextNoReward);
    // Also tells whether a reward was found: it stays empty without a match, while a found reward
    // worth 0 holds 0 and is claimed like the others.
    std::optional<int64_t> amount;
    rapidjson::Document taken;
    // The reward is removed before it is paid, so a later claim of the same id finds nothing to
    // take. Paying first would leave it claimable while the balance is being updated.
    store.withData([&](rapidjson::Document& data) {
        Value* rewards = userList(data, event, "rewards", *userId);
        if (!rewards) return;
        for (Value* it = rewards->Begin(); it != rewards->End(); ++it) {
            // Only the first match is taken; if two rewards shared an id, each would need its own
            // claim.
            if (intOf(*it, idKey) != *wanted) continue;
            amount = intOf(*it, amountKey);
            // A deep copy into a document of its own, made before Erase destroys the element; it
            // is what gets put back if the payment fails. Erase shifts the later elements and
            // makes the iterator unusable, hence the return right after it.
            taken.CopyFrom(*it, taken.GetAllocator());
            rewards->Erase(it);
            return;
        }
    });
    if (!amount) return refuse(reply, kTextNoReward);
    // Runs after the withData callback has ended, so the two store calls are not nested.
    const bool paid = store.updateUser(*userId, [&](ServiceUser& u) {
        u.coin += *amount;
        return true;
    });
    if (!paid) {
        // Unpaid, the reward stays the user's to claim.
        store.withData([&](rapidjson::Document& data) {
            // The list is looked up again because the earlier pointer was good only within its own
            // callback; in between, the data may have changed.
            if (Value* rewards = userList(data, event, "rewards", *userId)) {
                // Copied with the lobby data's allocator, since the memory of `taken` is freed
                // when this function returns. The reward comes back at the end of the list, not at
                // its old place.
                rewards->PushBack(Value(taken, data.GetAllocator()), data.GetAllocator());
            }
        });
        return refuse(reply, kTextPayFailed);
    }
    // The reply carries neither the amount nor the new balance.
    reply.setInt("status", 1);
}

}  // namespace

// VIP code chat.

void EventCalls::vipCodeChatRule(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    // Rules are open to callers without a session, which is why the request goes unused.
    answerPart(store, reply, kVipCodeChat, "rule");
}

// Needs no session here, nor for refund and feed crab, unlike the award lists of the daily lucky
// draw and Super Sunday.
void EventCalls::vipCodeChatAwards(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    answerPart(store, reply, kVipCodeChat, "awards");
}

void EventCalls::vipCodeChatCodes(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    answerOwn(store, request, reply, kVipCodeChat, "codes", "items");
}

void EventCalls::vipCodeChatRewards(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply) {
    answerOwn(store, request, reply, kVipCodeChat, "rewards", "items");
}

void EventCalls::vipCodeChatClaim(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    // The query spells the id's name in lower case, the stored reward in mixed case; both are
    // matched exactly, so neither spelling can stand in for the other.
    claim(store, request, reply, kVipCodeChat, "vipcodechatdailyhistoryid",
          "vipCodeChatDailyHistoryId", "value");
}

void EventCalls::vipCodeChatHistory(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply) {
    // Reads a list separate from "rewards"; claim only shortens "rewards" and adds nothing here.
    answerOwn(store, request, reply, kVipCodeChat, "history", "items");
}

// Refund.

void EventCalls::refundRule(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    answerPart(store, reply, kRefund, "rule");
}

void EventCalls::refundAwards(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    answerPart(store, reply, kRefund, "awards");
}

void EventCalls::refundRecords(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    answerOwn(store, request, reply, kRefund, "records", "items");
}

void EventCalls::refundRewards(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    answerOwn(store, request, reply, kRefund, "rewards", "items");
}

void EventCalls::refundClaim(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    // The query name and the stored name differ only in case, as in the VIP code chat claim.
    claim(store, request, reply, kRefund, "givebetmoneyid", "giveBetMoneyId", "value");
}

// Feed crab.

void EventCalls::feedCrabRule(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    answerPart(store, reply, kFeedCrab, "rule");
}

void EventCalls::feedCrabAwards(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    answerPart(store, reply, kFeedCrab, "awards");
}

void EventCalls::feedCrabCodes(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    answerOwn(store, request, reply, kFeedCrab, "codes", "items");
}

void EventCalls::feedCrabRewards(ServiceStore& store, const CallRequest& request,
                                 JsonReply& reply) {
    answerOwn(store, request, reply, kFeedCrab, "rewards", "items");
}

// The client spells the id's name "histoty".
void EventCalls::feedCrabClaim(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    // The odd spelling belongs to the query name alone; the stored member is spelled "History", so
    // the two must not be made equal.
    claim(store, request, reply, kFeedCrab, "feedcrabwinnerhistotyid", "feedCrabWinnerHistoryId",
          "value");
}

// Daily lucky draw.

void EventCalls::dailyLuckyRule(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    answerPart(store, reply, kDailyLucky, "rule");
}

void EventCalls::dailyLuckyAwards(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    // The session only opens the door: the list that follows is the same for every user.
    if (!sessionUserId(store, request)) return refuse(reply, kTextSession);
    answerPart(store, reply, kDailyLucky, "awards");
}

void EventCalls::dailyLuckyRecords(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    // The stored part is "records" but the reply calls it "history", and "sum" adds up the "money"
    // of its elements.
    answerOwn(store, request, reply, kDailyLucky, "records", "history", "money");
}

void EventCalls::dailyLuckyRewards(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    // The reply's key is the singular "reward" although it holds an array, and no sum is sent.
    answerOwn(store, request, reply, kDailyLucky, "rewards", "reward");
}

void EventCalls::dailyLuckyClaim(ServiceStore& store, const CallRequest& request,
                                 JsonReply& reply) {
    // Query and stored reward both use plain "id" here, and the amount is under "money" rather
    // than "value".
    claim(store, request, reply, kDailyLucky, "id", "id", "money");
}

// Super Sunday.

void EventCalls::superSundayRule(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    answerPart(store, reply, kSuperSunday, "rule");
}

void EventCalls::superSundayAwards(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    // Refused before the lookup, so a caller without a session gets the session text even when the
    // event is missing.
    if (!sessionUserId(store, request)) return refuse(reply, kTextSession);
    answerPart(store, reply, kSuperSunday, "awards");
}

void EventCalls::superSundayRecords(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply) {
    // Two records with money 200 and 50 are answered as "history" with both elements and a "sum"
    // of 250.
    answerOwn(store, request, reply, kSuperSunday, "records", "history", "money");
}

void EventCalls::superSundayRewards(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply) {
    answerOwn(store, request, reply, kSuperSunday, "rewards", "reward");
}

void EventCalls::superSundayClaim(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    // Claims look only in this event's rewards, so an id that also occurs in the daily lucky draw
    // is not touched there.
    claim(store, request, reply, kSuperSunday, "id", "id", "money");
}

// No row has a `whenParam` and no two share a path, so the path alone picks the handler. Take care
// with the similar endings: "getmyreward" claims in the first three events and "getmylistreward"
// lists, whereas in the last two "getreward" claims and "myreward" lists.
std::vector<CallRow> EventCalls::rows() {
    using E = EventCalls;
    // clang-format off
    return {
        {"36", "GetVipVipCodeChatRule", "vipcodechat/getregulation", "", &E::vipCodeChatRule},
        {"37", "GetVipCodeChatAwardList", "vipcodechat/getalllist", "", &E::vipCodeChatAwards},
        {"38", "GetVipCodeChatManageInfo", "vipcodechat/getmyvipcodechats", "",
         &E::vipCodeChatCodes},
        {"39", "GetVipCodeChatRewardInfo", "vipcodechat/getmylistreward", "",
         &E::vipCodeChatRewards},
        {"40", "GetVipCodeChatReward", "vipcodechat/getmyreward", "", &E::vipCodeChatClaim},
        {"66", "GetVipCodeChatHistory", "vipcodechat/myvipcodechathistory", "",
         &E::vipCodeChatHistory},
        {"41", "GetRefundRule", "givebetmoney/getregulation", "", &E::refundRule},
        {"42", "GetRefundAwardList", "givebetmoney/getalllist", "", &E::refundAwards},
        {"43", "GetRefundManageInfo", "givebetmoney/getmylist", "", &E::refundRecords},
        {"44", "GetRefundRewardInfo", "givebetmoney/getmylistreward", "", &E::refundRewards},
        {"45", "GetRefundReward", "givebetmoney/getmyreward", "", &E::refundClaim},
        {"46", "GetNuoiCuaRule", "feedcrab/getregulation", "", &E::feedCrabRule},
        {"47", "GetNuoiCuaAwardList", "feedcrab/getalllist", "", &E::feedCrabAwards},
        {"48", "GetNuoiCuaManageInfo", "feedcrab/getmyvipcodefeedcrabs", "", &E::feedCrabCodes},
        {"49", "GetNuoiCuaRewardInfo", "feedcrab/getmylistreward", "", &E::feedCrabRewards},
        {"50", "GetNuoiCuaReward", "feedcrab/getmyreward", "", &E::feedCrabClaim},
        {"51", "GetDailyRewardRule", "dailylucky/information", "", &E::dailyLuckyRule},
        {"52", "GetDailyRewardAwardList", "dailylucky/history", "", &E::dailyLuckyAwards},
        {"53", "GetDailyRewardManageInfo", "dailylucky/myhistory", "", &E::dailyLuckyRecords},
        {"54", "GetDailyRewardRewardInfo", "dailylucky/myreward", "", &E::dailyLuckyRewards},
        {"55", "GetDailyRewardReward", "dailylucky/getreward", "", &E::dailyLuckyClaim},
        {"56", "GetSuperSundayRule", "supersunday/information", "", &E::superSundayRule},
        {"57", "GetSuperSundayAwardList", "supersunday/history", "", &E::superSundayAwards},
        {"58", "GetSuperSundayManageInfo", "supersunday/myhistory", "", &E::superSundayRecords},
        {"59", "GetSuperSundayRewardInfo", "supersunday/myreward", "", &E::superSundayRewards},
        {"60", "GetSuperSundayReward", "supersunday/getreward", "", &E::superSundayClaim},
    };
    // clang-format on
}

}  // namespace sim
