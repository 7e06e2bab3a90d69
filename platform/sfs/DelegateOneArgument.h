#pragma once

#include <boost/shared_ptr.hpp>
#include <utility>

namespace sfs {

class BaseEvent;

// The 64-bit value a listener is registered with and called back with, chosen by the
// caller (the system passes a number that names the listener, never an address).
using DelegateContext = unsigned long long;

// A listener: a plain (static) function and the context value it is called with.
//
//     static void OnConnection(sfs::DelegateContext context,
//                              boost::shared_ptr<sfs::BaseEvent> event);
//     client->AddEventListener(sfs::SFSEvent::CONNECTION,
//         boost::make_shared<sfs::EventListenerDelegate>(&OnConnection, listenerNumber));
template <class T>
class DelegateOneArgument {
public:
    using Handler = void (*)(DelegateContext context, boost::shared_ptr<T> argument);

    DelegateOneArgument(Handler handler, DelegateContext context)
        : handler_(handler), context_(context) {}

    void Invoke(boost::shared_ptr<T> argument) const {
        if (handler_ != nullptr) handler_(context_, std::move(argument));
    }

    Handler GetHandler() const { return handler_; }
    DelegateContext GetContext() const { return context_; }

private:
    Handler handler_;
    DelegateContext context_;
};

using EventListenerDelegate = DelegateOneArgument<BaseEvent>;

}  // namespace sfs
