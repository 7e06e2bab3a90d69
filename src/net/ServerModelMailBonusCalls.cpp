// The mail, lobby info, promotion, announcement and bonus calls of ServerModel: their rows,
// methods and reply branches.
#include <cstdint>
#include <cstring>
#include <string>

#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "net/ReplyFields.h"
#include "net/ServerModel.h"
#include "net/records/AnnounmentInfo.h"
#include "net/records/AnnounmentNofiticationInfo.h"
#include "net/records/GoldHourInfo.h"
#include "net/records/LevelRewardInfo.h"
#include "net/records/MailInfo.h"
#include "net/records/PromotionInfo.h"
#include "net/records/ReceiveGoldInfo.h"
#include "net/records/RewardInfo.h"
#include "net/records/VipUserInfo.h"
#include "net/records/VipUserStatusInfo.h"
#include "util/JsonReader.h"
#include "util/RapidUtils.h"

namespace {

using namespace reply_fields;  // member, text, integer, flag, low32

// The banners the lobby shows while the server allows top-ups only: VIP user and level reward.
const char* const kTopupOnlyPromotions =
    "{\"status\":1,\"promotion\":[10,11],"
    "\"detail\":[\"Nạp tiền lên vip ngay\",\"Lên Cấp Độ Có Tiền Ngay\"],"
    "\"numberReward\":[0,0],\"default\":0,\"feedCrabTotalReward\":0}";

// A badge number that hides its banner.
const int kHiddenBanner = -1;

// A reply that leaves out a list some branches require sends nothing there, or null.
bool absent(const rapidjson::Value& value) {
    // An empty array is not absent, and neither is a value of the wrong type: "messages":[] passes
    // this test and leads to an answer with an empty list, while a null ends the branch.
    return value.IsNull();
}

// Runs `read` on each element of a list member; a member that is not an array has none. An
// element that is not an object reads as an object without members.
template <class Read>
void forEachElement(const rapidjson::Value& list, Read read) {
    // RapidJSON allows GetArray only on an array, so this test has to come first.
    if (!list.IsArray()) return;
    for (const rapidjson::Value& element : list.GetArray()) read(element);
}

// Element `index` of a list member, or null when the member is not an array or is shorter:
// the readers then give their defaults.
const rapidjson::Value& elementAt(const rapidjson::Value& list, rapidjson::SizeType index) {
    // The function returns a reference, so the null value must outlive the call; a plain local
    // would leave the caller with a dangling reference.
    static const rapidjson::Value kNull;
    // The type is tested before Size is asked, and the bound before the pointer is moved: with two
    // elements, index 1 is read and index 2 gives the null value.
    if (!list.IsArray() || index >= list.Size()) return kNull;
    return *(list.Begin() + index);
}

// The message of a refusal; a success carries none.
std::string refusal(const rapidjson::Value& root, bool ok) {
    // A "msg" that comes with a success is dropped here; branches that want it read it themselves.
    return ok ? std::string() : text(root, "msg");
}

}  // namespace

