// The profile and lobby information calls of ServerModel, the avatar upload, the coin shop and the
// reward exchange: their rows, methods and reply branches.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"
#include "engine/device/HttpClient.h"
#include "engine/device/HttpRequest.h"
#include "engine/device/HttpResponse.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/CoreAPIRequest.h"
#include "net/ReplyText.h"
#include "net/ReplyFields.h"
#include "net/ServerModel.h"
#include "net/ServiceAddress.h"
#include "net/records/BuyCardHistoryInfo.h"
#include "net/records/BuyCardInfo.h"
#include "net/records/ChangeRewardCardInfo.h"
#include "net/records/ChangeRewardCardListInfo.h"
#include "net/records/ChangeRewardHistoryInfo.h"
#include "net/records/ChangeRewardItemInfo.h"
#include "net/records/ChangeRewardItemListInfo.h"
#include "net/records/ItemCardInfo.h"
#include "net/records/LeaderBoardUserInfo.h"
#include "net/records/NewGameInfo.h"
#include "net/records/ProfileStatisticsInfo.h"
#include "net/records/SlideTextData.h"
#include "util/JsonReader.h"
#include "util/RapidUtils.h"

namespace {

using namespace reply_fields;  // member, text, integer, flag, low32

// GetListCardInfoByType compares the requested type with this text exactly, so "IAP" selects the
// store's product list, while "iap" would be sent to the card address as an ordinary card type.
const char* const kStoreProductsType = "IAP";
// This text does two jobs in GetLeaderBoard: it is the kind that makes the call send the user's
// name and session token, and it becomes the last part of the path.
const char* const kOwnHistoryKind = "luckyme";
// The same text goes into the request's Content-Type header and into the lines between the body's
// parts. Both must agree, since a multipart receiver finds the parts by the boundary named in the
// header, so change it only here.
const char* const kUploadBoundary = "C4CA8000";

// Runs `visit` on each element of a list value, in order. A value that is not an array (absent,
// null, or of another type) has no elements; an element that is not an object reads as an object
// without members, since every lookup in it gives null.
template <class Visit>
void forEachElement(const rapidjson::Value& list, Visit visit) {
    // The type test also keeps GetArray() valid, as RapidJSON allows that call on an array only.
    if (!list.IsArray()) return;
    // A `return` inside `visit` leaves that one element only. The readers below rely on this: when
    // create() gives null, the element is skipped and the following ones are still read.
    for (const rapidjson::Value& element : list.GetArray()) visit(element);
}

// A list the branch requires: false when it is absent or null.
bool present(const rapidjson::Value& list) {
    // Lookups through member() give a null value for an absent name, so one test covers both
    // cases. A value of another type, such as a string, still passes; forEachElement then finds no
    // elements in it, and the callback gets an empty list.
    return !list.IsNull();
}

// Builds the multipart body in three parts: session token, user name, picture. Each part is a
// separator line, its headers, an empty line and then the raw value. The file name sent is fixed,
// whatever the local file is called.
std::string avatarUploadBody(const std::string& token, const std::string& userName,
                             const std::vector<char>& picture) {
    const std::string crlf = "\r\n";
    // The line break before the two dashes belongs to the separator, not to the value before it,
    // so values are appended without one of their own. With the present boundary this is
    // "\r\n--C4CA8000\r\n", 14 bytes.
    const std::string separator = crlf + "--" + kUploadBoundary + crlf;
    // The second line break makes the empty line that ends a part's headers; without it the value
    // would be read as another header.
    const std::string textPart = "Content-type: text/plain; charset=\"utf-8\"" + crlf + crlf;
    std::string body;
    // The extra 512 bytes leave room for the headers, token and name, to spare the picture from
    // being moved as the body grows. It is a hint, not a limit: a longer token only makes the
    // string grow again.
    body.reserve(picture.size() + 512);
    body += separator + "Content-Disposition: form-data; name=\"sessiontoken\"" + crlf + textPart;
    body += token;
    body += separator + "Content-Disposition: form-data; name=\"username\"" + crlf + textPart;
    body += userName;
    body += separator + "Content-Disposition: form-data; name=\"file\" ; filename=\"avatar.jpg\" " +
            crlf + "Content-type: application/octet-stream " + crlf + crlf;
    // Appended by range, not as a C string, because picture data may contain zero bytes that would
    // otherwise end it early.
    body.append(picture.begin(), picture.end());
    // The two dashes after the boundary mark the end of the whole body. An ordinary separator here
    // would announce a fourth part.
    body += crlf + "--" + kUploadBoundary + "--" + crlf;
    return body;
}

}  // namespace

