#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "sfs/DelegateOneArgument.h"

namespace sfs {
class BaseEvent;
class SmartFox;
}  // namespace sfs

// One owner's game-server listeners on one client. `listen` binds it to a client and an owner,
// `on` adds a listener there at once, and `cancel` (or the subscription's end, when its owner
// goes) takes exactly these listeners off that client again. A handler runs only while the owner
// lives: a listener that outlived its screen, or one of a screen closed and built again at the
// same address, calls nothing. The client and the owner are held weakly. Main thread only.
class GameServerSubscription {
public:
    GameServerSubscription() = default;
    ~GameServerSubscription();
    GameServerSubscription(const GameServerSubscription&) = delete;
    GameServerSubscription& operator=(const GameServerSubscription&) = delete;

    // Cancels what it had, then listens on `client` for `owner`. A null client registers nothing.
    void listen(const boost::shared_ptr<sfs::SmartFox>& client, engine::Ref* owner);

    // Registers `handler` for events of `type`; a null handler hears the events and does
    // nothing with them.
    template <class Owner>
    void on(const boost::shared_ptr<std::string>& type,
            void (Owner::*handler)(const sfs::BaseEvent&)) {
        add(type, [owner = owner_, handler](const sfs::BaseEvent& event) {
            auto* self = dynamic_cast<Owner*>(owner.get());
            if (self && handler) (self->*handler)(event);
        });
    }

    // Takes this subscription's listeners off its client; the others stay.
    void cancel();
    // It has listeners registered on a client that still exists.
    bool listening() const;

private:
    using Handler = std::function<void(const sfs::BaseEvent&)>;
    struct Registration {
        boost::shared_ptr<std::string> type;
        boost::shared_ptr<sfs::EventListenerDelegate> delegate;
    };

    void add(const boost::shared_ptr<std::string>& type, Handler handler);
    // What every listener is registered with: the context is the listener's own number, never
    // an address, and a number that is no longer registered calls nothing.
    static void deliver(sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent> event);

    boost::weak_ptr<sfs::SmartFox> client_;
    engine::WeakRef<engine::Ref> owner_;
    std::vector<Registration> registrations_;
};