// The branches of the two Raw rows work from reply.text, the others from reply.root or
// reply.status, so changing a row's envelope means checking its branch as well. The number in
// argument(...) is a position in the braces that the method passes to send.
std::vector<ServerModel::CallRow> ServerModel::mailBonusRows() {
    using E = Envelope;
    // These two names stand for the bare bool in the fifth place of a row.
    const bool blocker = true;
    // Only MarkMailAsRead uses this one.
    const bool noBlocker = false;
    // clang-format off
    return {
        {Call::GetMailList, "17", "GetMailList", "user/messages", blocker, E::Object,
         &ServerModel::readMailList,
         {userName(), sessionToken()}},
        {Call::MarkMailAsRead, "18", "MarkMailAsRead", "user/markasread", noBlocker,
         E::StatusPresent, &ServerModel::readMarkMailAsRead,
         {argument("messageid", 0), argument("kind", 1), userName(), sessionToken()}},
        {Call::GetLobbyInfo, "19", "GetLobbyInfo", "user/lobbyinfo", blocker, E::Raw,
         &ServerModel::readLobbyInfo,
         {userName(), sessionToken()}},
        // Raw: with onlyTopup set the reply is not read at all; the branch checks the envelope.
        {Call::GetNoticeList, "25", "GetNoticeList", "system/promotions", blocker, E::Raw,
         &ServerModel::readNoticeList,
         {userName()}},
        {Call::GetAnnounmentList, "26", "GetAnnounmentList", "notificationevent/getinfo", blocker,
         E::IntegerStatus, &ServerModel::readAnnounmentList,
         {userName(), sessionToken()}},
        {Call::MarkAnnounmentAsReaded, "61", "MarkAnnounmentAsReaded",
         "notificationevent/readnotificationevent", blocker, E::IntegerStatus,
         &ServerModel::readMarkAnnounmentAsReaded,
         {argument("notificationid", 0), userName(), sessionToken()}},
        {Call::GetLevelRewardList, "27", "GetLevelRewardList", "levelreward/history", blocker,
         E::IntegerStatus, &ServerModel::readLevelRewardList,
         {userName(), sessionToken()}},
        {Call::GetLevelReward, "28", "GetLevelReward", "levelreward/getreward", blocker,
         E::IntegerStatus, &ServerModel::readLevelReward,
         {argument("id", 0), userName(), sessionToken()}},
        {Call::GetGoldHourInfo, "29", "GetGoldHourInfo", "goldhour/getinfo", blocker,
         E::IntegerStatus, &ServerModel::readGoldHourInfo,
         {userName(), sessionToken()}},
        {Call::GetGoldHour, "30", "GetGoldHour", "goldhour/getreward", blocker, E::IntegerStatus,
         &ServerModel::readGoldHour,
         {userName(), sessionToken()}},
        {Call::GetReceiveGoldInfo, "31", "GetReceiveGoldInfo", "givemoney/getinfo", blocker,
         E::IntegerStatus, &ServerModel::readReceiveGoldInfo,
         {userName(), sessionToken()}},
        {Call::GetReceiveGold, "32", "GetReceiveGold", "givemoney/getreward", blocker,
         E::IntegerStatus, &ServerModel::readReceiveGold,
         {userName(), sessionToken()}},
        {Call::GetVipUserInfo, "35", "GetVipUserInfo", "vipuser/getinfo", blocker,
         E::IntegerStatus, &ServerModel::readVipUserInfo,
         {userName(), sessionToken()}},
        {Call::GetRewardInfo, "69", "GetRewardInfo", "coffer/history", blocker, E::IntegerStatus,
         &ServerModel::readRewardInfo,
         {userName(), sessionToken()}},
        {Call::GetReward, "70", "GetReward", "coffer/getreward", blocker, E::IntegerStatus,
         &ServerModel::readReward,
         {argument("id", 0), argument("type", 1), userName(), sessionToken()}},
    };
    // clang-format on
}

// Methods.

void ServerModel::GetMailList(MailListCallback callback) {
    // Filled before send, because the settlement passed along is taken from this slot and must
    // belong to the new callback.
    mailListCallback_ = std::move(callback);
    send(Call::GetMailList, {}, mailListCallback_.settlement());
}

// Both arguments are strings, so swapping them still compiles and would send the kind as the
// message id.
void ServerModel::MarkMailAsRead(FlagCallback callback, const std::string& messageid,
                                 const std::string& kind) {
    markMailAsReadCallback_ = std::move(callback);
    // The order matches the row: messageid is position 0 and kind is position 1.
    send(Call::MarkMailAsRead, {messageid, kind}, markMailAsReadCallback_.settlement());
}

// The callback receives the reply as unparsed text, so reading it and noticing a refusal are the
// caller's work.
void ServerModel::GetLobbyInfo(LobbyInfoCallback callback) {
    lobbyInfoCallback_ = std::move(callback);
    send(Call::GetLobbyInfo, {}, lobbyInfoCallback_.settlement());
}

