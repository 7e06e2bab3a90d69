#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "net/ServiceCallback.h"

namespace engine {
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

class CoreAPIRequest;
class GameInfo;
class ServerMsg;

// The client of the HTTPS JSON service: the base address, one method per call, one callback slot
// per method, and the one dispatcher that every reply goes through. Main thread only.
//
// A call method keeps the caller's callback in its slot (a newer call of the same method replaces
// it; a slot is never emptied), builds the query from the call's row of the call table and sends
// it as a CoreAPIRequest. The dispatcher finds the row by the reply's tag, checks the envelope
// the row asks for, runs the row's branch, which builds the callback's arguments and calls the
// slot when it holds a live callback, and only then takes down the loading blocker the request
// put up, so a callback that sends another call keeps the blocker up.
//
// Callbacks may be tied to the screen they reach into: ServiceCallback(this, fn). A screen that
// can go away while its call is out ties them, so a late reply never calls into the closed screen
// nor keeps it alive.
class ServerModel {
public:
    using ResultWithCodeCallback = ServiceCallback<bool, std::string, int>;   // ok, message, code
    using ResultCallback = ServiceCallback<bool, std::string>;                // ok, message
    using CaptchaCallback = ServiceCallback<bool, std::string, std::string>;  // ok, key, image
    using VersionCallback = ServiceCallback<ServerMsg*>;
    using GameServerCallback = ServiceCallback<ServerMsg*, GameInfo*>;  // info null on failure
    using LogoutCallback = ServiceCallback<>;

    static constexpr const char* kDefaultBaseUrl = "https://service.tolvane.vn:443/service/";

    static ServerModel* getInstance();

    // Ends with "/": paths are appended to it directly.
    const std::string& getBaseUrl() const { return baseUrl_; }
    // Taken only when ServiceAddress::isTrusted holds for it (every later call, with its
    // passwords and tokens, goes there); false and unchanged otherwise.
    bool setBaseUrl(const std::string& url);

    // Account and version calls. Each returns at once; the outcome reaches the callback.
    void GetCaptCha(CaptchaCallback callback);
    void Login(ResultWithCodeCallback callback, const std::string& username,
               const std::string& password);
    void LoginFB(ResultWithCodeCallback callback, const std::string& accesstoken);
    void Register(ResultCallback callback, const std::string& username, const std::string& password,
                  const std::string& key, const std::string& captcha);
    void ActivePhoneNumber(ResultCallback callback, const std::string& phonenumber);
    void ChangePassword(ResultWithCodeCallback callback, const std::string& password,
                        const std::string& oldpassword);
    void ChangeInfo(ResultWithCodeCallback callback, const std::string& phonenumber,
                    const std::string& email, const std::string& displayname);
    // Any reply text, JSON or not, runs the callback.
    void LogoutServer(LogoutCallback callback);
    void CheckAppVersion(VersionCallback callback, const std::string& version,
                         const std::string& typeos);
    void GetSmartFoxInfo(GameServerCallback callback, const std::string& version,
                         const std::string& username, const std::string& typeos);
    // Keeps no callback; the reply is not read.
    void SendPushNotificationInfo(ResultWithCodeCallback callback, const std::string& devicetoken,
                                  const std::string& devicetype);

