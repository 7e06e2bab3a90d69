/*
 * Answers the profile, leaderboard, top-up and reward exchange calls from one JSON object of the
 * lobby data and from the accounts. A handler checks the session where its call needs one, reads
 * or changes the JSON inside withData() and fills the reply. Moving coins takes separate steps:
 * updateUser() changes the balance, before the JSON record is written for an exchange and after it
 * for a top-up or a refund. What a later step needs is copied out of the JSON first. rows() ties
 * handlers to their paths, while picture uploads come in through answerUpload().
 */
#include "service/ProfileShopCalls.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

#include "service/AccountCalls.h"
#include "service/DeviceSignature.h"
#include "service/MultipartForm.h"
#include "service/ServiceStore.h"

namespace sim {

namespace {

using rapidjson::Value;

// The member of the lobby data that shopOf() looks up; the list names used by the handlers are
// members of that object.
const char* const kDataKey = "profileShop";

const char* const kTextSession = "Phiên đăng nhập đã hết hạn, vui lòng đăng nhập lại";
const char* const kTextNoData = "Chức năng đang bảo trì";
const char* const kTextNoBoard = "Bảng xếp hạng không tồn tại";
const char* const kTextNoPlayer = "Người chơi không tồn tại";
const char* const kTextAvatarAddress = "Địa chỉ ảnh đại diện không hợp lệ";
const char* const kTextNoFriends = "Chưa chọn bạn bè để mời";
const char* const kTextPicture = "Ảnh đại diện không hợp lệ";
const char* const kTextCardType = "Loại thẻ không hợp lệ";
const char* const kTextCardInput = "Vui lòng nhập mã thẻ và số serial";
const char* const kTextCardPrice = "Mệnh giá thẻ không hợp lệ";
const char* const kTextCardRefused = "Thẻ không hợp lệ hoặc đã được sử dụng";
const char* const kTextReceipt = "Giao dịch không hợp lệ hoặc đã được xử lý";
const char* const kTextReportInput = "Vui lòng nhập đủ thông tin thẻ lỗi";
const char* const kTextReportTaken = "Đã ghi nhận báo lỗi thẻ, chúng tôi sẽ phản hồi sớm";
const char* const kTextNoReward = "Phần thưởng không tồn tại";
const char* const kTextNotEnoughCoins = "Bạn không đủ Xu để đổi phần thưởng này";
const char* const kTextRedeemTaken = "Yêu cầu đổi thưởng đã được ghi nhận";
const char* const kTextNoCancel = "Yêu cầu này không thể hủy";
const char* const kStatePending = "Đang chờ xử lý";
const char* const kStateCancelled = "Đã hủy, hoàn Xu";

// The other-games call lists its games on a status of 0, so it refuses with another one.
const int kNewGamesListed = 0;
const int kNewGamesRefused = 2;

// Returns void, so a handler can refuse and leave in one statement: return refuse(...).
void refuse(JsonReply& reply, const char* message) {
    reply.setInt("status", 0).setText("msg", message);
}

// The store purchase check says which refusals are about the receipt itself: only those end
// the client's keeping of it.
constexpr int kCodeReceiptRefused = 2101;

// The code tells the two kinds of refusal apart: a lost session carries
// AccountCalls::kCodeSession, a bad, unknown or used receipt carries kCodeReceiptRefused.
void refuseReceipt(JsonReply& reply, int code, const char* message) {
    reply.setInt("status", 0).setInt("code", code).setText("msg", message);
}

// The card top-up's client reads its refusal from "message".
void refuseTopUp(JsonReply& reply, const char* message) {
    reply.setInt("status", 0).setText("message", message);
}

// Empty both when the name and token match no session and when the session's account is not found.
// The result is a copy taken now: a balance read from it can be out of date by the time coins
// move, so changes are made on the record that updateUser() hands over.
std::optional<ServiceUser> sessionAccount(ServiceStore& store, const CallRequest& request) {
    const auto id = store.sessionUser(request.param("username"), request.param("sessiontoken"));
    return id ? store.userById(*id) : std::nullopt;
}

// FindMember() may only be called on an object, so the type is tested first and lookups can be
// chained through data of an unexpected shape. The pointer leads into the document: use it inside
// the withData() call it came from, and not after members are added to the same object.
const Value* child(const Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// The same lookup for callers that change what they find.
Value* child(Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// A member of another type counts as missing, so callers can call GetArray() on whatever is not
// null.
const Value* array(const Value& object, const char* key) {
    const Value* v = child(object, key);
    return v && v->IsArray() ? v : nullptr;
}

// A missing member, a fraction such as 1.5 and a number written as text all read as 0. A caller
// that must tell a real 0 from a missing one needs child().
int64_t intOf(const Value& object, const char* key) {
    const Value* v = child(object, key);
    return v && v->IsInt64() ? v->GetInt64() : 0;
}

// Built with the stored length, so a zero character inside the text does not cut it short.
std::string textOf(const Value& object, const char* key) {
    const Value* v = child(object, key);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : "";
}

// The family's object in the lobby data, or null when the seed has none.
Value* shopOf(rapidjson::Document& data) {
    Value* shop = child(data, kDataKey);
    return shop && shop->IsObject() ? shop : nullptr;
}

// The member `key` of `object` as an object or an array, made when missing.
Value& ensure(Value& object, const char* key, rapidjson::Type type,
              rapidjson::Document::AllocatorType& alloc) {
    // A member that already has the wanted type is handed back as it is, with its contents.
    Value* v = child(object, key);
    if (v && v->GetType() == type) return *v;
    // A member of another type is replaced by an empty value of the wanted type, and what it held
    // is lost.
    if (v) {
        *v = Value(type);
        return *v;
    }
    // The key is copied into the document, because accountList() passes the text of a temporary
    // string. Adding can move the object's members, so the new one is looked up afterwards, and
    // references to its neighbours taken earlier must not be used any more.
    object.AddMember(Value(key, alloc), Value(type), alloc);
    return object.FindMember(key)->value;
}

// A per-account list of the family's data ("topupHistory", "redeemHistory"), made when missing.
Value& accountList(Value& shop, const char* listName, int64_t userId,
                   rapidjson::Document::AllocatorType& alloc) {
    // The lists are keyed by the user id written as text: account 17 has its top-ups in the array
    // "topupHistory" -> "17". Calling this creates both levels, so the history calls, which only
    // read, use child() instead.
    Value& byAccount = ensure(shop, listName, rapidjson::kObjectType, alloc);
    return ensure(byAccount, std::to_string(userId).c_str(), rapidjson::kArrayType, alloc);
}

// One shared array that lives as long as the program, so a reference to it can stand in for a list
// that is missing from the data.
const Value& emptyList() {
    static const Value empty(rapidjson::kArrayType);
    return empty;
}

// A copy of a list, newest (last added) first.
Value newestFirst(const Value* list, rapidjson::Document::AllocatorType& alloc) {
    // A missing list, or a member that is not an array, gives an empty array, so an account
    // without history gets an empty list and not a refusal.
    Value out(rapidjson::kArrayType);
    if (!list || !list->IsArray()) return out;
    // The index is unsigned, so the loop counts from Size() down to 1 and reads at i - 1; a test
    // for i >= 0 would never end. The list [1, 2, 3] comes out as [3, 2, 1].
    for (rapidjson::SizeType i = list->Size(); i > 0; --i) {
        // Each entry is copied in full into the target's allocator, and the stored history keeps
        // its own.
        out.PushBack(Value((*list)[i - 1], alloc), alloc);
    }
    return out;
}

// At most 18 digits, because a 64-bit integer holds any number of that length, so number() cannot
// overflow in stoll(). Signs, spaces and empty text fail. Card serials and codes go through the
// same test and have the same limit.
bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 18 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// -1 stands for a parameter that is missing, signed, too long or not a number, so the caller's
// search for an id or a price can go ahead without a separate check.
int64_t number(const std::string& s) {
    return allDigits(s) ? std::stoll(s) : -1;
}

// "100.000": the client's way of writing coins.
std::string money(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right, so a dot already inserted does not shift the places still to come:
    // 1234567 becomes 1234.567 at i = 4 and 1.234.567 at i = 1. With 100000 the loop stops at i =
    // 0, so no dot is put in front.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ".");
    return value < 0 ? "-" + digits : digits;
}

// Now, in the players' time zone (UTC+7).
std::string nowText() {
    // The shift is added to the time itself and then split as UTC, so the text does not depend on
    // the time zone set on the machine.
    const std::time_t now =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + 7 * 3600;
    std::tm parts{};
    // gmtime_r() fills the caller's own struct, where gmtime() would share one between threads.
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &parts);
    return buffer;
}

// The VIP level a number of VIP points reaches: how many thresholds after the first it passes.
int64_t vipLevelFor(int64_t vipPoint, const std::vector<int64_t>& thresholds) {
    int64_t level = 0;
    // Starts at 1, since the first threshold is the floor of level 0 and is not compared. The
    // thresholds must rise: the last one reached decides. With 0, 100, 500 a player with 250
    // points gets level 1, and one with exactly 500 gets level 2. An empty list gives level 0.
    for (size_t i = 1; i < thresholds.size(); ++i) {
        if (vipPoint >= thresholds[i]) level = static_cast<int64_t>(i);
    }
    return level;
}

// Wins, losses and points come from the lobby data, keyed by user name; the other values come from
// the account passed in. A player without an entry in the data keeps zeros for those three.
void putStatistics(const ServiceUser& user, ServiceStore& store, JsonReply& stats) {
    int64_t win = 0, lose = 0, point = 0;
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        const Value* all = shop ? child(*shop, "statistics") : nullptr;
        const Value* mine = all ? child(*all, user.userName.c_str()) : nullptr;
        if (!mine) return;
        win = intOf(*mine, "win");
        lose = intOf(*mine, "lose");
        point = intOf(*mine, "point");
    });
    stats.setInt("win", win)
        .setInt("lose", lose)
        .setInt("vipid", user.vipId)
        .setInt("vippoint", user.vipPoint)
        .setInt("level", user.level)
        .setInt("point", point)
        .setInt("coin", user.coin)
        .setInt("viplevel", user.vipLevel)
        .setText("name", user.displayName)
        .setText("avatar", user.avatarUrl);
}

// Replies {"status":1, replyKey: the family's list `dataKey`}, or refuses when the seed has none.
void listReply(ServiceStore& store, const char* dataKey, const char* replyKey, JsonReply& reply) {
    // The reply is filled inside the callback, where the pointer into the data holds. A return
    // from the callback leaves only the callback, so the flag carries the outcome to the refusal
    // below.
    bool found = false;
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        const Value* list = shop ? array(*shop, dataKey) : nullptr;
        if (!list) return;
        reply.setInt("status", 1).setValue(replyKey, *list);
        found = true;
    });
    if (!found) refuse(reply, kTextNoData);
}

