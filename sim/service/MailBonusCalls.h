#pragma once

#include <vector>

#include "service/CallTable.h"

namespace sim {

// The mail, lobby counter, promotion, announcement and bonus calls: the mailbox and its
// mark-as-read, the lobby counters, the promotion banners, the announcements and their
// mark-as-read, the level rewards, the gold hour, receive gold, the VIP user overview and the
// coffer of pending rewards, with their claims. They answer from the "mailBonus" object of the
// lobby data (seed/data/mail_bonus.json); mark-as-read and claims change it, and claims pay
// through the account's balance.
class MailBonusCalls {
public:
    static std::vector<CallRow> rows();

    static void mailList(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void markMailAsRead(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void lobbyInfo(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void promotions(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void announcements(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void markAnnouncementAsRead(ServiceStore& store, const CallRequest& request,
                                       JsonReply& reply);
    static void levelRewards(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void claimLevelReward(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void goldHour(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void claimGoldHour(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void receiveGold(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void claimReceiveGold(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void vipUser(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void coffer(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void claimCoffer(ServiceStore& store, const CallRequest& request, JsonReply& reply);
};

}  // namespace sim
