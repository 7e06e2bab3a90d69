/*
 * Every write but clearCounters stores the figure first and then passes its kind to changed(),
 * which drops the entries whose owner is gone and calls the rest in the order they were added.
 */
#include "model/UserFigures.h"

#include <algorithm>
#include <utility>

#include "model/UserInfo.h"

void UserFigures::observe(engine::Ref* owner, Observer observer) {
    // An empty std::function would throw when changed() calls it.
    if (!owner || !observer) return;
    observers_.push_back(Entry{engine::WeakRef<engine::Ref>(owner), std::move(observer)});
}

void UserFigures::credit(int64_t amount) {
    user_.credit(amount);
    changed(Figure::COINS);
}

void UserFigures::setBalance(int32_t coins, int32_t vipLevel) {
    user_.coin = coins;
    // Both fields are set before the one notice, so no observer sees new coins beside the old VIP
    // level.
    user_.vipLevel = vipLevel;
    changed(Figure::COINS);
}

void UserFigures::accountChanged() {
    changed(Figure::ACCOUNT);
}

void UserFigures::setMailUnread(int count) {
    mailUnread_ = count;
    changed(Figure::MAIL_UNREAD);
}

void UserFigures::addMailUnread(int amount) {
    mailUnread_ += amount;
    changed(Figure::MAIL_UNREAD);
}

void UserFigures::setRewards(int count) {
    rewards_ = count;
    changed(Figure::REWARDS);
}

void UserFigures::clearCounters() {
    mailUnread_ = 0;
    rewards_ = 0;
}

void UserFigures::changed(Figure figure) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const Entry& entry) { return !entry.owner; }),
                     observers_.end());
    // A copy: an observer may add observers, or free another owner, while it runs.
    const std::vector<Entry> now = observers_;
    // An observer added during this loop first hears the next change.
    for (const Entry& entry : now) {
        if (entry.owner) entry.observer(figure);
    }
}
