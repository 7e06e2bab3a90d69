#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications to observers, delivered synchronously on the main
// thread in the order the observers were added. An observer removed during a
// post is not called afterwards; one added during a post is first called by
// the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref*)>;

    static NotificationCenter* getInstance();

    // `target` names the observer (not retained). With a `sender`, the
    // observer only hears posts of that object, or posts without an object.
    // A second observer of the same target and name is ignored.
    void addObserver(Ref* target, Callback callback, const std::string& name,
                     Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);

    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);

    size_t getObserverCount() const { return observers_.size(); }
    // Drops every observer (test set-up).
    void reset();

private:
    struct Observer;

    NotificationCenter() = default;

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