// What a top-up credits, found and used up under the data's lock.
struct Credit {
    // Null means the top-up was accepted; otherwise it is the text to refuse with, and the other
    // fields are not used.
    const char* refusal = nullptr;
    int64_t price = 0;       // what was paid, in the local currency
    int64_t coin = 0;        // the card's or product's coins with their bonus
    int64_t firstBonus = 0;  // a percentage, on the account's first top-up only
    // Copied out of the data, so that credit() can work out the level after the data's lock is
    // released.
    std::vector<int64_t> vipThresholds;
};

// Decides the first top-up bonus and records the top-up in the account's history in one go, under
// the data's lock: top-ups arriving together then see each other, and only the first is paid the
// bonus. Reads the VIP thresholds too.
void recordTopUp(Value& shop, rapidjson::Document::AllocatorType& alloc, int64_t userId,
                 const std::string& code, const std::string& type, Credit& paid) {
    Value& mine = accountList(shop, "topupHistory", userId, alloc);
    // An empty history is what marks the first top-up, so this test has to come before the new
    // entry is added at the end.
    if (mine.Empty()) paid.firstBonus = intOf(shop, "firstTopupBonus");
    if (const Value* thresholds = array(shop, "vipThresholds")) {
        for (const Value& t : thresholds->GetArray()) {
            if (t.IsInt64()) paid.vipThresholds.push_back(t.GetInt64());
        }
    }
    const std::string when = nowText();
    // The strings are copied into the document, which outlives them. The entry's "coin" is the
    // whole sum credited: 110000 coins with a first bonus of 50 percent are recorded as 165000.
    Value entry(rapidjson::kObjectType);
    entry.AddMember("datetime", Value(when.c_str(), alloc), alloc)
        .AddMember("code", Value(code.c_str(), alloc), alloc)
        .AddMember("type", Value(type.c_str(), alloc), alloc)
        .AddMember("price", Value(paid.price), alloc)
        .AddMember("coin", Value(paid.coin + paid.coin * paid.firstBonus / 100), alloc);
    // PushBack() moves the entry into the list and leaves the local value null.
    mine.PushBack(entry, alloc);
}