// The request is sent in top-up-only mode too; only the text that is read afterwards changes.
void ServerModel::GetNoticeList(NoticeListCallback callback) {
    noticeListCallback_ = std::move(callback);
    send(Call::GetNoticeList, {}, noticeListCallback_.settlement());
}

// The callback is given a null pointer on a refusal and must test for it.
void ServerModel::GetAnnounmentList(AnnounmentListCallback callback) {
    announmentListCallback_ = std::move(callback);
    send(Call::GetAnnounmentList, {}, announmentListCallback_.settlement());
}

// The id is the notification's integer id written as text. The callback gets only a flag and no
// message.
void ServerModel::MarkAnnounmentAsReaded(FlagCallback callback, const std::string& notificationid) {
    markAnnounmentAsReadedCallback_ = std::move(callback);
    send(Call::MarkAnnounmentAsReaded, {notificationid},
         markAnnounmentAsReadedCallback_.settlement());
}

// The list comes with a flag and a message, which lets the caller tell a refusal from an empty
// history.
void ServerModel::GetLevelRewardList(LevelRewardListCallback callback) {
    levelRewardListCallback_ = std::move(callback);
    send(Call::GetLevelRewardList, {}, levelRewardListCallback_.settlement());
}

// Takes the id of a LevelRewardInfo as text; the record holds it as an integer.
void ServerModel::GetLevelReward(ResultCallback callback, const std::string& id) {
    levelRewardCallback_ = std::move(callback);
    send(Call::GetLevelReward, {id}, levelRewardCallback_.settlement());
}

// A null record means a refusal, whose message is not passed on.
void ServerModel::GetGoldHourInfo(GoldHourCallback callback) {
    goldHourInfoCallback_ = std::move(callback);
    send(Call::GetGoldHourInfo, {}, goldHourInfoCallback_.settlement());
}

// No id is taken, although GoldHourInfo has a goldHourId: the row sends just the user name and the
// session token.
void ServerModel::GetGoldHour(FlagCallback callback) {
    goldHourCallback_ = std::move(callback);
    send(Call::GetGoldHour, {}, goldHourCallback_.settlement());
}

// Works as GetGoldHourInfo does, with its own record type and slot.
void ServerModel::GetReceiveGoldInfo(ReceiveGoldCallback callback) {
    receiveGoldInfoCallback_ = std::move(callback);
    send(Call::GetReceiveGoldInfo, {}, receiveGoldInfoCallback_.settlement());
}

// Like GetGoldHour, this claim sends no id and reports only success or failure.
void ServerModel::GetReceiveGold(FlagCallback callback) {
    receiveGoldCallback_ = std::move(callback);
    send(Call::GetReceiveGold, {}, receiveGoldCallback_.settlement());
}

// The records are sections, and a section's type tells the caller whether to read content or
// statusList.
void ServerModel::GetVipUserInfo(VipUserListCallback callback) {
    vipUserInfoCallback_ = std::move(callback);
    send(Call::GetVipUserInfo, {}, vipUserInfoCallback_.settlement());
}

// The callback takes a list and nothing else, so a refusal and an empty history look the same to
// it.
void ServerModel::GetRewardInfo(RewardListCallback callback) {
    rewardInfoCallback_ = std::move(callback);
    send(Call::GetRewardInfo, {}, rewardInfoCallback_.settlement());
}

// RewardInfo keeps both id and type as texts, so a caller can pass the two fields on unchanged.
// The row numbers them 0 and 1 in this order.
void ServerModel::GetReward(ResultCallback callback, const std::string& id,
                            const std::string& type) {
    rewardCallback_ = std::move(callback);
    send(Call::GetReward, {id, type}, rewardCallback_.settlement());
}

// Branches of the mail and lobby calls.