    // Profile, lobby information, avatar upload, coin shop and reward exchange calls.
    // The record types are declared where they are named (class X); their headers are under
    // net/records/.
    using LeaderBoardCallback = ServiceCallback<engine::RefVector<class LeaderBoardUserInfo>>;
    // null: refused.
    using ProfileStatisticsCallback = ServiceCallback<class ProfileStatisticsInfo*>;
    using AvatarListCallback = ServiceCallback<std::vector<std::string>>;
    using CountCallback = ServiceCallback<int>;
    using SlideTextListCallback = ServiceCallback<engine::RefVector<class SlideTextData>>;
    using NewGameListCallback = ServiceCallback<engine::RefVector<class NewGameInfo>>;
    using ReplyTextCallback = ServiceCallback<const char*>;  // valid only while the callback runs
    using ReplyCopyCallback = ServiceCallback<std::string>;
    using CardListCallback = ServiceCallback<engine::RefVector<class ItemCardInfo>>;
    // ok, message (empty on success), the result (null on failure).
    using BuyCardCallback = ServiceCallback<bool, std::string, class BuyCardInfo*>;
    using NoAnswerCallback = ServiceCallback<>;
    // What the service said of a store receipt: credited it, refused the receipt itself (not
    // the store's, or already used), or refused for another reason (an expired or replaced
    // session, a fault of its own), which leaves the receipt to be sent again.
    enum class ReceiptAnswer { Credited, ReceiptRefused, NotDecided };
    // The refusal code of a receipt that is not the store's or was already used.
    static constexpr int kCodeReceiptRefused = 2101;
    // the answer, the service's message (empty on success), the result (null unless credited).
    using ReceiptCallback = ServiceCallback<ReceiptAnswer, std::string, class BuyCardInfo*>;
    using BuyCardHistoryCallback = ServiceCallback<engine::RefVector<class BuyCardHistoryInfo>>;
    using ChangeRewardCardListCallback =
        ServiceCallback<engine::RefVector<class ChangeRewardCardListInfo>>;
    using ChangeRewardItemListCallback =
        ServiceCallback<engine::RefVector<class ChangeRewardItemListInfo>>;
    using ChangeRewardHistoryListCallback =
        ServiceCallback<engine::RefVector<class ChangeRewardHistoryInfo>>;

    // kind: "changereward", "win", "lucky", "luckyme" (the user's own history, the only kind
    // that sends the user) or "level".
    void GetLeaderBoard(LeaderBoardCallback callback, const std::string& kind);
    // The two share one slot: the callback stored last receives the reply of either.
    void GetProfileStatistics(ProfileStatisticsCallback callback);
    void GetFriendProfileStatistics(ProfileStatisticsCallback callback,
                                    const std::string& friendname);
    void Get5AvatarInfo(AvatarListCallback callback);
    void GetUserOnline(CountCallback callback);
    void GetListAnnounMess(SlideTextListCallback callback);
    // Lists the games on a "status" of 0.
    void GetNewGameList(NewGameListCallback callback);
    // A report: no callback, the reply is not read.
    void UpdateAvatarUrl(const std::string& urlavatar);
    void SendRequestInvitedFriend(ResultCallback callback, const std::string& listInviteUser);
    // Posts the picture file as a multipart form to the game-server information's upload server
    // + "/upload", at once and on a thread of its own, with no loading blocker; (ok, the stored
    // picture's address) reaches the callback. A failed exchange, or an upload server that is
    // neither https nor http to this machine (the body carries the session token), calls nothing.
    void UploadAvatarPhoto(ResultCallback callback, const std::string& filePath);
    // The upload's completion, on the main thread.
    void onHttpRequestCompleted(engine::network::HttpClient* client,
                                engine::network::HttpResponse* response);

    // The top-up tabs, handed on as the reply text, JSON or not.
    void GetListCardPayment(ReplyTextCallback callback);
    // The cards of a top-up tab; the type "IAP" (exactly) asks for the store's products.
    void GetListCardInfoByType(CardListCallback callback, const std::string& type);
    void BuyCoinByCard(BuyCardCallback callback, const std::string& cardtype,
                       const std::string& cardprice, const std::string& serial,
                       const std::string& code);
    // `noAnswer` runs when the exchange ends without a reply the branch could read (a failed
    // exchange, a body that is not the call's JSON): the receipt's fate is then unknown.
    void VerifyReceipt(ReceiptCallback callback, const std::string& receiptdata,
                       const std::string& price, const std::string& signature,
                       NoAnswerCallback noAnswer = nullptr);
    void GetBuyCardHistory(BuyCardHistoryCallback callback);
    void BuyCardReport(ResultCallback callback, const std::string& strcarderror,
                       const std::string& cardtype, const std::string& cardprice,
                       const std::string& serial, const std::string& code,
                       const std::string& datecarduse);
    // The two top-up promotion notices share one slot; each hands on a copy of the reply text,
    // JSON or not.
    void GetDepositCardInfo(ReplyCopyCallback callback);
    void GetDepositCardInfoFirst(ReplyCopyCallback callback);

    void GetChangeRewardCardList(ChangeRewardCardListCallback callback);
    void GetChangeRewardItemList(ChangeRewardItemListCallback callback);
    void GetChangeRewardHistoryList(ChangeRewardHistoryListCallback callback);
    void ChangeRewardCard(ResultCallback callback, const std::string& itemid);
    void ChangeRewardItem(ResultCallback callback, const std::string& itemid);
    // Cancels a pending exchange; the message is the server's in both outcomes.
    void ChangeRewardHistory(ResultCallback callback, const std::string& historyId);

