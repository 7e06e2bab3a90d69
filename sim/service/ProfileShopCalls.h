#pragma once

#include <string>
#include <vector>

#include "service/CallTable.h"
#include "service/HttpServer.h"

namespace sim {

// The profile and lobby information calls (leaderboards, statistics, the five avatars, the
// online count, running texts, other games, the avatar address, invitations), the avatar upload,
// the coin shop (top-up tabs and cards, store products, card top-ups, store receipts, top-up
// history, card reports, the top-up promotion notices) and the reward exchange (card and item
// rewards, exchanges, their history and cancellation). Their data is the member "profileShop"
// of the lobby data (seed/data/profile_shop.json); top-ups and exchanges change the account's
// coins and that data, so a later call sees the change.
class ProfileShopCalls {
public:
    static std::vector<CallRow> rows();

    // Answers a POST to the upload server's address + "/upload" when that address is on this
    // simulator: a multipart form with the parts "sessiontoken", "username" and the picture
    // "file". Any other path gets 404.
    static void answerUpload(ServiceStore& store, const HttpRequest& request,
                             HttpResponse& response);
    // The upload once its parts are read: {"status":1,"url":...} for a live session and a
    // picture (JPEG or PNG, at most kMaxPictureBytes), else {"status":0,"msg":...}.
    static void uploadAvatar(ServiceStore& store, const std::string& userName,
                             const std::string& token, const std::string& picture,
                             JsonReply& reply);
    static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;

    static void leaderBoard(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void statistics(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void friendStatistics(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void fiveAvatars(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void usersOnline(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void runningTexts(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void newGames(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void avatarUrl(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void inviteFriends(ServiceStore& store, const CallRequest& request, JsonReply& reply);

    static void topUpTabs(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void topUpCards(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void storeProducts(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void topUpByCard(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void verifyReceipt(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void topUpHistory(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void cardReport(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void depositRules(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void firstDepositRules(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply);

    static void rewardCards(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void rewardItems(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void redeemHistory(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void redeemCard(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void redeemItem(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void cancelRedeem(ServiceStore& store, const CallRequest& request, JsonReply& reply);
};

}  // namespace sim