// Each row ties a Call to its path, the envelope its reply is read under, the reader that handles
// the reply, and the fields to send. The public methods below store their callback and pass the
// Call with a list of arguments; the number in argument(name, n) is the position in that list. For
// BuyCoinByCard, "serial" is 2 because the method passes {cardtype, cardprice, serial, code}.
// Changing the order in one place means changing it in the other.
std::vector<ServerModel::CallRow> ServerModel::profileShopRows() {
    using E = Envelope;
    // Named so that the bare flag can be read in the rows; each row here passes it. The avatar
    // upload has no row and puts no blocker up.
    const bool blocker = true;
    // clang-format off
    return {
        // The path ends in the board's kind; only the kind "luckyme" sends the user (see
        // GetLeaderBoard).
        {Call::GetLeaderBoard, "6", "GetLeaderBoard", "leaderboard/", blocker, E::IntegerStatus,
         &ServerModel::readLeaderBoard,
         {}},
        {Call::GetProfileStatistics, "7", "GetProfileStatistics", "user/statistics", blocker,
         E::IntegerStatus, &ServerModel::readProfileStatistics,
         {userName(), sessionToken()}},
        {Call::GetFriendProfileStatistics, "65", "GetFriendProfileStatistics",
         "user/friendprofile", blocker, E::IntegerStatus, &ServerModel::readProfileStatistics,
         {argument("friendname", 0), userName(), sessionToken()}},
        {Call::Get5AvatarInfo, "62", "Get5AvatarInfo", "user/5avatar", blocker, E::IntegerStatus,
         &ServerModel::read5Avatar,
         {}},
        {Call::GetUserOnline, "63", "GetUserOnline", "user/online", blocker, E::IntegerStatus,
         &ServerModel::readUserOnline,
         {}},
        {Call::GetListAnnounMess, "64", "GetListAnnounMess", "msg/running", blocker,
         E::IntegerStatus, &ServerModel::readListAnnounMess,
         {userName(), sessionToken()}},
        {Call::GetNewGameList, "74", "GetNewGameList", "user/newgames", blocker, E::IntegerStatus,
         &ServerModel::readNewGameList,
         {userName(), sessionToken()}},
        {Call::UpdateAvatarUrl, "68", "UpdateAvatarUrl", "user/avatarurl", blocker, E::Raw,
         nullptr,
         {argument("urlavatar", 0), userName(), sessionToken()}},
        {Call::SendRequestInvitedFriend, "72", "SendRequestInvitedFriend", "msg/inviteuser",
         blocker, E::IntegerStatus, &ServerModel::readInvitedFriend,
         {argument("listInviteUser", 0), userName(), sessionToken()}},

        {Call::GetListCardPayment, "8", "GetListCardPayment", "system/topuptabs", blocker, E::Raw,
         &ServerModel::readListCardPayment,
         {fixed("typeos", "android"), appVersion("version")}},
        // The type "IAP" goes to the store's product list instead (see GetListCardInfoByType).
        {Call::GetListCardInfoByType, "9", "GetListCardInfoByType", "system/topupcard", blocker,
         E::IntegerStatus, &ServerModel::readCardInfoByType,
         {argument("cardtype", 0)}},
        {Call::BuyCoinByCard, "10", "BuyCoinByCard", "system/topupbycard", blocker,
         E::StatusPresent, &ServerModel::readBuyCoinByCard,
         {argument("cardtype", 0), argument("cardprice", 1), argument("serial", 2),
          argument("code", 3), userName(), sessionToken()}},
        {Call::VerifyReceipt, "73", "VerifyReceipt", "inapppurchase/verifyiapandroid", blocker,
         E::StatusPresent, &ServerModel::readVerifyReceipt,
         {argument("receiptdata", 0), argument("price", 1), argument("signature", 2), userName(),
          sessionToken()}},
        {Call::GetBuyCardHistory, "20", "GetBuyCardHistory", "system/topuphistory", blocker,
         E::StatusPresent, &ServerModel::readBuyCardHistory,
         {userName(), sessionToken()}},
        {Call::BuyCardReport, "21", "BuyCardReport", "system/carderror", blocker,
         E::IntegerStatus, &ServerModel::readBuyCardReport,
         {argument("strcarderror", 0), argument("cardtype", 1), argument("cardprice", 2),
          argument("serial", 3), argument("code", 4), argument("datecarduse", 5), userName(),
          sessionToken()}},
        {Call::GetDepositCardInfo, "33", "GetDepositCardInfo", "system/getregulationbonuscard",
         blocker, E::Raw, &ServerModel::readDepositCardInfo,
         {}},
        {Call::GetDepositCardInfoFirst, "34", "GetDepositCardInfoFirst",
         "system/getregulationbonuscardfirst", blocker, E::Raw, &ServerModel::readDepositCardInfo,
         {}},

        {Call::GetChangeRewardCardList, "11", "GetChangeRewardCardList", "system/redeemcardall",
         blocker, E::StatusPresent, &ServerModel::readChangeRewardCardList,
         {}},
        {Call::GetChangeRewardItemList, "12", "GetChangeRewardItemList", "system/redeemitemall",
         blocker, E::StatusPresent, &ServerModel::readChangeRewardItemList,
         {}},
        {Call::GetChangeRewardHistoryList, "13", "GetChangeRewardHistoryList",
         "system/redeemhistory", blocker, E::StatusPresent,
         &ServerModel::readChangeRewardHistoryList,
         {userName(), sessionToken()}},
        {Call::ChangeRewardCard, "14", "ChangeRewardCard", "system/redeemcard", blocker,
         E::IntegerStatus, &ServerModel::readChangeRewardCard,
         {argument("itemid", 0), userName(), sessionToken()}},
        {Call::ChangeRewardItem, "15", "ChangeRewardItem", "system/redeemitem", blocker,
         E::IntegerStatus, &ServerModel::readChangeRewardItem,
         {argument("itemid", 0), userName(), sessionToken()}},
        {Call::ChangeRewardHistory, "16", "ChangeRewardHistory", "system/redeemhistory_refund",
         blocker, E::IntegerStatus, &ServerModel::readChangeRewardHistory,
         {argument("historyId", 0), userName(), sessionToken()}},
    };
    // clang-format on
}