    // Mail, lobby info, promotion, announcement and bonus calls.
    // The record types are declared where they are named (class X), so this header needs none
    // of theirs; their headers are under net/records/.
    using MailListCallback = ServiceCallback<engine::RefVector<class MailInfo>>;
    using FlagCallback = ServiceCallback<bool>;              // ok
    using LobbyInfoCallback = ServiceCallback<const char*>;  // the reply text itself
    using NoticeListCallback = ServiceCallback<bool, class PromotionInfo*, std::string>;
    using AnnounmentListCallback = ServiceCallback<class AnnounmentInfo*>;  // null on failure
    using LevelRewardListCallback =
        ServiceCallback<engine::RefVector<class LevelRewardInfo>, bool, std::string>;
    using GoldHourCallback = ServiceCallback<class GoldHourInfo*>;        // null on failure
    using ReceiveGoldCallback = ServiceCallback<class ReceiveGoldInfo*>;  // null on failure
    using VipUserListCallback =
        ServiceCallback<engine::RefVector<class VipUserInfo>, bool, std::string>;
    using RewardListCallback = ServiceCallback<engine::RefVector<class RewardInfo>>;

    void GetMailList(MailListCallback callback);
    // Sent without the loading blocker.
    void MarkMailAsRead(FlagCallback callback, const std::string& messageid,
                        const std::string& kind);
    // The unread mail and reward counters, handed on as the reply text, JSON or not.
    void GetLobbyInfo(LobbyInfoCallback callback);
    // The promotion banners; sends the user name only. While the game-server information's
    // onlyTopup is set, the reply is not read and the built-in banners answer.
    void GetNoticeList(NoticeListCallback callback);
    void GetAnnounmentList(AnnounmentListCallback callback);
    void MarkAnnounmentAsReaded(FlagCallback callback, const std::string& notificationid);
    void GetLevelRewardList(LevelRewardListCallback callback);
    void GetLevelReward(ResultCallback callback, const std::string& id);
    void GetGoldHourInfo(GoldHourCallback callback);
    void GetGoldHour(FlagCallback callback);
    void GetReceiveGoldInfo(ReceiveGoldCallback callback);
    void GetReceiveGold(FlagCallback callback);
    void GetVipUserInfo(VipUserListCallback callback);
    void GetRewardInfo(RewardListCallback callback);
    void GetReward(ResultCallback callback, const std::string& id, const std::string& type);

    // Event calls: VIP code chat, refund, feed crab, daily lucky and Super Sunday.
    // Rule and own-record replies carry the reply's "status" and, on a refusal, its "msg" in
    // the record; list replies give (list, ok, message) and claims (ok, message), the message
    // empty when ok. The record types are declared where they are named (class X); their
    // headers are under net/records/.
    template <class Record>
    using EventRecordCallback = ServiceCallback<Record*>;
    template <class Record>
    using EventListCallback = ServiceCallback<engine::RefVector<Record>, bool, std::string>;
    using EventCodesCallback = ServiceCallback<std::vector<std::string>, bool, std::string>;

