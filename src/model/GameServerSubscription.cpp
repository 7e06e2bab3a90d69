/*
 * Routes client events to handlers through a shared map of numbers. add stores the handler under a
 * fresh number and registers deliver with it; deliver looks the number up and calls what it finds.
 * cancel removes the number, so a late event finds nothing. listen has to come before on, because
 * on copies the owner as it is at that moment.
 */
#include "model/GameServerSubscription.h"

#include <boost/make_shared.hpp>
#include <memory>
#include <unordered_map>
#include <utility>

#include "sfs/BaseEvent.h"
#include "sfs/SmartFox.h"

namespace {

// The handlers of the listeners that are registered now, by their numbers. Numbers are never
// given out twice.
struct Handlers {
    std::unordered_map<sfs::DelegateContext, std::shared_ptr<std::function<void(const sfs::BaseEvent&)>>>
        byNumber;
    sfs::DelegateContext lastNumber = 0;
};

Handlers& handlers() {
    static Handlers* all = new Handlers();  // kept for the whole run, past static destruction
    return *all;
}

}  // namespace

GameServerSubscription::~GameServerSubscription() {
    cancel();
}

void GameServerSubscription::listen(const boost::shared_ptr<sfs::SmartFox>& client,
                                    engine::Ref* owner) {
    // The old listeners must come off the old client before client_ points to another one.
    cancel();
    client_ = client;
    owner_ = engine::WeakRef<engine::Ref>(owner);
}

void GameServerSubscription::add(const boost::shared_ptr<std::string>& type, Handler handler) {
    boost::shared_ptr<sfs::SmartFox> client = client_.lock();
    if (!client || !type) return;
    Handlers& all = handlers();
    const sfs::DelegateContext number = ++all.lastNumber;
    // Stored before the listener is registered, so an event finds its handler from the start.
    all.byNumber[number] = std::make_shared<Handler>(std::move(handler));
    auto delegate = boost::make_shared<sfs::EventListenerDelegate>(&deliver, number);
    registrations_.push_back({type, delegate});
    client->AddEventListener(type, delegate);
}

void GameServerSubscription::cancel() {
    boost::shared_ptr<sfs::SmartFox> client = client_.lock();
    Handlers& all = handlers();
    for (const Registration& registration : registrations_) {
        // Erased even when the client is gone; the map lives for the whole run and would otherwise
        // keep the handler.
        all.byNumber.erase(registration.delegate->GetContext());
        if (client) client->RemoveEventListener(registration.type, registration.delegate);
    }
    registrations_.clear();
    client_.reset();
    owner_ = nullptr;
}

bool GameServerSubscription::listening() const {
    return !registrations_.empty() && !client_.expired();
}

void GameServerSubscription::deliver(sfs::DelegateContext context,
                                     boost::shared_ptr<sfs::BaseEvent> event) {
    if (!event) return;
    Handlers& all = handlers();
    auto found = all.byNumber.find(context);
    if (found == all.byNumber.end()) return;
    // Held for the call: the handler may cancel its own subscription.
    std::shared_ptr<Handler> handler = found->second;
    (*handler)(*event);
}