// Sends a call whose path or fields depend on its arguments, which a fixed row cannot express.
// GetLeaderBoard and the store branch of GetListCardInfoByType use it; the other row-based methods
// here go through send().
void ServerModel::sendTo(Call call, const std::string& path, const std::vector<QueryField>& fields,
                         const std::vector<std::string>& arguments,
                         const RequestSettlement& settlement) {
    // The row is taken by value, so replacing its fields affects this one request and leaves the
    // table's row as it was. The envelope and the reader stay those of the call, so a reply from
    // the other path must have a shape that the same reader understands.
    CallRow row = rowFor(call);
    row.fields = fields;
    sendRow(row, path, arguments, settlement);
}

// Profile and lobby information.

void ServerModel::GetLeaderBoard(LeaderBoardCallback callback, const std::string& kind) {
    // The callback is stored first because settlement() is then asked of the stored member. In the
    // opposite order the settlement would come from the callback of an earlier call. The other
    // methods that pass a settlement keep the same order.
    leaderBoardCallback_ = std::move(callback);
    std::vector<QueryField> fields;
    // For other kinds the field list stays empty, so no user name or token is sent with a public
    // board.
    if (kind == kOwnHistoryKind) fields = {userName(), sessionToken()};
    // The kind is appended to the row's path, which must therefore keep its closing slash:
    // "leaderboard/" and "luckyme" give "leaderboard/luckyme". The argument list is empty because
    // no field of this call refers to an argument.
    sendTo(Call::GetLeaderBoard, rowFor(Call::GetLeaderBoard).path + kind, fields, {},
           leaderBoardCallback_.settlement());
}

void ServerModel::GetProfileStatistics(ProfileStatisticsCallback callback) {
    profileStatisticsCallback_ = std::move(callback);
    send(Call::GetProfileStatistics, {}, profileStatisticsCallback_.settlement());
}

void ServerModel::GetFriendProfileStatistics(ProfileStatisticsCallback callback,
                                             const std::string& friendname) {
    // Shares its callback member and its reader with GetProfileStatistics. The reader hands a
    // reply to whichever callback was stored last, so the two calls are not independent of each
    // other while one is waiting.
    profileStatisticsCallback_ = std::move(callback);
    send(Call::GetFriendProfileStatistics, {friendname}, profileStatisticsCallback_.settlement());
}

void ServerModel::Get5AvatarInfo(AvatarListCallback callback) {
    avatarListCallback_ = std::move(callback);
    send(Call::Get5AvatarInfo, {}, avatarListCallback_.settlement());
}

void ServerModel::GetUserOnline(CountCallback callback) {
    userOnlineCallback_ = std::move(callback);
    send(Call::GetUserOnline, {}, userOnlineCallback_.settlement());
}

void ServerModel::GetListAnnounMess(SlideTextListCallback callback) {
    listAnnounMessCallback_ = std::move(callback);
    send(Call::GetListAnnounMess, {}, listAnnounMessCallback_.settlement());
}

void ServerModel::GetNewGameList(NewGameListCallback callback) {
    newGameListCallback_ = std::move(callback);
    send(Call::GetNewGameList, {}, newGameListCallback_.settlement());
}

void ServerModel::UpdateAvatarUrl(const std::string& urlavatar) {
    // No callback is stored and the row has no reader, so the caller is not told how this call
    // ended.
    send(Call::UpdateAvatarUrl, {urlavatar});
}

void ServerModel::SendRequestInvitedFriend(ResultCallback callback,
                                           const std::string& listInviteUser) {
    invitedFriendCallback_ = std::move(callback);
    send(Call::SendRequestInvitedFriend, {listInviteUser}, invitedFriendCallback_.settlement());
}

