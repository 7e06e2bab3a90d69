/*
 * Turns the mail and bonus records into single lines of text, so that they can be compared as
 * plain strings. Each function prints its fields in a fixed order with bars or labels between
 * them; lists go through each(), and records passed by pointer give "none" when null. Field text
 * is copied without escaping, and expected strings depend on the exact order and separators.
 */
#include "MailBonusDescribe.h"

#include <cstdio>
#include <type_traits>
#include <vector>

#include "net/records/AnnounmentInfo.h"
#include "net/records/GoldHourInfo.h"
#include "net/records/LevelRewardInfo.h"
#include "net/records/MailInfo.h"
#include "net/records/PromotionInfo.h"
#include "net/records/ReceiveGoldInfo.h"
#include "net/records/RewardInfo.h"
#include "net/records/VipUserInfo.h"

namespace describe {

namespace {

// Joins with commas: 1, 2, 3 gives "1,2,3" and an empty vector gives "". A vector with one empty
// string gives "" as well.
template <class T>
std::string joined(const std::vector<T>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        const T& v = values[i];
        if (i > 0) out += ",";
        // Has to be if constexpr: std::to_string does not accept a std::string, so the other
        // branch must not be compiled for that type.
        if constexpr (std::is_same_v<T, std::string>) {
            out += v;
        } else {
            out += std::to_string(v);
        }
    }
    return out;
}

// Prints "[a; b]", or "[]" for an empty list. The items are dereferenced, so the list must hold no
// null pointers.
template <class T, class One>
std::string each(const engine::RefVector<T>& list, One one) {
    std::string out = "[";
    for (const T* item : list) {
        // A length over 1 means that something follows the opening bracket. This relies on one()
        // returning non-empty text, which holds here because each lambda writes at least its bars.
        if (out.size() > 1) out += "; ";
        out += one(*item);
    }
    return out + "]";
}

}  // namespace

std::string flag(bool b) {
    return b ? "true" : "false";
}

std::string mails(const engine::RefVector<MailInfo>& list) {
    return each(list, [](const MailInfo& m) {
        return std::to_string(m.id) + "|" + m.kind + "|" + m.datetime + "|" + m.title + "|" +
               m.content + "|" + std::to_string(m.status);
    });
}

std::string promotions(const PromotionInfo* info) {
    if (!info) return "none";
    return "kinds=" + joined(info->promotion) + " details=" + joined(info->detail) +
           " badges=" + joined(info->numberReward) +
           " default=" + std::to_string(info->defaultPromotion) +
           " crab=" + std::to_string(info->feedCrabTotalReward);
}

// The popup part comes first, then the read count, then the notifications in list order.
std::string announcements(const AnnounmentInfo* info) {
    if (!info) return "none";
    return "popup=" + flag(info->hasPopup) + "|" + info->title + "|" + info->msg +
           " read=" + std::to_string(info->readCount) + " " +
           each(info->notifications, [](const AnnounmentNofiticationInfo& n) {
               return std::to_string(n.id) + "|" + n.title + "|" + n.content + "|" +
                      std::to_string(n.type) + "|" + std::to_string(n.typeContent) + "|" +
                      n.dateCreated + "|" + flag(n.unread);
           });
}

std::string levelRewards(const engine::RefVector<LevelRewardInfo>& list) {
    return each(list, [](const LevelRewardInfo& r) {
        return std::to_string(r.id) + "|" + std::to_string(r.level) + "|" +
               std::to_string(r.status) + "|" + std::to_string(r.value);
    });
}

std::string goldHour(const GoldHourInfo* info) {
    if (!info) return "none";
    return std::to_string(info->status) + "|" + info->msg + "|" + std::to_string(info->timeCd) +
           "|" + std::to_string(info->goldHourId) + "|" + flag(info->canGet) + "|" +
           std::to_string(info->value);
}

std::string receiveGold(const ReceiveGoldInfo* info) {
    if (!info) return "none";
    return std::to_string(info->status) + "|" + info->msg + "|" +
           std::to_string(info->giveMoneyId) + "|" + flag(info->canGet) + "|" +
           std::to_string(info->value);
}

// Nests one each() in another, so an entry with one row reads "[1|t|c|x [d|r|5]]".
std::string vipUser(const engine::RefVector<VipUserInfo>& list) {
    return each(list, [](const VipUserInfo& s) {
        return std::to_string(s.type) + "|" + s.title + "|" + s.content + "|" + s.extraText + " " +
               each(s.statusList, [](const VipUserStatusInfo& row) {
                   return row.date + "|" + row.result + "|" + std::to_string(row.vipPoint);
               });
    });
}

std::string rewards(const engine::RefVector<RewardInfo>& list) {
    return each(list, [](const RewardInfo& r) {
        char expire[32];
        // Gives one decimal, so 90 prints as "90.0", where std::to_string would print six.
        // snprintf cuts longer output to the buffer and still ends it with a zero.
        std::snprintf(expire, sizeof expire, "%.1f", static_cast<double>(r.expireTime));
        return r.date + "|" + r.title + "|" + r.type + "|" + r.id + "|" + std::to_string(r.value) +
               "|" + expire;
    });
}

}  // namespace describe