// The coins and the VIP level of a recorded top-up credited to the account; the reply's
// top-level members.
void credit(ServiceStore& store, const ServiceUser& user, const Credit& paid, bool withPrice,
            JsonReply& reply) {
    // The same formula as in recordTopUp(), so the history and the balance agree; change both
    // together. It multiplies before dividing, and the fraction is dropped: 15 percent of 150 is
    // 22.
    const int64_t firstBonusCoin = paid.coin * paid.firstBonus / 100;
    // Overwritten inside the callback with the changed account, so the reply shows the balance and
    // level after the top-up and not those read at the start of the call.
    ServiceUser after = user;
    store.updateUser(user.userId, [&](ServiceUser& u) {
        u.coin += paid.coin + firstBonusCoin;
        // One VIP point for each full 1000 paid: a price of 100000 gives 100 points, and a
        // remainder below 1000 gives none.
        u.vipPoint += paid.price / 1000;
        // Runs after the points are added, so this top-up counts towards the level. The maximum
        // keeps a level the account already holds when its points, or an empty list of thresholds,
        // would give a lower one.
        u.vipLevel = std::max(u.vipLevel, vipLevelFor(u.vipPoint, paid.vipThresholds));
        after = u;
        return true;
    });
    reply.setInt("status", 1);
    // Set for card top-ups; the store purchase reply leaves the price out.
    if (withPrice) reply.setInt("price", paid.price);
    // "coin" is the amount without the first top-up bonus, which has its own member; "userCoin" is
    // the full balance with both included.
    reply.setInt("coin", paid.coin)
        .setInt("firstBonus", paid.firstBonus)
        .setInt("firstBonusCoin", firstBonusCoin)
        .setInt("userCoin", after.coin)
        .setInt("viplevel", after.vipLevel);
}

// The bonus is a percentage: a value of 100000 with a bonus of 10 gives 110000. An offer without a
// bonus gives its plain value, because the missing member reads as 0.
int64_t withBonus(const Value& offer) {
    const int64_t value = intOf(offer, "value");
    return value + value * intOf(offer, "bonus") / 100;
}

// One reward the exchange offers, found in the groups of `listName`.
struct Reward {
    // Stays false when no item has the id asked for; the other fields mean something only when it
    // is true.
    bool found = false;
    // What the exchange takes from the account, in coins. It is also stored with the request, as
    // the sum to refund.
    int64_t cost = 0;
    // Filled for cards only: the card's printed price as a number, which is -1 when its text has
    // no digits.
    int64_t facePrice = 0;
    std::string groupName;
    std::string name;
};

// Walks the groups in order and takes the first item with the id. It returns copies rather than
// pointers, because redeem() uses the result after it has left the data's lock. The group supplies
// the type name, and for cards also the title that begins the reward's name.
Reward findReward(const Value& shop, const char* listName, int64_t itemId, bool card) {
    Reward reward;
    const Value* groups = array(shop, listName);
    if (!groups) return reward;
    for (const Value& group : groups->GetArray()) {
        const Value* items = array(group, "items");
        if (!items) continue;
        for (const Value& item : items->GetArray()) {
            if (intOf(item, "itemid") != itemId) continue;
            reward.found = true;
            reward.cost = intOf(item, "value");
            reward.groupName = textOf(group, "name");
            if (card) {
                // A card's price is written for display, so only its digits are kept: "100.000"
                // gives 100000.
                std::string digits;
                for (char c : textOf(item, "price")) {
                    if (c >= '0' && c <= '9') digits += c;
                }
                reward.facePrice = number(digits);
                reward.name = textOf(group, "title") + " " + textOf(item, "price");
            } else {
                reward.name = textOf(item, "name") + " " + textOf(item, "model");
            }
            return reward;
        }
    }
    return reward;
}