// Turns a board or the user's own history into rows. A status other than 1 is answered with an
// empty list, while a missing or null list ends the branch without calling the callback.
void ServerModel::readLeaderBoard(const Reply& reply) {
    engine::RefVector<LeaderBoardUserInfo> rows;
    if (reply.status != 1) {
        leaderBoardCallback_(rows);
        return;
    }
    const rapidjson::Value& root = *reply.root;
    // The user's own history when the reply has one, the board otherwise.
    const char* listName = root.HasMember("history") ? "history" : "leaderboard";
    // The name is chosen by presence alone. A reply with "history": null and a filled
    // "leaderboard" therefore stops at the next test and does not fall back to the board.
    const rapidjson::Value& list = member(root, listName);
    if (!present(list)) return;
    // RapidJSON allows Size() on an array only, and a value of another type can still get here.
    if (list.IsArray()) rows.reserve(list.Size());
    forEachElement(list, [&rows](const rapidjson::Value& element) {
        LeaderBoardUserInfo* row = LeaderBoardUserInfo::create();
        if (!row) return;
        // Boards run to thousands of rows: each row's members are walked once for all fields.
        enum Field { DisplayName, Value, Datetime, Reason, Cash };
        // The names must stand in the order of the Field values, since an entry of `fields` is
        // picked by that number: Reason is 3 and kNames[3] is "reason". A new field needs an entry
        // in both, at the same position, and a larger array size.
        static constexpr std::array<std::string_view, 5> kNames = {"displayName", "value",
                                                                   "datetime", "reason", "cash"};
        const auto fields = RapidUtils::getMembers(element, kNames);
        // A member of another JSON type than the board sends counts as absent.
        auto integerOf = [&fields](Field name, int32_t& field) {
            // The entry is dereferenced without a test, so getMembers has to supply a value for an
            // absent name too. The type test that follows then leaves the row's field as create()
            // set it.
            const rapidjson::Value& value = *fields[name];
            if (value.IsInt64()) {
                // Keeps the low 32 bits of a wider number: 4294967301, which is 2^32 + 5, becomes
                // 5. Going through the unsigned type makes the cut well defined. A fraction such
                // as 12.5 or a quoted number fails the test above and changes nothing.
                field = static_cast<int32_t>(static_cast<uint32_t>(value.GetInt64()));
            }
        };
        auto textOf = [&fields](Field name, std::string& field) {
            const rapidjson::Value& value = *fields[name];
            if (value.IsString()) field = RapidUtils::valueToString(value);
        };
        textOf(DisplayName, row->displayName);
        integerOf(Value, row->value);
        textOf(Datetime, row->datetime);
        textOf(Reason, row->reason);
        // Must stay after the read of "value". With "value": 100 and "cash": 250 the row ends at
        // 250; without a whole-number "cash" it keeps 100.
        integerOf(Cash, row->value);  // replaces "value"
        rows.pushBack(row);
    });
    // Handed on, not copied: a copy would retain and release every row once more.
    leaderBoardCallback_(std::move(rows));
}

// Serves the user's own statistics and a friend's. A refused request gives the callback a null
// pointer, so callbacks must accept one; a success without a "statistics" member ends without a
// call.
void ServerModel::readProfileStatistics(const Reply& reply) {
    if (reply.status != 1) {
        profileStatisticsCallback_(nullptr);
        return;
    }
    const rapidjson::Value& statistics = member(*reply.root, "statistics");
    if (!present(statistics)) return;
    ProfileStatisticsInfo* info = ProfileStatisticsInfo::create();
    if (!info) return;
    info->win = integer(statistics, "win");
    info->lose = integer(statistics, "lose");
    info->vipId = integer(statistics, "vipid");
    info->vipPoint = low32(statistics, "vippoint");
    info->vipLevel = integer(statistics, "viplevel");
    info->level = integer(statistics, "level");
    info->point = low32(statistics, "point");
    info->coin = low32(statistics, "coin");
    info->name = text(statistics, "name");
    info->avatar = text(statistics, "avatar");
    profileStatisticsCallback_(info);
}

// The callback gets an empty list on any status but 1. On success a missing or null "avatar" ends
// the branch without a call, unlike an empty array, which is reported as an empty list.
void ServerModel::read5Avatar(const Reply& reply) {
    std::vector<std::string> avatars;
    if (reply.status == 1) {
        const rapidjson::Value& list = member(*reply.root, "avatar");
        if (!present(list)) return;
        forEachElement(list, [&avatars](const rapidjson::Value& element) {
            avatars.push_back(RapidUtils::valueToString(element));
        });
    }
    avatarListCallback_(avatars);
}

void ServerModel::readUserOnline(const Reply& reply) {
    // A refused request is reported as 0, so the callback cannot tell it from a reply that really
    // counts nobody.
    userOnlineCallback_(reply.status == 1 ? integer(*reply.root, "onlineusers") : 0);
}