void ServerModel::readMailList(const Reply& reply) {
    // This reply carries no "status": the list alone tells success.
    const rapidjson::Value& messages = member(*reply.root, "messages");
    // A refusal such as {"status":0,"msg":"..."} has no "messages" and ends here, without a call
    // to the mail callback.
    if (absent(messages)) return;
    engine::RefVector<MailInfo> list;
    forEachElement(messages, [&list](const rapidjson::Value& m) {
        MailInfo* mail = MailInfo::create();
        // Leaves only the lambda: this mail is skipped and the loop goes on with the next one.
        if (!mail) return;
        mail->id = low32(m, "id");
        // This is the mail's own status, not the outcome of the request.
        mail->status = integer(m, "status");
        mail->kind = text(m, "kind");
        mail->title = text(m, "title");
        mail->content = text(m, "content");
        mail->datetime = text(m, "datetime");
        list.pushBack(mail);
    });
    mailListCallback_(list);
}

void ServerModel::readMarkMailAsRead(const Reply& reply) {
    // Any status but 1 counts as failure, and the reason in the reply is not passed on.
    markMailAsReadCallback_(reply.status == 1);
}

void ServerModel::readLobbyInfo(const Reply& reply) {
    // Neither the status nor the parsed root is looked at here, so a refusal text reaches the
    // callback as well.
    lobbyInfoCallback_(reply.text);
}

void ServerModel::readNoticeList(const Reply& reply) {
    // The model and its GameInfo must exist by the time the reply arrives. The fixed text goes
    // through the same reader as a real reply, so it must stay valid JSON with an integer status;
    // its two badges of 0 give two banners, kinds 10 and 11.
    readNoticeText(GameModel::Instance()->getGameInfo()->onlyTopup != 0 ? kTopupOnlyPromotions
                                                                        : reply.text);
}

void ServerModel::readNoticeText(const char* replyText) {
    // The status, badges, kinds and captions below are references into this document and must not
    // outlive it.
    rapidjson::Document document;
    // The row is Raw, so the checks on form are made here: a text that does not parse, or whose
    // root is not an object, gives no callback.
    if (!JsonReader::parse(document, replyText) || !document.IsObject()) return;
    const rapidjson::Value& status = member(document, "status");
    // A missing status, or one sent as the string "1", also ends here; GetInt may be called only
    // on an integer.
    if (!status.IsInt()) return;
    if (status.GetInt() != 1) {
        // The record is null on a refusal, so the callback must look at the flag first.
        noticeListCallback_(false, nullptr, text(document, "msg"));
        return;
    }
    PromotionInfo* info = PromotionInfo::create();
    if (!info) return;
    info->defaultPromotion = integer(document, "default");
    info->feedCrabTotalReward = low32(document, "feedCrabTotalReward");
    const rapidjson::Value& badges = member(document, "numberReward");
    // Only "numberReward" is required, since its length sets the number of banners; without it the
    // record made above is dropped and nothing is called.
    if (absent(badges)) return;
    const rapidjson::Value& kinds = member(document, "promotion");
    const rapidjson::Value& captions = member(document, "detail");
    // The three lists run in parallel; a "promotion" or "detail" shorter than "numberReward"
    // (or not a list) reads its missing entries as 0 and the empty text.
    const rapidjson::SizeType count = badges.IsArray() ? badges.Size() : 0;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const int badge = RapidUtils::valueToInt(elementAt(badges, i));
        // The whole entry is skipped, so the three lists of the record stay in step. With
        // numberReward [3,-1,0] and promotion [10,11,12] the record gets [3,0] and [10,12]; a
        // badge of 0 keeps its banner.
        if (badge == kHiddenBanner) continue;
        info->numberReward.push_back(badge);
        info->promotion.push_back(RapidUtils::valueToInt(elementAt(kinds, i)));
        info->detail.push_back(RapidUtils::valueToString(elementAt(captions, i)));
    }
    noticeListCallback_(true, info, "");
}

