#pragma once

#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "lobby/events/AwardListTab.h"
#include "lobby/events/RewardTab.h"
#include "shells/FeatureScreen.h"

// What the event adapters share in turning a reply into what a tab shows.
namespace EventReplies {

// "1.234.567 Xu".
inline std::string coins(long long value) {
    return FeatureScreen::moneyText(static_cast<long>(value));
}

// The list reply of a reward tab, each record made a reward by `toReward`.
template <class Record, class Convert>
auto rewards(RewardTab* tab, Convert toReward) {
    return [tab, toReward](engine::RefVector<Record> records, bool ok, std::string message) {
        std::vector<EventReward> list;
        for (Record* record : records) list.push_back(toReward(record));
        tab->GetInfoCallback(list, ok, message);
    };
}

}  // namespace EventReplies

namespace EventReplies {

// The lucky draws' winners: groups of prize tiers, money shown as sent.
template <class GroupRecord>
std::vector<AwardGroup> tieredGroups(const engine::RefVector<GroupRecord>& records) {
    std::vector<AwardGroup> groups;
    for (GroupRecord* record : records) {
        AwardGroup group{record->title, "", {}, {}};
        for (auto* tierRecord : record->data) {
            AwardGroup::Tier tier{tierRecord->title, {}};
            for (auto* item : tierRecord->data) {
                tier.winners.push_back({item->prize, item->name, item->money + " Xu", "", "", ""});
            }
            group.tiers.push_back(std::move(tier));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// The lucky draws' reward record.
template <class Record>
EventReward luckyReward(Record* record) {
    return EventReward{record->id, record->money, record->content, record->datetime};
}

}  // namespace EventReplies
