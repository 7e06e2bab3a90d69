/*
 * Keeps observers in one list and delivers a post by walking a copy of that list on the caller's
 * stack. Removal takes an observer out of the live list and also sets its removed flag, which is
 * how a post already under way learns to pass over it. Shared pointers let the live list and
 * several nested posts hold the same observer.
 */
#include "engine/input/NotificationCenter.h"

#include <algorithm>

namespace engine {

struct NotificationCenter::Observer {
    Ref* target = nullptr;
    Callback callback;
    std::string name;
    Ref* sender = nullptr;
    bool removed = false;
};

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* center = new NotificationCenter();  // never destroyed
    return center;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name,
                                     Ref* sender) {
    for (const auto& observer : observers_) {
        // The sender is not part of the identity: adding the same target and name with another
        // sender changes nothing, and the first callback stays.
        if (observer->target == target && observer->name == name) return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->callback = std::move(callback);
    observer->name = name;
    observer->sender = sender;
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const std::shared_ptr<Observer>& o) {
                                        if (o->target != target || o->name != name) return false;
                                        // Flagged as well as erased, because a running post may
                                        // still hold this observer in its snapshot.
                                        o->removed = true;
                                        return true;
                                    }),
                     observers_.end());
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int count = 0;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const std::shared_ptr<Observer>& o) {
                                        if (o->target != target) return false;
                                        o->removed = true;
                                        ++count;
                                        return true;
                                    }),
                     observers_.end());
    return count;
}

void NotificationCenter::postNotification(const std::string& name) {
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The snapshot keeps observers removed during the post alive until it ends.
    const std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    for (const auto& observer : snapshot) {
        if (observer->removed || observer->name != name) continue;
        // Filters only when both sides name an object: an observer of A skips a post of B but
        // hears a post of null.
        if (observer->sender && object && observer->sender != object) continue;
        if (observer->callback) observer->callback(object);
    }
}

void NotificationCenter::reset() {
    // Flagged before the list is emptied, so a post in progress stops calling them.
    for (const auto& observer : observers_) observer->removed = true;
    observers_.clear();
}

}  // namespace engine