void ServerModel::readAnnounmentList(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    // A refusal answers with null at once and leaves its "msg" unread.
    if (reply.status != 1) {
        announmentListCallback_(nullptr);
        return;
    }
    AnnounmentInfo* info = AnnounmentInfo::create();
    if (!info) return;
    const rapidjson::Value& popup = member(root, "popup");
    // HasMember may be called only on an object, so a missing popup, or one of another type, is
    // passed over and hasPopup is left as it was created.
    if (popup.IsObject()) {
        // Presence is what counts, not content: "title":"" still turns the popup on.
        if (popup.HasMember("title")) {
            info->hasPopup = true;
            info->title = text(popup, "title");
        }
        // Either key alone is enough, so a popup may have a message and no title.
        if (popup.HasMember("msg")) {
            info->hasPopup = true;
            info->msg = text(popup, "msg");
        }
    }
    const rapidjson::Value& notifications = member(root, "notifications");
    // The list is required even when a popup was read: without "notifications" the popup is not
    // delivered either.
    if (absent(notifications)) return;
    forEachElement(notifications, [info](const rapidjson::Value& n) {
        AnnounmentNofiticationInfo* item = AnnounmentNofiticationInfo::create();
        // Drops this one notification; it is then missing from readCount too.
        if (!item) return;
        item->id = integer(n, "id");
        item->title = text(n, "title");
        item->content = text(n, "content");
        item->dateCreated = text(n, "datecreated");
        item->type = integer(n, "type");
        item->typeContent = integer(n, "typecontent");
        item->unread = flag(n, "unread");
        // Counts the entries already read: unread values of true, false, false add 2.
        if (!item->unread) ++info->readCount;
        info->notifications.pushBack(item);
    });
    // Called once the loop has ended, so readCount and the list are complete when the callback
    // sees them.
    announmentListCallback_(info);
}

void ServerModel::readMarkAnnounmentAsReaded(const Reply& reply) {
    // The callback gets no notification id, so the caller must remember which one it asked to
    // mark.
    markAnnounmentAsReadedCallback_(reply.status == 1);
}

// Branches of the bonus calls.

void ServerModel::readLevelRewardList(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    const bool ok = reply.status == 1;
    engine::RefVector<LevelRewardInfo> list;
    // A refusal skips this block and still answers below, with an empty list, false and the
    // message.
    if (ok) {
        const rapidjson::Value& history = member(root, "history");
        // Success without "history" sends nothing; "history":[] goes on and answers with an empty
        // list and true.
        if (absent(history)) return;
        forEachElement(history, [&list](const rapidjson::Value& h) {
            LevelRewardInfo* reward = LevelRewardInfo::create();
            if (!reward) return;
            reward->id = integer(h, "id");
            reward->level = integer(h, "level");
            reward->value = low32(h, "value");
            // Belongs to the single reward; the outcome of the request is in ok.
            reward->status = integer(h, "status");
            list.pushBack(reward);
        });
    }
    levelRewardListCallback_(list, ok, refusal(root, ok));
}

void ServerModel::readLevelReward(const Reply& reply) {
    const bool ok = reply.status == 1;
    // The two values always agree: the message is empty when ok is true and is the reply's "msg"
    // otherwise.
    levelRewardCallback_(ok, refusal(*reply.root, ok));
}

void ServerModel::readGoldHourInfo(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    // Stays null unless the status is 1, and that null is how the callback learns of a refusal.
    GoldHourInfo* info = nullptr;
    if (reply.status == 1) {
        info = GoldHourInfo::create();
        // Returns without a callback, because a null passed on here would be taken for a refusal.
        if (!info) return;
        info->status = 1;
        // Here the message that comes with a success is kept, unlike in the branches that use
        // refusal().
        info->msg = text(root, "msg");
        info->timeCd = integer(root, "timecd");
        info->goldHourId = integer(root, "goldhourid");
        info->canGet = flag(root, "canget");
        info->value = low32(root, "value");
    }
    goldHourInfoCallback_(info);
}

