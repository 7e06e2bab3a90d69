#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/WeakRef.h"

class UserInfo;

// The figures of the logged-in user that one screen learns from the service and others show:
// the coins (kept in UserInfo::coin, with the account fields the lobby header draws), the unread
// mail count and the pending-reward count. A screen that learns a new figure writes it here;
// each write tells the observers which figure changed, and they redraw from what this holds.
// An observer is held through its owner's weak reference: once the owner is gone it is never
// called again and is dropped at the next change. Main thread only.
class UserFigures {
public:
    enum class Figure {
        COINS,        // UserInfo::coin (and the VIP level a top-up reports with it)
        ACCOUNT,      // the display name, level, VIP marks or avatar the header draws
        MAIL_UNREAD,  // mailUnread()
        REWARDS,      // rewards()
    };
    using Observer = std::function<void(Figure)>;

    explicit UserFigures(UserInfo& user) : user_(user) {}

    // Calls `observer` on every change from now on, while `owner` lives.
    void observe(engine::Ref* owner, Observer observer);

    // Claims, exchanges and refunds of this side: UserInfo::credit (the one credit rule).
    void credit(int64_t amount);
    // The balance and VIP level the service reported, taken as they stand.
    void setBalance(int32_t coins, int32_t vipLevel);
    // The caller changed an account field of UserInfo that the header draws.
    void accountChanged();

    int mailUnread() const { return mailUnread_; }
    // The count the service sent.
    void setMailUnread(int count);
    // A negative amount is allowed (an unread mail opened and marked read).
    void addMailUnread(int amount);

    int rewards() const { return rewards_; }
    // The count the service sent.
    void setRewards(int count);

    // Both counters back to 0, telling nobody: a new session or a new bar starts from there.
    void clearCounters();

private:
    struct Entry {
        engine::WeakRef<engine::Ref> owner;
        Observer observer;
    };
    void changed(Figure figure);

    UserInfo& user_;
    int mailUnread_ = 0;
    int rewards_ = 0;
    std::vector<Entry> observers_;
};