// Both exchange calls run through here and differ only in the list searched and the type recorded.
// The order is find, pay, record: a request enters the history only once its coins are taken, so
// each entry there stands for a payment that cancelRedeem() can give back.
void redeem(ServiceStore& store, const CallRequest& request, JsonReply& reply, bool card) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    // A missing or malformed id becomes -1 and is left to the search below.
    const int64_t itemId = number(request.param("itemid"));
    Reward reward;
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        if (shop) reward = findReward(*shop, card ? "rewardCards" : "rewardItems", itemId, card);
    });
    if (!reward.found) return refuse(reply, kTextNoReward);
    // The balance is tested on the record being changed, not on the copy in `user`, which may be
    // older. With 500000 coins, 450000 of them held, a reward costing 100000 is refused, since
    // only 50000 are free. Returning false before the subtraction leaves the coins as they were.
    const bool paid = store.updateUser(user->userId, [&](ServiceUser& u) {
        // Coins staked or covering at a table are not there to spend.
        if (u.coin - u.heldCoins < reward.cost) return false;
        u.coin -= reward.cost;
        return true;
    });
    if (!paid) return refuse(reply, kTextNotEnoughCoins);
    const std::string when = nowText();
    store.withData([&](rapidjson::Document& data) {
        Value* shop = shopOf(data);
        if (!shop) return;
        auto& alloc = data.GetAllocator();
        Value& next = ensure(*shop, "nextRedeemId", rapidjson::kNumberType, alloc);
        // A freshly made counter reads as 0, so the first request gets id 1 and the counter moves
        // to 2. The counter is shared by the accounts, so an id is not repeated from one account's
        // history to another's.
        const int64_t id = next.IsInt64() && next.GetInt64() > 0 ? next.GetInt64() : 1;
        // Written before accountList() is called, since that may add a member to the same object
        // and move the counter `next` refers to.
        next.SetInt64(id + 1);
        Value entry(rapidjson::kObjectType);
        // "id" is what cancelRedeem() looks for, "cancel" says that the request can still be
        // cancelled, and "coin" keeps the price paid, so a refund does not depend on the reward's
        // current price. "code" and "serial" start empty.
        entry.AddMember("id", Value(id), alloc)
            .AddMember("datetime", Value(when.c_str(), alloc), alloc)
            .AddMember("type", Value(card ? "CARD" : "ITEM", alloc), alloc)
            .AddMember("typename", Value(reward.groupName.c_str(), alloc), alloc)
            .AddMember("itemname", Value(reward.name.c_str(), alloc), alloc)
            .AddMember("requeststate", Value(kStatePending, alloc), alloc)
            .AddMember("code", Value("", alloc), alloc)
            .AddMember("serial", Value("", alloc), alloc)
            .AddMember("price", Value(reward.facePrice < 0 ? 0 : reward.facePrice), alloc)
            .AddMember("coin", Value(reward.cost), alloc)
            .AddMember("cancel", Value(true), alloc);
        accountList(*shop, "redeemHistory", user->userId, alloc).PushBack(entry, alloc);
    });
    reply.setInt("status", 1).setText("msg", kTextRedeemTaken);
}

// Looks at the first bytes only and does not decode the picture. A file shorter than a signature
// compares as different and fails.
bool isJpegOrPng(const std::string& picture) {
    static const std::string jpeg = "\xFF\xD8\xFF";
    static const std::string png = "\x89PNG\r\n\x1A\n";
    return picture.compare(0, jpeg.size(), jpeg) == 0 || picture.compare(0, png.size(), png) == 0;
}

}  // namespace

// Serves the picture upload, which arrives as a form and not through rows(). It checks that the
// path is the upload path, takes the three form fields and leaves the session and picture checks
// to uploadAvatar().
void ProfileShopCalls::answerUpload(ServiceStore& store, const HttpRequest& request,
                                    HttpResponse& response) {
    const std::string origin = store.origin();
    const std::string upload = store.uploadServer();
    // The upload server counts as this one when its address begins with the store's own origin. An
    // empty origin is ruled out first, because every address begins with an empty text.
    const bool ours = !origin.empty() && upload.compare(0, origin.size(), origin) == 0;
    // What follows the origin is the path prefix: an upload server at the origin plus "/files" is
    // answered at "/files/upload". The order of the test matters, since cutting off the origin
    // makes sense only when `ours` is true.
    if (!ours || request.path != upload.substr(origin.size()) + "/upload") {
        response.status = 404;
        JsonReply notFound;
        refuse(notFound, "Không tìm thấy chức năng này");
        response.body = notFound.text();
        return;
    }
    // A body that cannot be split gives no parts, and each field then reads as empty text, which
    // goes through the ordinary checks of uploadAvatar().
    const auto parts = MultipartForm::parse(request.header("content-type"), request.body);
    JsonReply reply;
    uploadAvatar(store, MultipartForm::content(parts, "username"),
                 MultipartForm::content(parts, "sessiontoken"),
                 MultipartForm::content(parts, "file"), reply);
    response.body = reply.text();
}