void ServerModel::readGoldHour(const Reply& reply) {
    // The claim's message and amount are not passed on; a caller that needs the new state has to
    // ask for it.
    goldHourCallback_(reply.status == 1);
}

void ServerModel::readReceiveGoldInfo(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    // Follows the same rule as the gold hour record: null for a refusal, a filled record for
    // status 1.
    ReceiveGoldInfo* info = nullptr;
    if (reply.status == 1) {
        info = ReceiveGoldInfo::create();
        if (!info) return;
        // Only status 1 leads here, so the constant equals the reply's own value.
        info->status = 1;
        info->msg = text(root, "msg");
        info->giveMoneyId = integer(root, "givemoneyid");
        info->canGet = flag(root, "canget");
        info->value = low32(root, "value");
    }
    receiveGoldInfoCallback_(info);
}

void ServerModel::readReceiveGold(const Reply& reply) {
    // Whatever the refusal, the callback sees the same false.
    receiveGoldCallback_(reply.status == 1);
}

void ServerModel::readVipUserInfo(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    const bool ok = reply.status == 1;
    engine::RefVector<VipUserInfo> list;
    if (ok) {
        const rapidjson::Value& items = member(root, "items");
        // Success must bring "items", or the callback is not called; a refusal never reaches this
        // test.
        if (absent(items)) return;
        forEachElement(items, [&list](const rapidjson::Value& item) {
            VipUserInfo* section = VipUserInfo::create();
            if (!section) return;
            // Read before the content, because it decides how "content" is to be understood.
            section->type = integer(item, "type");
            section->title = text(item, "title");
            // The key "content" has two forms: a text in a section of type 1, a list of rows in
            // any other. A section of type 2 with two rows gets two entries in statusList and
            // leaves its content text untouched.
            if (section->type == 1) {
                section->content = text(item, "content");
            } else {
                forEachElement(member(item, "content"), [section](const rapidjson::Value& row) {
                    VipUserStatusInfo* status = VipUserStatusInfo::create();
                    // Skips one row; the section and its remaining rows are kept.
                    if (!status) return;
                    status->date = text(row, "date");
                    status->result = text(row, "result");
                    status->vipPoint = integer(row, "vippoint");
                    section->statusList.pushBack(status);
                });
            }
            // The section is added even when its content is missing or of the wrong form, so
            // sections keep the order of the reply.
            list.pushBack(section);
        });
    }
    vipUserInfoCallback_(list, ok, refusal(root, ok));
}

void ServerModel::readRewardInfo(const Reply& reply) {
    engine::RefVector<RewardInfo> list;
    if (reply.status == 1) {
        // There is no test for a missing "history" here: it counts as no elements, and the
        // callback still gets an empty list.
        forEachElement(member(*reply.root, "history"), [&list](const rapidjson::Value& h) {
            RewardInfo* reward = RewardInfo::create();
            if (!reward) return;
            // The id is read as text here, unlike the integer ids of the level rewards.
            reward->id = text(h, "id");
            reward->type = text(h, "type");
            reward->title = text(h, "title");
            reward->date = text(h, "date");
            reward->value = low32(h, "value");
            // The value is read as a 64-bit integer and then narrowed to float, which holds whole
            // numbers exactly only up to 16,777,216; above that, neighbouring values can become
            // equal, as 16,777,217 becomes 16,777,216.
            reward->expireTime =
                static_cast<float>(RapidUtils::valueToInt64(member(h, "expiretime")));
            list.pushBack(reward);
        });
    }
    // Called for every status, so the caller always hears back from this branch, if only with an
    // empty list.
    rewardInfoCallback_(list);
}

void ServerModel::readReward(const Reply& reply) {
    const bool ok = reply.status == 1;
    // The reply does not name the reward, so the caller must keep the id and type it sent to know
    // which one was claimed.
    rewardCallback_(ok, refusal(*reply.root, ok));
}
