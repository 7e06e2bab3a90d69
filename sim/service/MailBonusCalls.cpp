/*
 * Answers a player's calls about mail, announcements, lobby banners and bonus rewards. A handler
 * first resolves the account, by session or, for the banners, by user name alone, and then works
 * inside store.withData on the "mailBonus" object of the store's document. That object holds both
 * the seeded offers and, under "users", what each account has read or claimed. Claim handlers
 * check and record the claim there, carry the amount out of the lambda, and then add it to the
 * account's coins through pay(). Refusals are replies with status 0 and a text, and the table at
 * the end ties the handlers to their call names and paths.
 */
#include "service/MailBonusCalls.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

#include "service/ServiceStore.h"

namespace sim {

namespace {

using Value = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Answers both an unknown session and a session whose account is no longer found, since
// sessionAccount gives nothing in either case.
const char* const kTextSession = "Phiên đăng nhập đã hết hạn, vui lòng đăng nhập lại";
// Used by promotions alone, which looks the account up by name and so has no session to call
// expired.
const char* const kTextNoUser = "Tài khoản không tồn tại";
const char* const kTextNoMail = "Không tìm thấy thư";
const char* const kTextNoAnnouncement = "Không tìm thấy thông báo";
// Shared by the level rewards and the coffer: no entry matches what the client named.
const char* const kTextNoReward = "Không tìm thấy phần thưởng";
const char* const kTextClaimed = "Bạn đã nhận phần thưởng này rồi";
const char* const kTextLevelTooLow = "Bạn chưa đạt cấp độ để nhận phần thưởng này";
// One text for two cases, because claimGoldHour does not tell an hour already claimed from a seed
// that has none.
const char* const kTextGoldHourGone = "Bạn đã nhận thưởng giờ vàng hoặc chưa đến giờ vàng";
// Covers a balance that is too high as well as a gift already taken; claimReceiveGold learns only
// that the gift is not open.
const char* const kTextReceiveGoldGone = "Bạn không đủ điều kiện nhận vàng";
const char* const kTextPayFailed = "Không cộng được tiền, vui lòng thử lại";

// A level reward's state in its list.
const int64_t kLevelNotYet = 0;
// These numbers leave the service as "status" in the rows of levelRewards, so changing one changes
// the reply and not just the code here.
const int64_t kLevelClaimable = 1;
const int64_t kLevelClaimed = 2;

// Banner kinds whose badge the service counts itself.
const int64_t kKindAnnouncement = 1;
// The kinds are compared with "kind" in the seed's "promotions"; a banner of a kind not named here
// keeps the badge number it was seeded with.
const int64_t kKindReceiveGold = 4;
const int64_t kKindGoldHour = 9;
const int64_t kKindLevelReward = 11;

// Returns nothing so that a handler can leave with "return refuse(...)" in one statement. The text
// goes under "msg"; lobbyInfo writes its own refusal because its client reads another key.
void refuse(JsonReply& reply, const char* message) {
    reply.setInt("status", 0).setText("msg", message);
}

// The account of the call's user name and session token.
std::optional<ServiceUser> sessionAccount(ServiceStore& store, const CallRequest& request) {
    // The result is a copy of the account taken at this moment. Handlers judge level and coins by
    // it, while payments go through updateUser and not through this copy.
    const auto id = store.sessionUser(request.param("username"), request.param("sessiontoken"));
    return id ? store.userById(*id) : std::nullopt;
}

// Gives a shared null instead of failing when the member is missing or `object` is no object, so
// lookups can be chained: field(field(root, "goldHour"), "value") is null when there is no gold
// hour. The IsObject test has to come first, because FindMember may only be called on an object.
const Value& field(const Value& object, const char* name) {
    // Static because a reference to it is returned and must outlive the call.
    static const Value kNull;
    if (!object.IsObject()) return kNull;
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? kNull : found->value;
}

int64_t intOf(const Value& object, const char* name) {
    const Value& v = field(object, name);
    return v.IsInt64() ? v.GetInt64() : 0;
}

std::string textOf(const Value& object, const char* name) {
    // Built with the stored length, so a zero byte inside the text does not cut it short. A number
    // is not converted: an "id" stored as 7 reads as an empty text.
    const Value& v = field(object, name);
    return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : std::string();
}

// The member `name` of `parent`, made an empty value of `type` when it is missing or of
// another type.
Value& ensure(Value& parent, const char* name, rapidjson::Type type, Allocator& a) {
    // SetObject drops whatever the parent held before, so a parent of the wrong type starts over
    // as an empty object.
    if (!parent.IsObject()) parent.SetObject();
    auto found = parent.FindMember(name);
    if (found == parent.MemberEnd()) {
        parent.AddMember(Value(name, a), Value(type), a);
        // AddMember may move the parent's members to a larger block, which ends the old iterator,
        // so the new member is looked up again.
        found = parent.FindMember(name);
    } else if (found->value.GetType() != type) {
        // A value of the wrong type is replaced and not converted; its old content is gone.
        found->value = Value(type);
    }
    return found->value;
}

// The root of all that these calls read and write in the store's document. It is made empty when
// the seed lacks it, so the handlers then find no offers instead of failing.
Value& family(rapidjson::Document& data) {
    return ensure(data, "mailBonus", rapidjson::kObjectType, data.GetAllocator());
}

// What the service keeps of one account: "mail", "readAnnouncements", "claimedLevelRewards",
// "claimedGoldHours", "claimedReceiveGold", "coffer" and "vipHistory".
// An account the seed does not name starts from the seed's "newAccount" (its welcome mail and
// reward).
Value& userState(rapidjson::Document& data, const std::string& userName) {
    Allocator& a = data.GetAllocator();
    Value& users = ensure(family(data), "users", rapidjson::kObjectType, a);
    // Only an absent account gets the starting state. One that is present keeps what it has, so a
    // mail already read or a reward already taken does not come back with the next call.
    if (!users.HasMember(userName.c_str())) {
        const Value& start = field(family(data), "newAccount");
        Value state(rapidjson::kObjectType);
        // A deep copy: marking the account's welcome mail later must not change the template that
        // the next new account starts from. Without a template the account starts as an empty
        // object, and its lists are made when first asked for.
        if (start.IsObject()) state.CopyFrom(start, a);
        users.AddMember(Value(userName.c_str(), a), state, a);
    }
    // Looked up afresh after the insertion above. An entry that is present but no object becomes
    // an empty object here, without the template.
    return ensure(users, userName.c_str(), rapidjson::kObjectType, a);
}

// A list of the account's state, made when it is missing.
Value& list(rapidjson::Document& data, Value& parent, const char* name) {
    // Making the list lets callers iterate or append without a test of their own, even for an
    // account that has never had such an entry.
    return ensure(parent, name, rapidjson::kArrayType, data.GetAllocator());
}

// A list of the seed, read only; missing or of another type, it has no elements.
const Value& items(const Value& parent, const char* name) {
    // Shared by all callers and handed out as const, so nobody can append to it. Unlike list(),
    // this leaves the document as it is when the member is missing.
    static const Value kEmpty(rapidjson::kArrayType);
    const Value& v = field(parent, name);
    return v.IsArray() ? v : kEmpty;
}

// Replaced in place when present, so marking the same mail again costs the store nothing.
void put(Value& object, const char* name, Value value, Allocator& a) {
    // Looking first also keeps the name unique: AddMember does not check for duplicates and would
    // append a second member of the same name.
    auto found = object.FindMember(name);
    if (found != object.MemberEnd()) {
        // Assignment between rapidjson values moves, leaving `value` null. No memory of the
        // allocator is used for the name on this path.
        found->value = value;
        return;
    }
    object.AddMember(Value(name, a), value, a);
}

// Accepts the null that field() gives for a list not made yet, and then holds nothing, so an
// account without "readAnnouncements" has read none.
bool holds(const Value& ids, int64_t id) {
    if (!ids.IsArray()) return false;
    for (const Value& v : ids.GetArray()) {
        if (v.IsInt64() && v.GetInt64() == id) return true;
    }
    return false;
}

// The decimal text of `text` as a number; nothing for any other text.
std::optional<int64_t> decimal(const std::string& text) {
    // Eighteen digits at most keep the sum below from overflowing: the largest is
    // 999999999999999999, under the int64_t limit of about 9.2 * 10^18.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t n = 0;
    for (char c : text) {
        // Signs, blanks and points are refused too, so "-1" and "1.5" give nothing, while "007"
        // gives 7.
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Claimed is tested before the level, so a reward once taken stays claimed whatever the level is
// now. The level itself is enough: with a reward at level 10, a player at 10 may claim and one at
// 9 may not yet.
int64_t levelRewardState(const Value& reward, const Value& state, int64_t userLevel) {
    if (holds(field(state, "claimedLevelRewards"), intOf(reward, "id"))) return kLevelClaimed;
    return userLevel >= intOf(reward, "level") ? kLevelClaimable : kLevelNotYet;
}

// Depends only on whether this account has claimed this id; no clock is read. A new "goldhourid"
// in the seed opens the hour again for accounts that claimed the old one.
bool goldHourOpen(const Value& goldHour, const Value& state) {
    return !holds(field(state, "claimedGoldHours"), intOf(goldHour, "goldhourid"));
}

// The balance must be strictly below the threshold: with "belowCoin" 1000, a player with 999 coins
// qualifies and one with 1000 does not. A missing gift has the threshold 0, which a balance of 0
// or more does not pass.
bool receiveGoldOpen(const Value& gift, const Value& state, int64_t coin) {
    return coin < intOf(gift, "belowCoin") &&
           !holds(field(state, "claimedReceiveGold"), intOf(gift, "givemoneyid"));
}

// Pays `amount` into the account; false when the account is gone.
bool pay(ServiceStore& store, int64_t userId, int64_t amount) {
    // The amount is added to the coins of the record that updateUser hands in, not to the copy the
    // handler read at its start, so a change made in between is not overwritten.
    return store.updateUser(userId, [amount](ServiceUser& u) {
        u.coin += amount;
        return true;
    });
}

// Appends without looking for duplicates; the callers check with holds(), directly or through the
// state functions, before they come here.
void pushId(rapidjson::Document& data, Value& state, const char* name, int64_t id) {
    list(data, state, name).PushBack(Value(id), data.GetAllocator());
}

}  // namespace

void MailBonusCalls::mailList(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    // The client reads only "messages" from this reply.
    store.withData([&](rapidjson::Document& data) {
        // setValue copies the list into the reply's own memory, so the reply does not depend on
        // the store's document once withData has returned.
        reply.setValue("messages", list(data, userState(data, user->userName), "mail"));
    });
}

void MailBonusCalls::markMailAsRead(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    // Text that is no number is not refused here: `id` stays empty, no mail matches, and the call
    // ends as "mail not found".
    const auto id = decimal(request.param("messageid"));
    const std::string kind = request.param("kind");
    bool found = false;
    store.withData([&](rapidjson::Document& data) {
        for (Value& mail : list(data, userState(data, user->userName), "mail").GetArray()) {
            // A mail is named by id and kind together, so mails of different kinds may share an
            // id. The loop goes on after a match and marks every mail with that pair.
            if (!id || intOf(mail, "id") != *id || textOf(mail, "kind") != kind) continue;
            put(mail, "status", Value(int64_t{1}), data.GetAllocator());
            // Set for a mail that was read before as well, so repeating the call succeeds again.
            found = true;
        }
    });
    if (!found) return refuse(reply, kTextNoMail);
    reply.setInt("status", 1);
}

void MailBonusCalls::lobbyInfo(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    // The lobby reads "message" from this reply's refusal.
    if (!user) {
        reply.setInt("status", 0).setText("message", kTextSession);
        return;
    }
    int64_t unread = 0;
    int64_t rewards = 0;
    store.withData([&](rapidjson::Document& data) {
        Value& state = userState(data, user->userName);
        for (const Value& mail : list(data, state, "mail").GetArray()) {
            // A mail without a "status" reads as 0 and counts as unread: mails with status 0,
            // status 1 and none give 2.
            if (intOf(mail, "status") == 0) ++unread;
        }
        // Each entry in the coffer is still to be claimed, because claimCoffer erases what it
        // pays; the size is therefore the number waiting.
        rewards = list(data, state, "coffer").Size();
    });
    reply.setInt("status", 1).setInt("unread", unread).setInt("reward", rewards);
}

void MailBonusCalls::promotions(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    // The client sends the user name alone with this call.
    const auto user = store.userByName(request.param("username"));
    if (!user) return refuse(reply, kTextNoUser);
    store.withData([&](rapidjson::Document& data) {
        // The arrays are built with the reply's allocator because setOwn takes them over without
        // copying; their memory has to live as long as the reply.
        Allocator& a = reply.allocator();
        Value& root = family(data);
        Value& state = userState(data, user->userName);
        Value kinds(rapidjson::kArrayType), details(rapidjson::kArrayType),
            badges(rapidjson::kArrayType);
        for (const Value& banner : items(root, "promotions").GetArray()) {
            // Kinds, details and badges are parallel arrays: index i in each describes the same
            // banner. A banner must therefore push exactly one element to all three, even when its
            // detail is empty or its badge hidden.
            const int64_t kind = intOf(banner, "kind");
            // A seeded badge of -1 hides the banner; the others show what is waiting.
            int64_t badge = intOf(banner, "numberReward");
            if (badge != -1 && kind == kKindAnnouncement) {
                badge = 0;
                for (const Value& n : items(root, "announcements").GetArray()) {
                    if (!holds(field(state, "readAnnouncements"), intOf(n, "id"))) ++badge;
                }
            } else if (badge != -1 && kind == kKindLevelReward) {
                // The seeded number is discarded and counted anew. With rewards at levels 5, 10
                // and 20, a player at level 10 who has claimed the first gets the badge 1.
                badge = 0;
                for (const Value& r : items(root, "levelRewards").GetArray()) {
                    if (levelRewardState(r, state, user->level) == kLevelClaimable) ++badge;
                }
            } else if (badge != -1 && kind == kKindGoldHour) {
                badge = goldHourOpen(field(root, "goldHour"), state) ? 1 : 0;
            } else if (badge != -1 && kind == kKindReceiveGold) {
                badge = receiveGoldOpen(field(root, "receiveGold"), state, user->coin) ? 1 : 0;
            }
            kinds.PushBack(Value(kind), a);
            const std::string detail = textOf(banner, "detail");
            // Copied with the allocator, since `detail` is a local that ends with this turn of the
            // loop.
            details.PushBack(
                Value(detail.c_str(), static_cast<rapidjson::SizeType>(detail.size()), a), a);
            badges.PushBack(Value(badge), a);
        }
        reply.setInt("status", 1)
            .setOwn("promotion", std::move(kinds))
            .setOwn("detail", std::move(details))
            .setOwn("numberReward", std::move(badges))
            .setInt("default", intOf(root, "defaultPromotion"))
            .setInt("feedCrabTotalReward", intOf(root, "feedCrabTotalReward"));
    });
}

void MailBonusCalls::announcements(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    store.withData([&](rapidjson::Document& data) {
        Allocator& a = reply.allocator();
        Value& root = family(data);
        const Value& read = field(userState(data, user->userName), "readAnnouncements");
        Value notifications(rapidjson::kArrayType);
        for (const Value& n : items(root, "announcements").GetArray()) {
            // The "unread" mark differs from account to account, so it is put on a copy; written
            // into the seed's announcement, it would show up for other players.
            Value copy(n, a);
            // Replaces an "unread" that the seed may carry, so the account's own list decides.
            put(copy, "unread", Value(!holds(read, intOf(n, "id"))), a);
            notifications.PushBack(copy, a);
        }
        reply.setInt("status", 1).setOwn("notifications", std::move(notifications));
        // An optional part: without a popup object in the seed, the reply has no "popup" member at
        // all.
        if (field(root, "popup").IsObject()) reply.setValue("popup", field(root, "popup"));
    });
}

void MailBonusCalls::markAnnouncementAsRead(ServiceStore& store, const CallRequest& request,
                                            JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    const auto id = decimal(request.param("notificationid"));
    bool found = false;
    store.withData([&](rapidjson::Document& data) {
        for (const Value& n : items(family(data), "announcements").GetArray()) {
            // Only ids that the seed knows are accepted, so a client cannot fill the account's
            // list with invented numbers.
            if (id && intOf(n, "id") == *id) found = true;
        }
        Value& state = userState(data, user->userName);
        // `found` is true only when `id` holds a number, which is what makes *id valid here. An
        // announcement already read is not added twice, and the call still succeeds.
        if (found && !holds(field(state, "readAnnouncements"), *id)) {
            pushId(data, state, "readAnnouncements", *id);
        }
    });
    if (!found) return refuse(reply, kTextNoAnnouncement);
    reply.setInt("status", 1);
}

void MailBonusCalls::levelRewards(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    store.withData([&](rapidjson::Document& data) {
        Allocator& a = reply.allocator();
        Value& state = userState(data, user->userName);
        Value history(rapidjson::kArrayType);
        for (const Value& r : items(family(data), "levelRewards").GetArray()) {
            Value row(rapidjson::kObjectType);
            // Only these four members go out; anything else the seed keeps with a reward stays in
            // the store.
            row.AddMember("id", intOf(r, "id"), a)
                .AddMember("level", intOf(r, "level"), a)
                .AddMember("value", intOf(r, "value"), a)
                .AddMember("status", levelRewardState(r, state, user->level), a);
            history.PushBack(row, a);
        }
        reply.setInt("status", 1).setOwn("history", std::move(history));
    });
}

void MailBonusCalls::claimLevelReward(ServiceStore& store, const CallRequest& request,
                                      JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    const auto id = decimal(request.param("id"));
    // Starts as the answer for "no such reward" and is what remains when the loop finds no match.
    // The loop sets it to null for a claim that may be paid.
    const char* refusal = kTextNoReward;
    int64_t amount = 0;
    store.withData([&](rapidjson::Document& data) {
        Value& state = userState(data, user->userName);
        for (const Value& r : items(family(data), "levelRewards").GetArray()) {
            if (!id || intOf(r, "id") != *id) continue;
            const int64_t now = levelRewardState(r, state, user->level);
            if (now == kLevelClaimed) {
                refusal = kTextClaimed;
            } else if (now == kLevelNotYet) {
                refusal = kTextLevelTooLow;
            } else {
                refusal = nullptr;
                amount = intOf(r, "value");
                // Recorded in the same withData call as the check, so a later claim of this id
                // finds it claimed. The amount leaves the lambda through `amount`, and the payment
                // follows below.
                pushId(data, state, "claimedLevelRewards", *id);
            }
            // Leaves the lambda, not the handler. The first reward with this id decides, even when
            // it refuses.
            return;
        }
    });
    if (refusal) return refuse(reply, refusal);
    if (!pay(store, user->userId, amount)) return refuse(reply, kTextPayFailed);
    reply.setInt("status", 1);
}

void MailBonusCalls::goldHour(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    store.withData([&](rapidjson::Document& data) {
        const Value& hour = field(family(data), "goldHour");
        // Shows the offer without claiming it. `open` then chooses the text and the countdown
        // together: "msg" with "timecd" while it can be claimed, "claimedMsg" with "nextTimecd"
        // afterwards.
        const bool open = goldHourOpen(hour, userState(data, user->userName));
        reply.setInt("status", 1)
            .setText("msg", textOf(hour, open ? "msg" : "claimedMsg"))
            .setInt("timecd", intOf(hour, open ? "timecd" : "nextTimecd"))
            .setInt("goldhourid", intOf(hour, "goldhourid"))
            .setBool("canget", open)
            .setInt("value", intOf(hour, "value"));
    });
}

void MailBonusCalls::claimGoldHour(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    // Optional, so that a refusal differs from a reward worth 0: an hour without a "value" gives
    // 0, which is still a claim that succeeds.
    std::optional<int64_t> amount;
    store.withData([&](rapidjson::Document& data) {
        const Value& hour = field(family(data), "goldHour");
        Value& state = userState(data, user->userName);
        // The object test is needed because a missing hour reads as id 0, which goldHourOpen takes
        // for an hour not claimed yet.
        if (!hour.IsObject() || !goldHourOpen(hour, state)) return;
        amount = intOf(hour, "value");
        pushId(data, state, "claimedGoldHours", intOf(hour, "goldhourid"));
    });
    if (!amount) return refuse(reply, kTextGoldHourGone);
    if (!pay(store, user->userId, *amount)) return refuse(reply, kTextPayFailed);
    reply.setInt("status", 1);
}

void MailBonusCalls::receiveGold(ServiceStore& store, const CallRequest& request,
                                 JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    store.withData([&](rapidjson::Document& data) {
        const Value& gift = field(family(data), "receiveGold");
        // The same test as in claimReceiveGold, so "canget" and the claim follow one rule. It also
        // picks the text, "msg" or "closedMsg".
        const bool open = receiveGoldOpen(gift, userState(data, user->userName), user->coin);
        reply.setInt("status", 1)
            .setText("msg", textOf(gift, open ? "msg" : "closedMsg"))
            .setInt("givemoneyid", intOf(gift, "givemoneyid"))
            .setBool("canget", open)
            .setInt("value", intOf(gift, "value"));
    });
}

void MailBonusCalls::claimReceiveGold(ServiceStore& store, const CallRequest& request,
                                      JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    std::optional<int64_t> amount;
    store.withData([&](rapidjson::Document& data) {
        const Value& gift = field(family(data), "receiveGold");
        Value& state = userState(data, user->userName);
        // No separate object test as in claimGoldHour: a missing gift has the threshold 0 and is
        // closed to a balance of 0 or more.
        if (!receiveGoldOpen(gift, state, user->coin)) return;
        amount = intOf(gift, "value");
        pushId(data, state, "claimedReceiveGold", intOf(gift, "givemoneyid"));
    });
    if (!amount) return refuse(reply, kTextReceiveGoldGone);
    if (!pay(store, user->userId, *amount)) return refuse(reply, kTextPayFailed);
    reply.setInt("status", 1);
}

void MailBonusCalls::vipUser(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    store.withData([&](rapidjson::Document& data) {
        Allocator& a = reply.allocator();
        // Taken by reference and only read here; an account without a history gets an empty list,
        // so its table shows no rows instead of lacking "content".
        const Value& history = list(data, userState(data, user->userName), "vipHistory");
        Value sections(rapidjson::kArrayType);
        for (const Value& section : items(family(data), "vipUser").GetArray()) {
            Value copy(section, a);
            // A table section lists the account's own VIP history.
            if (intOf(section, "type") != 1) {
                // A fresh copy for each section, because put moves the value it is given. Sections
                // of type 1 keep the content from the seed; a section without a type reads as 0
                // and gets the history.
                put(copy, "content", Value(history, a), a);
            }
            sections.PushBack(copy, a);
        }
        reply.setInt("status", 1).setOwn("items", std::move(sections));
    });
}

void MailBonusCalls::coffer(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    store.withData([&](rapidjson::Document& data) {
        // Lists what is still waiting, despite the key "history": claimed entries have been
        // erased.
        reply.setInt("status", 1)
            .setValue("history", list(data, userState(data, user->userName), "coffer"));
    });
}

void MailBonusCalls::claimCoffer(ServiceStore& store, const CallRequest& request,
                                 JsonReply& reply) {
    const auto user = sessionAccount(store, request);
    if (!user) return refuse(reply, kTextSession);
    // Compared as text with the entry's own id, without decimal(), so "07" and "7" are different
    // entries here.
    const std::string id = request.param("id");
    const std::string type = request.param("type");
    std::optional<int64_t> amount;
    store.withData([&](rapidjson::Document& data) {
        Value& rewards = list(data, userState(data, user->userName), "coffer");
        for (auto it = rewards.Begin(); it != rewards.End(); ++it) {
            if (textOf(*it, "id") != id || textOf(*it, "type") != type) continue;
            // Read before Erase, which destroys the entry.
            amount = intOf(*it, "value");
            // The erasure is the record of the claim: the coffer keeps no list of claimed ids, and
            // a second call finds nothing to pay. Only the first matching entry goes, so of two
            // with the same id and type one remains.
            rewards.Erase(it);
            // Erase moves the later elements down and ends the iterators, so the loop must not go
            // on.
            return;
        }
    });
    if (!amount) return refuse(reply, kTextNoReward);
    if (!pay(store, user->userId, *amount)) return refuse(reply, kTextPayFailed);
    reply.setInt("status", 1);
}

// A new call needs a handler above and a row here. The call names do not show which ones pay:
// "GetGoldHourInfo" only displays the offer, while "GetGoldHour" claims it, and "GetReward" is the
// coffer's claim. Rows stand by topic and not by number, so 61 follows 26.
std::vector<CallRow> MailBonusCalls::rows() {
    return {
        {"17", "GetMailList", "user/messages", "", &MailBonusCalls::mailList},
        {"18", "MarkMailAsRead", "user/markasread", "", &MailBonusCalls::markMailAsRead},
        {"19", "GetLobbyInfo", "user/lobbyinfo", "", &MailBonusCalls::lobbyInfo},
        {"25", "GetNoticeList", "system/promotions", "", &MailBonusCalls::promotions},
        {"26", "GetAnnounmentList", "notificationevent/getinfo", "",
         &MailBonusCalls::announcements},
        {"61", "MarkAnnounmentAsReaded", "notificationevent/readnotificationevent", "",
         &MailBonusCalls::markAnnouncementAsRead},
        {"27", "GetLevelRewardList", "levelreward/history", "", &MailBonusCalls::levelRewards},
        {"28", "GetLevelReward", "levelreward/getreward", "", &MailBonusCalls::claimLevelReward},
        {"29", "GetGoldHourInfo", "goldhour/getinfo", "", &MailBonusCalls::goldHour},
        {"30", "GetGoldHour", "goldhour/getreward", "", &MailBonusCalls::claimGoldHour},
        {"31", "GetReceiveGoldInfo", "givemoney/getinfo", "", &MailBonusCalls::receiveGold},
        {"32", "GetReceiveGold", "givemoney/getreward", "", &MailBonusCalls::claimReceiveGold},
        {"35", "GetVipUserInfo", "vipuser/getinfo", "", &MailBonusCalls::vipUser},
        {"69", "GetRewardInfo", "coffer/history", "", &MailBonusCalls::coffer},
        {"70", "GetReward", "coffer/getreward", "", &MailBonusCalls::claimCoffer},
    };
}

}  // namespace sim