// There is no present() test here: a missing or null "msgs" just gives no elements, so the
// callback runs in each case, if need be with an empty list.
void ServerModel::readListAnnounMess(const Reply& reply) {
    engine::RefVector<SlideTextData> texts;
    if (reply.status == 1) {
        forEachElement(member(*reply.root, "msgs"), [&texts](const rapidjson::Value& element) {
            SlideTextData* slide = SlideTextData::create();
            if (!slide) return;
            slide->repeat = integer(element, "repeat");
            slide->msg = text(element, "msg");
            slide->id = integer(element, "id");
            texts.pushBack(slide);
        });
    }
    listAnnounMessCallback_(texts);
}

void ServerModel::readNewGameList(const Reply& reply) {
    engine::RefVector<NewGameInfo> games;
    // This call lists its games on a status of 0.
    if (reply.status == 0) {
        // Any other status, 1 included, skips the list and reports no games, so this test must not
        // be brought into line with the readers around it.
        forEachElement(member(*reply.root, "games"), [&games](const rapidjson::Value& element) {
            NewGameInfo* game = NewGameInfo::create();
            if (!game) return;
            game->name = text(element, "name");
            game->appleId = text(element, "appleId");
            game->bundleName = text(element, "bundleName");
            game->urlIcon = text(element, "urlIcon");
            game->urlStoreAndroid = text(element, "urlStoreAndroid");
            game->urlStoreIos = text(element, "urlStoreIos");
            game->numberPlayer = text(element, "numberPlayer");
            games.pushBack(game);
        });
    }
    newGameListCallback_(games);
}

// The server's message is passed on for success as well as for refusal, so a callback must not
// take a non-empty text as a sign of failure.
void ServerModel::readInvitedFriend(const Reply& reply) {
    invitedFriendCallback_(reply.status == 1, text(*reply.root, "msg"));
}

// Avatar upload.

void ServerModel::UploadAvatarPhoto(ResultCallback callback, const std::string& filePath) {
    // The upload goes round send() and the row table: it builds its own request, and its reply
    // comes back through onHttpRequestCompleted to readAvatarUpload instead of a row's reader.
    uploadAvatarCallback_ = std::move(callback);
    const std::string server = GameModel::Instance()->getGameInfo()->uploadServer;
    // Tested before the file is read and before the session token is put into a body. When the
    // address is turned down, nothing is sent, the stored callback is not run, and the log line is
    // the only trace.
    if (!ServiceAddress::isTrusted(server)) {
        engine::Log::once("avatar-upload-address",
                          "avatar upload not sent: no usable upload server address");
        return;
    }
    const UserInfo* user = UserModel::Instance()->getUserInfo();
    // An unreadable file gives an empty file part.
    const std::vector<char> picture = engine::FileUtils::getInstance()->getDataFromFile(filePath);
    const std::string body = avatarUploadBody(user->sessionToken, user->userName, picture);

    using engine::network::HttpRequest;
    auto request = std::make_shared<HttpRequest>();
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(server + "/upload");
    request->setHeaders(
        {std::string("Content-Type: multipart/form-data; boundary=") + kUploadBoundary});
    // The size is passed along because the body holds raw picture bytes, so its end cannot be
    // found by looking for a zero byte.
    request->setRequestData(body.data(), body.size());
    // A reply longer than anything the reader reads is a failed request, cut off as it comes.
    request->setMaxResponseBytes(JsonReader::kMaxBytes);
    // The callback holds a plain pointer to this model, so the model has to outlive the request.
    request->setResponseCallback(
        [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            onHttpRequestCompleted(client, response);
        });
    engine::network::HttpClient::getInstance()->sendImmediate(std::move(request));
}

void ServerModel::onHttpRequestCompleted(engine::network::HttpClient*,
                                         engine::network::HttpResponse* response) {
    // The upload put no blocker up, so a failure has none to take down, and the client lets go
    // of the request once this returns.
    if (!response || !response->isSucceed()) return;
    const std::vector<char>& data = *response->getResponseData();
    // The text ends at the first zero byte, or at the end of the data when there is none: the
    // bytes '{', '}', 0, 'x' give a length of 2. The length is worked out here because the data
    // need not end in a zero.
    const size_t length = std::find(data.begin(), data.end(), '\0') - data.begin();
    try {
        readAvatarUpload(std::string(data.data(), length));
    } catch (...) {
        // A failing callback ends this reply only; the frame goes on.
        engine::Log::once("avatar-upload-reply", "avatar upload reply could not be handled");
    }
}

