#pragma once

#include <vector>

#include "service/CallTable.h"

namespace sim {

// The calls of the five lobby events: VIP code chat, bet refund, feed crab, daily lucky draw
// and Super Sunday. Each event has its rule and award list (public), the user's own codes or
// records and rewards (behind the session), and the claim of one reward, which pays it into
// the account's balance and takes it off the user's list. They answer from the "events" object
// of the lobby data (seed/data/events.json), one member per event:
//   "rule"     the rule reply's members besides "status", as the client reads them;
//   "awards"   the award list reply's members besides "status";
//   "codes", "records", "history", "rewards"
//              per user id (in decimal), the elements of the user's list, as the client reads
//              them; a user without an entry has an empty list.
class EventCalls {
public:
    static std::vector<CallRow> rows();

    static void vipCodeChatRule(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void vipCodeChatAwards(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply);
    static void vipCodeChatCodes(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void vipCodeChatRewards(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply);
    static void vipCodeChatClaim(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void vipCodeChatHistory(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply);

    static void refundRule(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void refundAwards(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void refundRecords(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void refundRewards(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void refundClaim(ServiceStore& store, const CallRequest& request, JsonReply& reply);

    static void feedCrabRule(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void feedCrabAwards(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void feedCrabCodes(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void feedCrabRewards(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void feedCrabClaim(ServiceStore& store, const CallRequest& request, JsonReply& reply);

    static void dailyLuckyRule(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void dailyLuckyAwards(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void dailyLuckyRecords(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply);
    static void dailyLuckyRewards(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply);
    static void dailyLuckyClaim(ServiceStore& store, const CallRequest& request, JsonReply& reply);

    static void superSundayRule(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void superSundayAwards(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply);
    static void superSundayRecords(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply);
    static void superSundayRewards(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply);
    static void superSundayClaim(ServiceStore& store, const CallRequest& request, JsonReply& reply);
};

}  // namespace sim