    void GetVipVipCodeChatRule(EventRecordCallback<class VipCodeChatRuleInfo> callback);
    void GetVipCodeChatAwardList(EventListCallback<class VipCodeChatAwardListInfo> callback);
    void GetVipCodeChatManageInfo(EventCodesCallback callback);
    void GetVipCodeChatRewardInfo(EventListCallback<class VipCodeChatRewardInfo> callback);
    // `id`: the reward's vipCodeChatDailyHistoryId in decimal.
    void GetVipCodeChatReward(ResultCallback callback, const std::string& id);
    void GetVipCodeChatHistory(EventListCallback<class VipcodeChatHistoryInfo> callback);
    void GetRefundRule(EventRecordCallback<class RefundRuleInfo> callback);
    void GetRefundAwardList(EventListCallback<class RefundAwardListInfo> callback);
    void GetRefundManageInfo(EventListCallback<class RefundManageAwardInfo> callback);
    void GetRefundRewardInfo(EventListCallback<class RefundRewardInfo> callback);
    // `id`: the reward's giveBetMoneyId in decimal.
    void GetRefundReward(ResultCallback callback, const std::string& id);
    void GetNuoiCuaRule(EventRecordCallback<class NuoiCuaRuleInfo> callback);
    void GetNuoiCuaAwardList(EventListCallback<class NuoiCuaAwardListInfo> callback);
    void GetNuoiCuaManageInfo(EventCodesCallback callback);
    void GetNuoiCuaRewardInfo(EventListCallback<class NuoiCuaRewardInfo> callback);
    // `id`: the winning's feedCrabWinnerHistoryId in decimal.
    void GetNuoiCuaReward(ResultCallback callback, const std::string& id);
    void GetDailyRewardRule(EventRecordCallback<class DailyRewardRuleInfo> callback);
    void GetDailyRewardAwardList(EventListCallback<class DailyRewardAwardListInfo> callback);
    void GetDailyRewardManageInfo(EventRecordCallback<class DailyRewardManageInfo> callback);
    void GetDailyRewardRewardInfo(EventListCallback<class DailyRewardRewardInfo> callback);
    // `id`: the winning's id in decimal.
    void GetDailyRewardReward(ResultCallback callback, const std::string& id);
    void GetSuperSundayRule(EventRecordCallback<class SuperSundayRuleInfo> callback);
    void GetSuperSundayAwardList(EventListCallback<class SuperSundayAwardListInfo> callback);
    void GetSuperSundayManageInfo(EventRecordCallback<class SuperSundayManageInfo> callback);
    void GetSuperSundayRewardInfo(EventListCallback<class SuperSundayRewardInfo> callback);
    // `id`: the winning's id in decimal.
    void GetSuperSundayReward(ResultCallback callback, const std::string& id);

    // The dispatcher: every request's string callback. `text` is the reply body up to its first
    // zero byte, which the dispatch may write over.
    void onCoreAPIRequestWritableStringCallback(CoreAPIRequest* request, char* text);
    // The same for a text the dispatch must leave as it is: it dispatches a copy.
    void onCoreAPIRequestStringCallback(CoreAPIRequest* request, const char* text);
    // Every request's error callback: no screen is told (the request holds itself until its
    // completion is over).
    void onCoreAPIRequestErrorCallback(CoreAPIRequest* request);

    ServerModel(const ServerModel&) = delete;
    ServerModel& operator=(const ServerModel&) = delete;

private:
    // One entry per call method; the call table gives each its row.
    enum class Call {
        Login,
        Register,
        ActivePhoneNumber,
        ChangePassword,
        ChangeInfo,
        GetSmartFoxInfo,
        CheckAppVersion,
        LogoutServer,
        LoginFB,
        SendPushNotificationInfo,
        GetCaptCha,
        GetLeaderBoard,
        GetProfileStatistics,
        GetFriendProfileStatistics,
        Get5AvatarInfo,
        GetUserOnline,
        GetListAnnounMess,
        GetNewGameList,
        UpdateAvatarUrl,
        SendRequestInvitedFriend,
        GetListCardPayment,
        GetListCardInfoByType,
        BuyCoinByCard,
        VerifyReceipt,
        GetBuyCardHistory,
        BuyCardReport,
        GetDepositCardInfo,
        GetDepositCardInfoFirst,
        GetChangeRewardCardList,
        GetChangeRewardItemList,
        GetChangeRewardHistoryList,
        ChangeRewardCard,
        ChangeRewardItem,
        ChangeRewardHistory,
        GetMailList,
        MarkMailAsRead,
        GetLobbyInfo,
        GetNoticeList,
        GetAnnounmentList,
        MarkAnnounmentAsReaded,
        GetLevelRewardList,
        GetLevelReward,
        GetGoldHourInfo,
        GetGoldHour,
        GetReceiveGoldInfo,
        GetReceiveGold,
        GetVipUserInfo,
        GetRewardInfo,
        GetReward,
        GetVipVipCodeChatRule,
        GetVipCodeChatAwardList,
        GetVipCodeChatManageInfo,
        GetVipCodeChatRewardInfo,
        GetVipCodeChatReward,
        GetVipCodeChatHistory,
        GetRefundRule,
        GetRefundAwardList,
        GetRefundManageInfo,
        GetRefundRewardInfo,
        GetRefundReward,
        GetNuoiCuaRule,
        GetNuoiCuaAwardList,
        GetNuoiCuaManageInfo,
        GetNuoiCuaRewardInfo,
        GetNuoiCuaReward,
        GetDailyRewardRule,
        GetDailyRewardAwardList,
        GetDailyRewardManageInfo,
        GetDailyRewardRewardInfo,
        GetDailyRewardReward,
        GetSuperSundayRule,
        GetSuperSundayAwardList,
        GetSuperSundayManageInfo,
        GetSuperSundayRewardInfo,
        GetSuperSundayReward,
    };