// Does for the upload what the common reply path does for the other calls: it escapes, parses and
// checks the status itself. A reply that does not parse, is not an object or has no integer status
// ends here without running the callback.
void ServerModel::readAvatarUpload(const std::string& body) {
    ReplyText::Scratch scratch;
    // The result is only a view, so `scratch` and `body` both have to stay alive until parsing is
    // over; neither may be moved into an inner scope.
    const std::string_view escaped = ReplyText::escapeControlCharacters(body, scratch);
    rapidjson::Document document;
    if (!JsonReader::parse(document, escaped) || !document.IsObject()) return;
    const rapidjson::Value& status = member(document, "status");
    // A status sent as text, such as "1", is not accepted. The test also has to come before
    // GetInt(), which RapidJSON allows on an integer only.
    if (!status.IsInt()) return;
    if (status.GetInt() == 1) {
        // On success the callback's text is the picture's new address, not a message; on refusal
        // it is empty and no reason is passed on.
        uploadAvatarCallback_(true, text(document, "url"));
    } else {
        uploadAvatarCallback_(false, "");
    }
}

// Coin shop.

void ServerModel::GetListCardPayment(ReplyTextCallback callback) {
    listCardPaymentCallback_ = std::move(callback);
    send(Call::GetListCardPayment, {}, listCardPaymentCallback_.settlement());
}

void ServerModel::GetListCardInfoByType(CardListCallback callback, const std::string& type) {
    cardInfoByTypeCallback_ = std::move(callback);
    // Both branches use the same Call and callback, so readCardInfoByType handles card types and
    // store products alike.
    if (type != kStoreProductsType) {
        send(Call::GetListCardInfoByType, {type}, cardInfoByTypeCallback_.settlement());
        return;
    }
    // This path takes the user and a fixed type in place of the row's "cardtype" field. Since none
    // of these fields refers to an argument, the argument list is empty.
    sendTo(Call::GetListCardInfoByType, "inapppurchase/iapproductids",
           {userName(), sessionToken(), fixed("type", "android")}, {},
           cardInfoByTypeCallback_.settlement());
}

void ServerModel::BuyCoinByCard(BuyCardCallback callback, const std::string& cardtype,
                                const std::string& cardprice, const std::string& serial,
                                const std::string& code) {
    buyCoinByCardCallback_ = std::move(callback);
    send(Call::BuyCoinByCard, {cardtype, cardprice, serial, code},
         buyCoinByCardCallback_.settlement());
}

void ServerModel::VerifyReceipt(ReceiptCallback callback, const std::string& receiptdata,
                                const std::string& price, const std::string& signature,
                                NoAnswerCallback noAnswer) {
    verifyReceiptCallback_ = std::move(callback);
    // Kept in a member of its own, apart from the answer callback. readVerifyReceipt does not use
    // it: a reply that reaches the reader is answered through verifyReceiptCallback_ alone.
    verifyReceiptNoAnswer_ = std::move(noAnswer);
    send(Call::VerifyReceipt, {receiptdata, price, signature}, verifyReceiptCallback_.settlement());
}

void ServerModel::GetBuyCardHistory(BuyCardHistoryCallback callback) {
    buyCardHistoryCallback_ = std::move(callback);
    send(Call::GetBuyCardHistory, {}, buyCardHistoryCallback_.settlement());
}

void ServerModel::BuyCardReport(ResultCallback callback, const std::string& strcarderror,
                                const std::string& cardtype, const std::string& cardprice,
                                const std::string& serial, const std::string& code,
                                const std::string& datecarduse) {
    buyCardReportCallback_ = std::move(callback);
    send(Call::BuyCardReport, {strcarderror, cardtype, cardprice, serial, code, datecarduse},
         buyCardReportCallback_.settlement());
}

void ServerModel::GetDepositCardInfo(ReplyCopyCallback callback) {
    depositCardInfoCallback_ = std::move(callback);
    send(Call::GetDepositCardInfo, {}, depositCardInfoCallback_.settlement());
}

void ServerModel::GetDepositCardInfoFirst(ReplyCopyCallback callback) {
    // The same member as in GetDepositCardInfo, and both rows name the same reader, so a reply to
    // either call goes to the callback stored last.
    depositCardInfoCallback_ = std::move(callback);
    send(Call::GetDepositCardInfoFirst, {}, depositCardInfoCallback_.settlement());
}

void ServerModel::readListCardPayment(const Reply& reply) {
    // Hands on the reply's text as it is, unparsed and without making a copy here.
    // readDepositCardInfo differs in building a string of its own for the callback.
    listCardPaymentCallback_(reply.text);
}

// Reads the cards of a type or the store's products into one kind of record. Any status but 1
// gives an empty list.
void ServerModel::readCardInfoByType(const Reply& reply) {
    engine::RefVector<ItemCardInfo> cards;
    if (reply.status == 1) {
        // Absent, the list ends the branch; null, it is an empty list.
        if (!reply.root->HasMember("cards")) return;
        forEachElement(member(*reply.root, "cards"), [&cards](const rapidjson::Value& element) {
            ItemCardInfo* card = ItemCardInfo::create();
            if (!card) return;
            card->price = low32(element, "price");
            card->value = low32(element, "value");
            card->bonus = integer(element, "bonus");
            card->productId = text(element, "productid");
            cards.pushBack(card);
        });
    }
    cardInfoByTypeCallback_(cards);
}