// Checks the session and the picture, gives the picture an address of its own and keeps its bytes
// if that address is on this server. The reply only hands the address out; avatarUrl() is the call
// that writes one into an account.
void ProfileShopCalls::uploadAvatar(ServiceStore& store, const std::string& userName,
                                    const std::string& token, const std::string& picture,
                                    JsonReply& reply) {
    const auto id = store.sessionUser(userName, token);
    if (!id) return refuse(reply, kTextSession);
    if (picture.size() > kMaxPictureBytes || !isJpegOrPng(picture)) {
        return refuse(reply, kTextPicture);
    }
    const std::string upload = store.uploadServer();
    int64_t count = 0;
    store.withData([&](rapidjson::Document& data) {
        Value* shop = shopOf(data);
        if (!shop) return;
        Value& uploads =
            ensure(*shop, "avatarUploads", rapidjson::kNumberType, data.GetAllocator());
        // A new counter reads as 0, so the first upload is number 1. The counter is shared by the
        // accounts and grows with each upload, so a new picture does not reuse the address of an
        // earlier one.
        count = (uploads.IsInt64() ? uploads.GetInt64() : 0) + 1;
        uploads.SetInt64(count);
    });
    // Account 17 with upload number 3 gets the name 17-3.jpg.
    const std::string url =
        upload + "/avatars/" + std::to_string(*id) + "-" + std::to_string(count) + ".jpg";
    const std::string origin = store.origin();
    // The picture is kept under the path alone, without the origin. When the upload server lies
    // elsewhere, nothing is kept here.
    if (!origin.empty() && url.compare(0, origin.size(), origin) == 0) {
        store.keepAvatar(*id, url.substr(origin.size()), picture);
    }
    reply.setInt("status", 1).setText("url", url);
}

void ProfileShopCalls::leaderBoard(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    // The rest of the path after "leaderboard/" picks the board. "luckyme" is the caller's own
    // history and needs a session; the other boards are answered without one.
    const std::string kind = request.subPath;
    if (kind == "luckyme") {
        const auto user = sessionAccount(store, request);
        if (!user) return refuse(reply, kTextSession);
        store.withData([&](rapidjson::Document& data) {
            const Value* shop = shopOf(data);
            const Value* all = shop ? child(*shop, "ownHistory") : nullptr;
            const Value* mine = all ? array(*all, user->userName.c_str()) : nullptr;
            // A player without a history gets status 1 and an empty list, while an unknown board
            // further down is a refusal.
            reply.setInt("status", 1).setValue("history", mine ? *mine : emptyList());
        });
        return;
    }
    bool found = false;
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        const Value* boards = shop ? child(*shop, "leaderboards") : nullptr;
        // An empty kind is refused here and is not looked up as a member with an empty name.
        const Value* board = boards && !kind.empty() ? array(*boards, kind.c_str()) : nullptr;
        if (!board) return;
        reply.setInt("status", 1).setValue("leaderboard", *board);
        found = true;
    });
    if (!found) refuse(reply, kTextNoBoard);
}

void ProfileShopCalls::statistics(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    JsonReply stats;
    putStatistics(*user, store, stats);
    reply.setInt("status", 1).setObject("statistics", stats);
}

void ProfileShopCalls::friendStatistics(ServiceStore& store, const CallRequest& request,
                                        JsonReply& reply) {
    if (!sessionAccount(store, request)) return refuse(reply, kTextSession);
    // The table knows the other player by user name or by user id.
    const std::string name = request.param("friendname");
    auto other = store.userByName(name);
    // The name is tried first, so a player whose user name is all digits is found ahead of the
    // account with that id. Only digits are passed on to number(), so its -1 is not used as an id.
    if (!other && allDigits(name)) other = store.userById(number(name));
    if (!other) return refuse(reply, kTextNoPlayer);
    JsonReply stats;
    putStatistics(*other, store, stats);
    reply.setInt("status", 1).setObject("statistics", stats);
}

void ProfileShopCalls::fiveAvatars(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    const std::string origin = store.origin();
    bool found = false;
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        const Value* avatars = shop ? array(*shop, "avatars") : nullptr;
        if (!avatars) return;
        // A document of its own, because the addresses are rewritten for the reply and the stored
        // list must stay as it is.
        rapidjson::Document out(rapidjson::kArrayType);
        for (const Value& a : avatars->GetArray()) {
            // Takes the first five; a shorter list gives fewer.
            if (out.Size() == 5) break;
            std::string address = a.IsString() ? a.GetString() : "";
            // An address that starts with a slash is a path on this server and gets the origin in
            // front; a full address passes unchanged.
            if (!address.empty() && address.front() == '/') address = origin + address;
            out.PushBack(Value(address.c_str(), out.GetAllocator()), out.GetAllocator());
        }
        reply.setInt("status", 1).setValue("avatar", out);
        found = true;
    });
    if (!found) refuse(reply, kTextNoData);
}

// The number is read from the lobby data and not counted from sessions; without it the reply says
// 0.
void ProfileShopCalls::usersOnline(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    int64_t online = 0;
    store.withData([&](rapidjson::Document& data) {
        if (const Value* shop = shopOf(data)) online = intOf(*shop, "onlineUsers");
    });
    reply.setInt("status", 1).setInt("onlineusers", online);
}

void ProfileShopCalls::runningTexts(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply) {
    if (!sessionAccount(store, request)) return refuse(reply, kTextSession);
    listReply(store, "runningTexts", "msgs", reply);
}