    // What the dispatcher checks before it runs a row's branch.
    enum class Envelope {
        Raw,            // nothing: the branch gets the escaped text, JSON or not
        Object,         // the reply is a JSON object
        StatusPresent,  // ... with a member "status" (a non-integer one counts as "not 1")
        IntegerStatus,  // ... whose "status" is a 32-bit integer
    };

    // Where one query parameter takes its value from.
    struct QueryField {
        enum class Source { Argument, Fixed, UserName, SessionToken, Device, AppVersion };
        const char* name;
        Source source;
        int argument;       // Argument: index into the method's own arguments
        const char* fixed;  // Fixed: the value
    };

    // What a branch reads: for Raw the escaped text; for the parsed envelopes the root object
    // with its status (0 when not an integer), and no text, since the parse took the buffer the
    // text was escaped into.
    struct Reply {
        const char* text;
        const rapidjson::Value* root;
        int status;
    };
    using Branch = void (ServerModel::*)(const Reply& reply);

    struct CallRow {
        Call call;
        const char* tag;     // the call's number as text; travels with its request
        const char* method;  // for readers of the table
        const char* path;    // below the base address, no leading "/"
        bool showsLoading;
        Envelope envelope;
        Branch branch;  // null: the reply is not read
        std::vector<QueryField> fields;
    };

    using Params = std::map<std::string, std::string>;

    ServerModel();

    static const std::vector<CallRow>& callTable();
    // The rows of each family of calls, joined by callTable().
    static std::vector<CallRow> accountRows();
    static std::vector<CallRow> profileShopRows();
    static std::vector<CallRow> mailBonusRows();
    static std::vector<CallRow> eventRows();
    static const CallRow* rowForTag(const char* tag);
    static const CallRow& rowFor(Call call);
    static QueryField argument(const char* name, int index);
    static QueryField fixed(const char* name, const char* value);
    static QueryField userName();
    static QueryField sessionToken();
    static QueryField device();
    static QueryField appVersion(const char* name);

    // Builds the query of `call` from its row and sends it; `settlement` (the slot's, once the
    // caller's callback is in it) is settled when the request ends unanswered.
    void send(Call call, const std::vector<std::string>& arguments,
              const RequestSettlement& settlement = {});
    // Sends `row`'s request to `path`: the one place a request is made and its completion tied.
    void sendRow(const CallRow& row, const std::string& path,
                 const std::vector<std::string>& arguments, const RequestSettlement& settlement);
    static Params buildParams(const CallRow& row, const std::vector<std::string>& arguments);
    // False when the reply's envelope kept it from the branch.
    bool runBranch(const CallRow& row, char* text);
    // A call of `tag` ended without a reply its branch read.
    void noAnswer(const char* tag);
    static void showConnectionError();

    // Branches of the account and version calls.
    void readLogin(const Reply& reply);
    void readLoginFB(const Reply& reply);
    void readActivePhoneNumber(const Reply& reply);
    void readRegister(const Reply& reply);
    void readChangePassword(const Reply& reply);
    void readChangeInfo(const Reply& reply);
    void readCaptcha(const Reply& reply);
    void readLogout(const Reply& reply);
    void readCheckAppVersion(const Reply& reply);
    void readGetSmartFoxInfo(const Reply& reply);
    // The token and "userinfo" of a successful login or activation; false, storing nothing,
    // when "userinfo" is incomplete.
    static bool storeSession(const rapidjson::Value& root);

    // send() with this call's own path and query fields in place of its row's, for the calls
    // whose address or query depends on an argument's value.
    void sendTo(Call call, const std::string& path, const std::vector<QueryField>& fields,
                const std::vector<std::string>& arguments,
                const RequestSettlement& settlement = {});