namespace {

// The top level of a successful top-up; a store purchase carries no card price.
BuyCardInfo* topUpResult(const rapidjson::Value& root, bool withPrice) {
    // Null when no record could be created. The two callers pass that on unchanged together with
    // their success answer, so a callback must test the pointer even when the top-up succeeded.
    BuyCardInfo* result = BuyCardInfo::create();
    if (!result) return nullptr;
    // Without a price in the reply the field keeps the value that create() gave it, so callers of
    // a store purchase should not read it as an amount.
    if (withPrice) result->price = low32(root, "price");
    result->coin = low32(root, "coin");
    result->firstBonus = low32(root, "firstBonus");
    result->firstBonusCoin = low32(root, "firstBonusCoin");
    result->userCoin = low32(root, "userCoin");
    result->vipLevel = low32(root, "viplevel");
    return result;
}

}  // namespace

void ServerModel::readBuyCoinByCard(const Reply& reply) {
    if (reply.status != 1) {
        // This reply carries its refusal text under "message", while the other refusals read in
        // this group use "msg"; swapping the names would lose the text.
        buyCoinByCardCallback_(false, text(*reply.root, "message"), nullptr);
        return;
    }
    buyCoinByCardCallback_(true, "", topUpResult(*reply.root, true));
}

// Sorts the reply into three answers. Status 1 means credited, with the top-up's figures. Any
// other status means refused only when "code" is the one that speaks of the receipt itself; every
// other code leaves the purchase undecided, so a caller must not treat the two failures alike.
void ServerModel::readVerifyReceipt(const Reply& reply) {
    if (reply.status != 1) {
        const bool aboutReceipt = integer(*reply.root, "code") == kCodeReceiptRefused;
        verifyReceiptCallback_(aboutReceipt ? ReceiptAnswer::ReceiptRefused
                                            : ReceiptAnswer::NotDecided,
                               text(*reply.root, "msg"), nullptr);
        return;
    }
    verifyReceiptCallback_(ReceiptAnswer::Credited, "", topUpResult(*reply.root, false));
}

void ServerModel::readBuyCardHistory(const Reply& reply) {
    engine::RefVector<BuyCardHistoryInfo> history;
    if (reply.status == 1) {
        // Absent, the list ends the branch; null, it is an empty list.
        if (!reply.root->HasMember("cards")) return;
        forEachElement(member(*reply.root, "cards"), [&history](const rapidjson::Value& element) {
            BuyCardHistoryInfo* entry = BuyCardHistoryInfo::create();
            if (!entry) return;
            entry->price = low32(element, "price");
            entry->coin = low32(element, "coin");
            entry->datetime = text(element, "datetime");
            entry->code = text(element, "code");
            entry->type = text(element, "type");
            history.pushBack(entry);
        });
    }
    buyCardHistoryCallback_(history);
}

void ServerModel::readBuyCardReport(const Reply& reply) {
    if (reply.status == 1) {
        buyCardReportCallback_(true, "");
    } else {
        buyCardReportCallback_(false, text(*reply.root, "msg"));
    }
}

// The text is copied into a string of the callback's own, so it stays usable after the reply is
// gone. Nothing is parsed or checked here; that is left to the callback.
void ServerModel::readDepositCardInfo(const Reply& reply) {
    depositCardInfoCallback_(std::string(reply.text));
}

// Reward exchange.

void ServerModel::GetChangeRewardCardList(ChangeRewardCardListCallback callback) {
    changeRewardCardListCallback_ = std::move(callback);
    send(Call::GetChangeRewardCardList, {}, changeRewardCardListCallback_.settlement());
}

void ServerModel::GetChangeRewardItemList(ChangeRewardItemListCallback callback) {
    changeRewardItemListCallback_ = std::move(callback);
    send(Call::GetChangeRewardItemList, {}, changeRewardItemListCallback_.settlement());
}

void ServerModel::GetChangeRewardHistoryList(ChangeRewardHistoryListCallback callback) {
    changeRewardHistoryListCallback_ = std::move(callback);
    send(Call::GetChangeRewardHistoryList, {}, changeRewardHistoryListCallback_.settlement());
}

void ServerModel::ChangeRewardCard(ResultCallback callback, const std::string& itemid) {
    changeRewardCardCallback_ = std::move(callback);
    send(Call::ChangeRewardCard, {itemid}, changeRewardCardCallback_.settlement());
}

void ServerModel::ChangeRewardItem(ResultCallback callback, const std::string& itemid) {
    changeRewardItemCallback_ = std::move(callback);
    send(Call::ChangeRewardItem, {itemid}, changeRewardItemCallback_.settlement());
}

void ServerModel::ChangeRewardHistory(ResultCallback callback, const std::string& historyId) {
    changeRewardHistoryCallback_ = std::move(callback);
    send(Call::ChangeRewardHistory, {historyId}, changeRewardHistoryCallback_.settlement());
}