void ProfileShopCalls::newGames(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    if (!sessionAccount(store, request)) {
        // refuse() would write status 0, which this call's client reads as a list of games, so the
        // refusal is written out here.
        reply.setInt("status", kNewGamesRefused).setText("msg", kTextSession);
        return;
    }
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        const Value* games = shop ? array(*shop, "newGames") : nullptr;
        // Missing data gives an empty list with the listed status, not a refusal.
        reply.setInt("status", kNewGamesListed).setValue("games", games ? *games : emptyList());
    });
}

void ProfileShopCalls::avatarUrl(ServiceStore& store, const CallRequest& request,
                                 JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    const std::string url = request.param("urlavatar");
    // rfind() with position 0 can match only at the start, so this asks whether the address begins
    // with either scheme. The comparison is case-sensitive.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        return refuse(reply, kTextAvatarAddress);
    }
    store.updateUser(user->userId, [&](ServiceUser& u) {
        u.avatarUrl = url;
        return true;
    });
    reply.setInt("status", 1);
}

void ProfileShopCalls::inviteFriends(ServiceStore& store, const CallRequest& request,
                                     JsonReply& reply) {
    if (!sessionAccount(store, request)) return refuse(reply, kTextSession);
    const std::string list = request.param("listInviteUser");
    int friends = 0;
    size_t at = 0;
    // Counts the non-empty pieces between commas: "a,,b" gives 2. When no comma is left, `comma`
    // becomes the size of the list, so the last piece is counted and `at` then passes the end,
    // which stops the loop. An empty list runs once and gives 0.
    while (at <= list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) ++friends;
        at = comma + 1;
    }
    if (friends == 0) return refuse(reply, kTextNoFriends);
    reply.setInt("status", 1)
        .setText("msg", "Đã gửi lời mời đến " + std::to_string(friends) + " người bạn");
}

void ProfileShopCalls::topUpTabs(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    listReply(store, "topupTabs", "tabs", reply);
}

void ProfileShopCalls::topUpCards(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    const std::string type = request.param("cardtype");
    bool found = false;
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        const Value* tabs = shop ? child(*shop, "topupCards") : nullptr;
        // Without a card type nothing is looked up, and the call ends in the same refusal as for
        // an unknown type.
        const Value* cards = tabs && !type.empty() ? array(*tabs, type.c_str()) : nullptr;
        if (!cards) return;
        reply.setInt("status", 1).setValue("cards", *cards);
        found = true;
    });
    if (!found) refuse(reply, kTextCardType);
}

void ProfileShopCalls::storeProducts(ServiceStore& store, const CallRequest& request,
                                     JsonReply& reply) {
    if (!sessionAccount(store, request)) return refuse(reply, kTextSession);
    // Only the Android products are offered; another type, or none, is refused.
    if (request.param("type") != "android") return refuse(reply, kTextCardType);
    listReply(store, "storeProducts", "cards", reply);
}

// Tops up with a prepaid card. Inside one withData() call it finds the offer for the type and
// price, finds the matching card, uses the card up and records the top-up; credit() then pays the
// account from what was gathered in `paid`.
void ProfileShopCalls::topUpByCard(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuseTopUp(reply, kTextSession);
    const std::string type = request.param("cardtype");
    // A malformed price becomes -1 and is left to the search for an offer.
    const int64_t price = number(request.param("cardprice"));
    const std::string serial = request.param("serial");
    const std::string code = request.param("code");
    if (!allDigits(serial) || !allDigits(code)) return refuseTopUp(reply, kTextCardInput);

    Credit paid;
    store.withData([&](rapidjson::Document& data) {
        Value* shop = shopOf(data);
        const Value* tabs = shop ? child(*shop, "topupCards") : nullptr;
        const Value* offers = tabs && !type.empty() ? array(*tabs, type.c_str()) : nullptr;
        const Value* offer = nullptr;
        if (offers) {
            for (const Value& o : offers->GetArray()) {
                if (intOf(o, "price") == price) offer = &o;
            }
        }
        // A missing shop, type or price all end here. From this point on `shop` is not null, since
        // an offer can only have been found inside it.
        if (!offer) {
            paid.refusal = kTextCardPrice;
            return;
        }
        // Each card of the seed tops up once.
        Value* cards = child(*shop, "phoneCards");
        Value* card = nullptr;
        if (cards && cards->IsArray()) {
            for (Value& c : cards->GetArray()) {
                if (textOf(c, "cardtype") == type && intOf(c, "price") == price &&
                    textOf(c, "serial") == serial && textOf(c, "code") == code) {
                    card = &c;
                }
            }
        }
        if (!card) {
            paid.refusal = kTextCardRefused;
            return;
        }
        // Removed in the same callback that found it, so a second request with this card no longer
        // finds it. Erasing shifts the later elements, so `card` must not be read after this line.
        cards->Erase(card);
        paid.price = price;
        paid.coin = withBonus(*offer);
        recordTopUp(*shop, data.GetAllocator(), user->userId, code, type, paid);
    });
    if (paid.refusal) return refuseTopUp(reply, paid.refusal);
    // Runs after withData() has returned, with everything it needs already copied into `paid`.
    credit(store, *user, paid, true, reply);
}