    // Branches of the profile, lobby information, coin shop and reward exchange calls.
    void readLeaderBoard(const Reply& reply);
    void readProfileStatistics(const Reply& reply);
    void read5Avatar(const Reply& reply);
    void readUserOnline(const Reply& reply);
    void readListAnnounMess(const Reply& reply);
    void readNewGameList(const Reply& reply);
    void readInvitedFriend(const Reply& reply);
    void readListCardPayment(const Reply& reply);
    void readCardInfoByType(const Reply& reply);
    void readBuyCoinByCard(const Reply& reply);
    void readVerifyReceipt(const Reply& reply);
    void readBuyCardHistory(const Reply& reply);
    void readBuyCardReport(const Reply& reply);
    void readDepositCardInfo(const Reply& reply);
    void readChangeRewardCardList(const Reply& reply);
    void readChangeRewardItemList(const Reply& reply);
    void readChangeRewardHistoryList(const Reply& reply);
    void readChangeRewardCard(const Reply& reply);
    void readChangeRewardItem(const Reply& reply);
    void readChangeRewardHistory(const Reply& reply);
    // The upload's reply body, up to its first zero byte.
    void readAvatarUpload(const std::string& body);

    // Branches of the mail, lobby info, promotion, announcement and bonus calls.
    void readMailList(const Reply& reply);
    void readMarkMailAsRead(const Reply& reply);
    void readLobbyInfo(const Reply& reply);
    void readNoticeList(const Reply& reply);
    void readAnnounmentList(const Reply& reply);
    void readMarkAnnounmentAsReaded(const Reply& reply);
    void readLevelRewardList(const Reply& reply);
    void readLevelReward(const Reply& reply);
    void readGoldHourInfo(const Reply& reply);
    void readGoldHour(const Reply& reply);
    void readReceiveGoldInfo(const Reply& reply);
    void readReceiveGold(const Reply& reply);
    void readVipUserInfo(const Reply& reply);
    void readRewardInfo(const Reply& reply);
    void readReward(const Reply& reply);
    // The promotions reply read from `text` (the reply, or the built-in banners).
    void readNoticeText(const char* text);
    // Branches of the event calls.
    void readVipCodeChatRule(const Reply& reply);
    void readVipCodeChatAwardList(const Reply& reply);
    void readVipCodeChatManageInfo(const Reply& reply);
    void readVipCodeChatRewardInfo(const Reply& reply);
    void readVipCodeChatReward(const Reply& reply);
    void readVipCodeChatHistory(const Reply& reply);
    void readRefundRule(const Reply& reply);
    void readRefundAwardList(const Reply& reply);
    void readRefundManageInfo(const Reply& reply);
    void readRefundRewardInfo(const Reply& reply);
    void readRefundReward(const Reply& reply);
    void readNuoiCuaRule(const Reply& reply);
    void readNuoiCuaAwardList(const Reply& reply);
    void readNuoiCuaManageInfo(const Reply& reply);
    void readNuoiCuaRewardInfo(const Reply& reply);
    void readNuoiCuaReward(const Reply& reply);
    void readDailyRewardRule(const Reply& reply);
    void readDailyRewardAwardList(const Reply& reply);
    void readDailyRewardManageInfo(const Reply& reply);
    void readDailyRewardRewardInfo(const Reply& reply);
    void readDailyRewardReward(const Reply& reply);
    void readSuperSundayRule(const Reply& reply);
    void readSuperSundayAwardList(const Reply& reply);
    void readSuperSundayManageInfo(const Reply& reply);
    void readSuperSundayRewardInfo(const Reply& reply);
    void readSuperSundayReward(const Reply& reply);

    std::string baseUrl_;