// Reads a list of groups, each with its own list of cards. The outer "items" must be present and
// not null or the branch ends without a call. The inner one may be missing: the group is still
// listed, with no cards added.
void ServerModel::readChangeRewardCardList(const Reply& reply) {
    engine::RefVector<ChangeRewardCardListInfo> groups;
    if (reply.status == 1) {
        const rapidjson::Value& list = member(*reply.root, "items");
        if (!present(list)) return;
        forEachElement(list, [&groups](const rapidjson::Value& element) {
            ChangeRewardCardListInfo* group = ChangeRewardCardListInfo::create();
            if (!group) return;
            group->name = text(element, "name");
            group->title = text(element, "title");
            group->link = text(element, "link");
            group->url = text(element, "url");
            // `group` is captured as a pointer by value, so the inner visitor fills the very
            // object that is pushed to the list afterwards. A card that cannot be created is left
            // out without dropping its group.
            forEachElement(member(element, "items"), [group](const rapidjson::Value& reward) {
                ChangeRewardCardInfo* card = ChangeRewardCardInfo::create();
                if (!card) return;
                // The types follow the record, not the look of the names: the id is read as a
                // number, but the price as text.
                card->itemId = integer(reward, "itemid");
                card->price = text(reward, "price");
                card->cardType = text(reward, "cardtype");
                card->value = low32(reward, "value");
                group->cards.pushBack(card);
            });
            groups.pushBack(group);
        });
    }
    changeRewardCardListCallback_(groups);
}

// The same two levels as readChangeRewardCardList, and the same rules for missing lists, but the
// records differ: a group here has only a name, and its entries carry a model and maker instead of
// a price and card type.
void ServerModel::readChangeRewardItemList(const Reply& reply) {
    engine::RefVector<ChangeRewardItemListInfo> groups;
    if (reply.status == 1) {
        const rapidjson::Value& list = member(*reply.root, "items");
        if (!present(list)) return;
        forEachElement(list, [&groups](const rapidjson::Value& element) {
            ChangeRewardItemListInfo* group = ChangeRewardItemListInfo::create();
            if (!group) return;
            group->name = text(element, "name");
            forEachElement(member(element, "items"), [group](const rapidjson::Value& reward) {
                ChangeRewardItemInfo* item = ChangeRewardItemInfo::create();
                if (!item) return;
                item->itemId = integer(reward, "itemid");
                item->name = text(reward, "name");
                item->model = text(reward, "model");
                item->manufacture = text(reward, "manufacture");
                item->value = low32(reward, "value");
                group->items.pushBack(item);
            });
            groups.pushBack(group);
        });
    }
    changeRewardItemListCallback_(groups);
}

void ServerModel::readChangeRewardHistoryList(const Reply& reply) {
    engine::RefVector<ChangeRewardHistoryInfo> history;
    if (reply.status == 1) {
        const rapidjson::Value& list = member(*reply.root, "cards");
        // A null list ends the branch here just like a missing one. readBuyCardHistory, whose list
        // is also called "cards", reports an empty list for null instead.
        if (!present(list)) return;
        forEachElement(list, [&history](const rapidjson::Value& element) {
            ChangeRewardHistoryInfo* entry = ChangeRewardHistoryInfo::create();
            if (!entry) return;
            entry->datetime = text(element, "datetime");
            entry->id = integer(element, "id");
            entry->type = text(element, "type");
            entry->typeName = text(element, "typename");
            entry->itemName = text(element, "itemname");
            entry->requestState = text(element, "requeststate");
            entry->code = text(element, "code");
            // Price and coin are numbers here, unlike the price of a reward card in
            // readChangeRewardCardList, which is text.
            entry->price = low32(element, "price");
            entry->serial = text(element, "serial");
            entry->coin = low32(element, "coin");
            entry->cancel = flag(element, "cancel");
            history.pushBack(entry);
        });
    }
    changeRewardHistoryListCallback_(history);
}

void ServerModel::readChangeRewardCard(const Reply& reply) {
    const bool ok = reply.status == 1;
    // The message is passed on only for a refusal; on success the text is empty even if the server
    // sent one. readChangeRewardItem follows the same rule.
    changeRewardCardCallback_(ok, ok ? "" : text(*reply.root, "msg"));
}

void ServerModel::readChangeRewardItem(const Reply& reply) {
    const bool ok = reply.status == 1;
    changeRewardItemCallback_(ok, ok ? "" : text(*reply.root, "msg"));
}

void ServerModel::readChangeRewardHistory(const Reply& reply) {
    // Unlike the two exchange readers above, this one passes the server's message on success too,
    // so the callback has to judge by the flag and not by whether the text is empty.
    changeRewardHistoryCallback_(reply.status == 1, text(*reply.root, "msg"));
}