// Credits a store purchase. The signature is checked first, then the product and the purchase
// token; a token is used up and the top-up recorded in one withData() call before credit() pays
// the account.
void ProfileShopCalls::verifyReceipt(ServiceStore& store, const CallRequest& request,
                                     JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuseReceipt(reply, AccountCalls::kCodeSession, kTextSession);
    // The store's purchase record: {"orderId", "productId", "purchaseToken", ...}.
    const std::string receiptText = request.param("receiptdata");
    // The signature covers the receipt text exactly as received, so it is checked before anything
    // in the text is parsed or believed.
    if (!DeviceSignature::receiptSigned(store.deviceKey(), receiptText,
                                        request.param("signature"))) {
        return refuseReceipt(reply, kCodeReceiptRefused, kTextReceipt);
    }
    rapidjson::Document receipt;
    receipt.Parse(receiptText.c_str(), receiptText.size());
    // A text that does not parse gives empty fields, as does JSON that is not an object, and both
    // are refused below. The order id may be missing; the product and the token may not.
    const std::string product = receipt.HasParseError() ? "" : textOf(receipt, "productId");
    const std::string token = receipt.HasParseError() ? "" : textOf(receipt, "purchaseToken");
    const std::string order = receipt.HasParseError() ? "" : textOf(receipt, "orderId");
    if (product.empty() || token.empty()) {
        return refuseReceipt(reply, kCodeReceiptRefused, kTextReceipt);
    }

    Credit paid;
    // Set to a refusal in advance and cleared only once the receipt is accepted, so each early
    // return in the callback refuses.
    paid.refusal = kTextReceipt;
    store.withData([&](rapidjson::Document& data) {
        Value* shop = shopOf(data);
        const Value* products = shop ? array(*shop, "storeProducts") : nullptr;
        if (!products) return;
        const Value* offer = nullptr;
        for (const Value& p : products->GetArray()) {
            if (textOf(p, "productid") == product) offer = &p;
        }
        auto& alloc = data.GetAllocator();
        // The tokens of the accounts are kept in one list, so a purchase is credited once,
        // whichever account sends it. `products` must not be read after this, because making the
        // list can move the object's members.
        Value& used = ensure(*shop, "usedReceipts", rapidjson::kArrayType, alloc);
        const bool seen = std::any_of(used.Begin(), used.End(), [&](const Value& t) {
            return t.IsString() && token == t.GetString();
        });
        // An unknown product returns before its token is marked as used.
        if (!offer || seen) return;
        used.PushBack(Value(token.c_str(), alloc), alloc);
        paid.refusal = nullptr;
        // The price and the coins come from the offer in the lobby data, not from the receipt.
        paid.price = intOf(*offer, "price");
        paid.coin = withBonus(*offer);
        // Without an order id, the product id serves as the code in the history.
        recordTopUp(*shop, alloc, user->userId, order.empty() ? product : order, "IAP", paid);
    });
    if (paid.refusal) return refuseReceipt(reply, kCodeReceiptRefused, paid.refusal);
    credit(store, *user, paid, false, reply);
}

void ProfileShopCalls::topUpHistory(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        const Value* all = shop ? child(*shop, "topupHistory") : nullptr;
        const Value* mine = all ? child(*all, std::to_string(user->userId).c_str()) : nullptr;
        // The reversed copy is built with the reply's own allocator, so it does not depend on the
        // lobby data once the callback ends.
        reply.setInt("status", 1).setOwn("cards", newestFirst(mine, reply.allocator()));
    });
}

void ProfileShopCalls::cardReport(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    const char* fields[] = {"strcarderror", "cardtype", "cardprice",
                            "serial",       "code",     "datecarduse"};
    // These four must be filled in. The price and the date of use may be left out and are then
    // stored as empty text.
    for (const char* f : {"strcarderror", "cardtype", "serial", "code"}) {
        if (request.param(f).empty()) return refuse(reply, kTextReportInput);
    }
    store.withData([&](rapidjson::Document& data) {
        Value* shop = shopOf(data);
        if (!shop) return;
        auto& alloc = data.GetAllocator();
        Value entry(rapidjson::kObjectType);
        entry.AddMember("userid", Value(user->userId), alloc);
        // The names and values are stored as text, just as they were sent, without checking that
        // the card exists.
        for (const char* f : fields) {
            entry.AddMember(Value(f, alloc), Value(request.param(f).c_str(), alloc), alloc);
        }
        ensure(*shop, "cardReports", rapidjson::kArrayType, alloc).PushBack(entry, alloc);
    });
    reply.setInt("status", 1).setText("msg", kTextReportTaken);
}

void ProfileShopCalls::depositRules(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    // Copied out under the lock and judged afterwards; an empty text is treated like a missing
    // one.
    std::string content;
    store.withData([&](rapidjson::Document& data) {
        if (const Value* shop = shopOf(data)) content = textOf(*shop, "depositRules");
    });
    if (content.empty()) return refuse(reply, kTextNoData);
    reply.setInt("status", 1).setText("content", content);
}

void ProfileShopCalls::firstDepositRules(ServiceStore& store, const CallRequest&,
                                         JsonReply& reply) {
    std::string content;
    store.withData([&](rapidjson::Document& data) {
        if (const Value* shop = shopOf(data)) content = textOf(*shop, "firstDepositRules");
    });
    // Refuses in the same way as depositRules(), for a text of its own.
    if (content.empty()) return refuse(reply, kTextNoData);
    reply.setInt("status", 1).setText("content", content);
}

void ProfileShopCalls::rewardCards(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    // The same list that redeem() searches for a card, so an "itemid" shown here is one it can
    // find.
    listReply(store, "rewardCards", "items", reply);
}