    // Callback slots.
    ResultWithCodeCallback loginCallback_;
    ResultWithCodeCallback loginFBCallback_;
    ResultCallback registerCallback_;
    ResultCallback activePhoneNumberCallback_;
    // The one-time ticket a service may give with its request for phone activation (a login
    // refused with 1011, a registration); sent back with the phone number. Never logged.
    std::string activationTicket_;
    ResultWithCodeCallback changePasswordCallback_;
    ResultWithCodeCallback changeInfoCallback_;
    CaptchaCallback captchaCallback_;
    LogoutCallback logoutCallback_;
    VersionCallback checkAppVersionCallback_;
    GameServerCallback smartFoxInfoCallback_;
    LeaderBoardCallback leaderBoardCallback_;
    ProfileStatisticsCallback profileStatisticsCallback_;  // GetFriendProfileStatistics too
    AvatarListCallback avatarListCallback_;
    CountCallback userOnlineCallback_;
    SlideTextListCallback listAnnounMessCallback_;
    NewGameListCallback newGameListCallback_;
    ResultCallback invitedFriendCallback_;
    ResultCallback uploadAvatarCallback_;
    ReplyTextCallback listCardPaymentCallback_;
    CardListCallback cardInfoByTypeCallback_;
    BuyCardCallback buyCoinByCardCallback_;
    ReceiptCallback verifyReceiptCallback_;
    NoAnswerCallback verifyReceiptNoAnswer_;
    BuyCardHistoryCallback buyCardHistoryCallback_;
    ResultCallback buyCardReportCallback_;
    ReplyCopyCallback depositCardInfoCallback_;  // GetDepositCardInfoFirst too
    ChangeRewardCardListCallback changeRewardCardListCallback_;
    ChangeRewardItemListCallback changeRewardItemListCallback_;
    ChangeRewardHistoryListCallback changeRewardHistoryListCallback_;
    ResultCallback changeRewardCardCallback_;
    ResultCallback changeRewardItemCallback_;
    ResultCallback changeRewardHistoryCallback_;
    MailListCallback mailListCallback_;
    FlagCallback markMailAsReadCallback_;
    LobbyInfoCallback lobbyInfoCallback_;
    NoticeListCallback noticeListCallback_;
    AnnounmentListCallback announmentListCallback_;
    FlagCallback markAnnounmentAsReadedCallback_;
    LevelRewardListCallback levelRewardListCallback_;
    ResultCallback levelRewardCallback_;
    GoldHourCallback goldHourInfoCallback_;
    FlagCallback goldHourCallback_;
    ReceiveGoldCallback receiveGoldInfoCallback_;
    FlagCallback receiveGoldCallback_;
    VipUserListCallback vipUserInfoCallback_;
    RewardListCallback rewardInfoCallback_;
    ResultCallback rewardCallback_;
    EventRecordCallback<VipCodeChatRuleInfo> vipCodeChatRuleCallback_;
    EventListCallback<VipCodeChatAwardListInfo> vipCodeChatAwardListCallback_;
    EventCodesCallback vipCodeChatManageInfoCallback_;
    EventListCallback<VipCodeChatRewardInfo> vipCodeChatRewardInfoCallback_;
    ResultCallback vipCodeChatRewardCallback_;
    EventListCallback<VipcodeChatHistoryInfo> vipCodeChatHistoryCallback_;
    EventRecordCallback<RefundRuleInfo> refundRuleCallback_;
    EventListCallback<RefundAwardListInfo> refundAwardListCallback_;
    EventListCallback<RefundManageAwardInfo> refundManageInfoCallback_;
    EventListCallback<RefundRewardInfo> refundRewardInfoCallback_;
    ResultCallback refundRewardCallback_;
    EventRecordCallback<NuoiCuaRuleInfo> nuoiCuaRuleCallback_;
    EventListCallback<NuoiCuaAwardListInfo> nuoiCuaAwardListCallback_;
    EventCodesCallback nuoiCuaManageInfoCallback_;
    EventListCallback<NuoiCuaRewardInfo> nuoiCuaRewardInfoCallback_;
    ResultCallback nuoiCuaRewardCallback_;
    EventRecordCallback<DailyRewardRuleInfo> dailyRewardRuleCallback_;
    EventListCallback<DailyRewardAwardListInfo> dailyRewardAwardListCallback_;
    EventRecordCallback<DailyRewardManageInfo> dailyRewardManageInfoCallback_;
    EventListCallback<DailyRewardRewardInfo> dailyRewardRewardInfoCallback_;
    ResultCallback dailyRewardRewardCallback_;
    EventRecordCallback<SuperSundayRuleInfo> superSundayRuleCallback_;
    EventListCallback<SuperSundayAwardListInfo> superSundayAwardListCallback_;
    EventRecordCallback<SuperSundayManageInfo> superSundayManageInfoCallback_;
    EventListCallback<SuperSundayRewardInfo> superSundayRewardInfoCallback_;
    ResultCallback superSundayRewardCallback_;
};