void ProfileShopCalls::rewardItems(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    // The same list that redeem() searches for an item.
    listReply(store, "rewardItems", "items", reply);
}

void ProfileShopCalls::redeemHistory(ServiceStore& store, const CallRequest& request,
                                     JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    store.withData([&](rapidjson::Document& data) {
        const Value* shop = shopOf(data);
        const Value* all = shop ? child(*shop, "redeemHistory") : nullptr;
        const Value* mine = all ? child(*all, std::to_string(user->userId).c_str()) : nullptr;
        // The rows carry the "id" that cancelRedeem() expects back as "historyId". Cards and items
        // are listed together under "cards", told apart by "type".
        reply.setInt("status", 1).setOwn("cards", newestFirst(mine, reply.allocator()));
    });
}

void ProfileShopCalls::redeemCard(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    redeem(store, request, reply, true);
}

void ProfileShopCalls::redeemItem(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    redeem(store, request, reply, false);
}

// Takes back a pending exchange: marks the entry in the history as cancelled, then returns the
// coins that were recorded with it.
void ProfileShopCalls::cancelRedeem(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    const int64_t id = number(request.param("historyId"));
    // -1 means that nothing was cancelled; 0 would still be a valid refund, for a reward that cost
    // nothing.
    int64_t refund = -1;
    store.withData([&](rapidjson::Document& data) {
        Value* shop = shopOf(data);
        Value* all = shop ? child(*shop, "redeemHistory") : nullptr;
        // Only the caller's own history is searched, so the id of another account's request is not
        // found.
        Value* mine = all ? child(*all, std::to_string(user->userId).c_str()) : nullptr;
        if (!mine || !mine->IsArray()) return;
        for (Value& entry : mine->GetArray()) {
            Value* cancel = child(entry, "cancel");
            // An entry already cancelled has "cancel" set to false and is passed over, so asking
            // again ends in the refusal below.
            if (intOf(entry, "id") != id || !cancel || !cancel->IsTrue()) continue;
            // Marked first, so the same exchange is never refunded twice.
            cancel->SetBool(false);
            if (Value* state = child(entry, "requeststate")) {
                state->SetString(kStateCancelled, data.GetAllocator());
            }
            // The coins recorded when the exchange was made, even if the reward has another price
            // by now.
            refund = intOf(entry, "coin");
            return;
        }
    });
    if (refund < 0) return refuse(reply, kTextNoCancel);
    // Added to the current record, so coins won or spent since the session was looked up are kept.
    store.updateUser(user->userId, [&](ServiceUser& u) {
        u.coin += refund;
        return true;
    });
    // A refund of 100000 is written as 100.000 in the message.
    reply.setInt("status", 1).setText("msg", "Đã hủy yêu cầu và hoàn lại " + money(refund) + " Xu");
}

std::vector<CallRow> ProfileShopCalls::rows() {
    using P = ProfileShopCalls;
    // "leaderboard/" ends in a slash because leaderBoard() reads the board's name from what
    // follows it. The avatar upload has no row here, since answerUpload() takes the HTTP request
    // itself.
    return {
        {"6", "GetLeaderBoard", "leaderboard/", "", &P::leaderBoard},
        {"7", "GetProfileStatistics", "user/statistics", "", &P::statistics},
        {"65", "GetFriendProfileStatistics", "user/friendprofile", "", &P::friendStatistics},
        {"62", "Get5AvatarInfo", "user/5avatar", "", &P::fiveAvatars},
        {"63", "GetUserOnline", "user/online", "", &P::usersOnline},
        {"64", "GetListAnnounMess", "msg/running", "", &P::runningTexts},
        {"74", "GetNewGameList", "user/newgames", "", &P::newGames},
        {"68", "UpdateAvatarUrl", "user/avatarurl", "", &P::avatarUrl},
        {"72", "SendRequestInvitedFriend", "msg/inviteuser", "", &P::inviteFriends},
        {"8", "GetListCardPayment", "system/topuptabs", "", &P::topUpTabs},
        {"9", "GetListCardInfoByType", "system/topupcard", "", &P::topUpCards},
        {"", "GetStoreProducts", "inapppurchase/iapproductids", "", &P::storeProducts},
        {"10", "BuyCoinByCard", "system/topupbycard", "", &P::topUpByCard},
        {"73", "VerifyReceipt", "inapppurchase/verifyiapandroid", "", &P::verifyReceipt},
        {"20", "GetBuyCardHistory", "system/topuphistory", "", &P::topUpHistory},
        {"21", "BuyCardReport", "system/carderror", "", &P::cardReport},
        {"33", "GetDepositCardInfo", "system/getregulationbonuscard", "", &P::depositRules},
        {"34", "GetDepositCardInfoFirst", "system/getregulationbonuscardfirst", "",
         &P::firstDepositRules},
        {"11", "GetChangeRewardCardList", "system/redeemcardall", "", &P::rewardCards},
        {"12", "GetChangeRewardItemList", "system/redeemitemall", "", &P::rewardItems},
        {"13", "GetChangeRewardHistoryList", "system/redeemhistory", "", &P::redeemHistory},
        {"14", "ChangeRewardCard", "system/redeemcard", "", &P::redeemCard},
        {"15", "ChangeRewardItem", "system/redeemitem", "", &P::redeemItem},
        {"16", "ChangeRewardHistory", "system/redeemhistory_refund", "", &P::cancelRedeem},
    };
}

}  // namespace sim
