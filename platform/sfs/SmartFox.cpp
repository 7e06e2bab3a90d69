/*
 * Runs the client's event pump and guards it against what listeners do while it runs. Connect
 * creates a transport and an inbox; ProcessEvents polls the one, empties the other, and passes
 * each message through HandleMessage, which updates the connection state or the model before
 * Dispatch calls the listeners. A generation counter, raised by Connect and Disconnect, tells a
 * running dispatch that its connection is no longer current. Log lines take a separate path: Log
 * queues them under a mutex and DeliverLogs hands them out during a pump.
 */
#include "sfs/SmartFox.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <chrono>
#include <exception>

#include "sfs/TransportChoice.h"
#include "sfs/SFSEvent.h"

namespace sfs {

namespace {

// A client that is never pumped must not grow without bound.
constexpr std::size_t kMaxPendingLogs = 1000;

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A scratch list borrowed from its keeper for one use and handed back empty, its room
// kept, however the use ends.
template <class T>
class Borrowed {
public:
    // The keeper stays empty while its list is on loan, so a nested loan from the same keeper
    // would start without the kept room. The dispatching_ flag rules out nested pumps.
    explicit Borrowed(std::vector<T>& keeper) : keeper_(keeper) { items.swap(keeper_); }
    ~Borrowed() {
        items.clear();
        keeper_.swap(items);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    std::vector<T> items;

private:
    std::vector<T>& keeper_;
};

}  // namespace

SmartFox::SmartFox(bool debug) : debug_(debug), clock_(&SteadyMilliseconds) {}

SmartFox::~SmartFox() {
    if (transport_) EndConnection();
}

void SmartFox::ThreadSafeMode(bool enabled) {
    if (!enabled) Log(LogLevel::WARN, "Events are always delivered by ProcessEvents");
}

void SmartFox::Connect(const std::string& host, int port) {
    if (transport_) {
        Log(LogLevel::WARN, "Connect ignored: a connection already exists");
        return;
    }
    // Disconnect followed by Connect inside one listener raises the counter twice, say from 1 to
    // 3. The running guard still holds 1, so the rest of the old batch cannot reach the new
    // connection's model.
    ++generation_;
    model_.Reset();
    connected_ = false;
    // Each connection gets its own inbox, so a late message from an earlier one cannot mix with
    // this one's. It must exist before the transport connects, because the outcome may arrive
    // before that call returns.
    inbox_ = boost::make_shared<ClientInbox>();
    transport_ = TransportChoice::For(host, port);
    Log(LogLevel::DEBUG, "Connecting to " + host + ":" + std::to_string(port));
    transport_->Connect(host, port, inbox_);
}

void SmartFox::Disconnect() {
    if (!transport_) return;
    ++generation_;
    EndConnection();
    Log(LogLevel::DEBUG, "Disconnected");
}

// Requires a live transport and inbox. It leaves generation_ alone: Disconnect raises it to
// silence a running dispatch, while a refusal or loss must still get its own event past the guard.
void SmartFox::EndConnection() {
    inbox_->Close();
    transport_->Disconnect();
    transport_.reset();
    inbox_.reset();
    connected_ = false;
    model_.Reset();
    lagMonitor_.Reset();
}

void SmartFox::ProcessEvents() {
    // The scratch lists and the guard belong to one pump at a time, so a call from inside a
    // listener returns here.
    if (dispatching_) return;
    // Declared first, destroyed last: a listener may have dropped every other reference.
    const DispatchGuard guard{generation_, weak_from_this().lock()};
    // Clears the flag on every way out, exceptions included. Being declared after the guard, it is
    // destroyed first, while the client is still alive to be written to.
    struct Reentry {
        bool& flag;
        ~Reentry() { flag = false; }
    } reentry{dispatching_};
    dispatching_ = true;
    // Delivers lines logged since the last pump; the call at the end delivers those written during
    // this one. Log listeners may disconnect, so the transport and inbox are tested afterwards.
    DeliverLogs();
    if (transport_) transport_->Poll();
    if (inbox_) {
        // The batch's room goes back to the inbox next time, so a steady stream of
        // messages allocates no queue.
        Borrowed<ServerMessage> batch(batch_);
        inbox_->TakeAll(batch.items);
        for (const auto& message : batch.items) {
            if (!StillDelivering(guard) || !HandleMessage(message, guard)) break;
        }
    }
    if (StillDelivering(guard)) PumpLagMonitor();
    DeliverLogs();
}

// While a pump runs, the guard's own reference counts too: a client held by one outside pointer
// has a count of 2, and 1 once a listener drops it. A client not owned by a shared_ptr has a null
// keepAlive, and then only the generation is compared.
bool SmartFox::StillDelivering(const DispatchGuard& guard) const {
    bool dropped = guard.keepAlive && guard.keepAlive.use_count() == 1;
    return guard.generation == generation_ && !dropped;
}

bool SmartFox::HandleMessage(const ServerMessage& message, const DispatchGuard& guard) {
    using Kind = ServerMessage::Kind;
    // Debug lines are built only when they are kept: every message passes here.
    if (debug_)
        Log(LogLevel::DEBUG, std::string("Received ") + ServerMessage::KindName(message.kind));
    switch (message.kind) {
        case Kind::CONNECTION_ACCEPTED: {
            // Set before the event goes out, so a listener may call Send straight away.
            connected_ = true;
            auto event = ClientModel::Event::Of(SFSEvent::CONNECTION);
            event.params->SetValue("success", true);
            Dispatch(event, guard);
            return true;
        }
        case Kind::CONNECTION_REFUSED: {
            // The connection ends before the listeners run, so one of them can call Connect at
            // once; with the transport still set, that call would be ignored. The message stays
            // readable because it lives in the pump's batch, not in the inbox.
            EndConnection();
            Log(LogLevel::INFO, "Connection refused: " + message.text);
            auto event = ClientModel::Event::Of(SFSEvent::CONNECTION);
            event.params->SetValue("success", false);
            event.params->SetValue<std::string>("error", message.text);
            Dispatch(event, guard);
            return false;
        }
        case Kind::CONNECTION_LOST: {
            EndConnection();
            Log(LogLevel::INFO, "Connection lost: " + message.text);
            auto event = ClientModel::Event::Of(SFSEvent::CONNECTION_LOST);
            event.params->SetValue<std::string>("reason", message.text);
            Dispatch(event, guard);
            return false;
        }
        case Kind::PONG: {
            // A pong that yields no lag value raises no event.
            if (auto lag = lagMonitor_.OnPong(message.sequence, clock_())) {
                auto event = ClientModel::Event::Of(SFSEvent::PING_PONG);
                event.params->SetValue<std::int32_t>("lagValue", *lag);
                Dispatch(event, guard);
            }
            return true;
        }
        default: {
            Borrowed<ClientModel::Event> events(events_);
            // The model takes in the whole message before the first of its events is dispatched.
            // If a listener then disconnects, the remaining events are dropped and false ends the
            // batch too.
            model_.Apply(message, events.items);
            for (const auto& event : events.items) {
                if (!StillDelivering(guard)) return false;
                Dispatch(event, guard);
            }
            return true;
        }
    }
}

void SmartFox::Dispatch(const ClientModel::Event& event, const DispatchGuard& guard) {
    // The event holds only a weak reference to the client; a strong one would raise the count that
    // StillDelivering compares with 1.
    auto delivered = boost::make_shared<BaseEvent>(event.type, event.params, weak_from_this());
    // Listeners added by a listener hear the next event, not this one.
    Borrowed<boost::shared_ptr<Listener>> targets(dispatchTargets_);
    for (const auto& listener : listeners_) {
        if (listener->type == *event.type) targets.items.push_back(listener);
    }
    for (const auto& listener : targets.items) {
        if (!StillDelivering(guard)) return;
        // The entry is still in this call's list after a removal, so the flag is what silences it.
        if (listener->removed) continue;
        try {
            // An exception is logged and the loop goes on, so one failing listener does not keep
            // the event from the others.
            listener->delegate->Invoke(delivered);
        } catch (const std::exception& e) {
            Log(LogLevel::ERROR, "A listener of " + *event.type + " failed: " + e.what());
        } catch (...) {
            Log(LogLevel::ERROR, "A listener of " + *event.type + " failed");
        }
    }
}

void SmartFox::PumpLagMonitor() {
    // The clock is read only when a ping could be due: this runs on every pump.
    if (!lagMonitor_.Enabled() || !connected_ || !transport_ || !model_.MySelf()) return;
    if (auto sequence = lagMonitor_.PingDue(clock_())) {
        ClientMessage ping;
        ping.kind = ClientMessage::Kind::PING;
        // Sent along so that the answering pong can be matched to this ping in OnPong.
        ping.sequence = *sequence;
        ping.params = SFSObject::NewInstance();
        transport_->Send(ping);
    }
}

void SmartFox::AddEventListener(boost::shared_ptr<std::string> eventType,
                                boost::shared_ptr<EventListenerDelegate> listener) {
    if (!eventType || !listener) {
        Log(LogLevel::WARN, "AddEventListener ignored: no event type or no listener");
        return;
    }
    auto entry = boost::make_shared<Listener>();
    entry->type = *eventType;
    entry->delegate = std::move(listener);
    // Duplicates are not filtered: a delegate added twice for one type is called twice per event,
    // and a single RemoveEventListener takes out both entries.
    listeners_.push_back(entry);
}

void SmartFox::RemoveEventListener(boost::shared_ptr<std::string> eventType,
                                   boost::shared_ptr<EventListenerDelegate> listener) {
    if (!eventType || !listener) return;
    auto matches = [&](const boost::shared_ptr<Listener>& entry) {
        if (entry->type != *eventType || entry->delegate != listener) return false;
        // Erasing alone would not stop a Dispatch already under way, which holds its own
        // references to the entries.
        entry->removed = true;
        return true;
    };
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), matches),
                     listeners_.end());
}

void SmartFox::RemoveAllEventListeners() {
    for (const auto& listener : listeners_) listener->removed = true;
    listeners_.clear();
}

void SmartFox::AddLogListener(LogLevel level, boost::shared_ptr<EventListenerDelegate> listener) {
    if (listener) logListeners_.emplace_back(level, std::move(listener));
}

void SmartFox::Send(boost::shared_ptr<IRequest> request) {
    if (!request) {
        Log(LogLevel::WARN, "Send ignored: no request");
        return;
    }
    auto lastJoined = model_.LastJoinedRoom();
    // With no room joined the request is given -1, which the room check below recognises. The
    // message is built before the connection check so that the warning can describe what was
    // dropped.
    ClientMessage message = request->ToMessage(lastJoined ? lastJoined->Id() : -1);
    if (!connected_ || !transport_) {
        Log(LogLevel::WARN, "Not connected, dropped " + message.Describe());
        return;
    }
    bool needsRoom = message.kind == ClientMessage::Kind::LEAVE_ROOM ||
                     message.kind == ClientMessage::Kind::PUBLIC_MESSAGE;
    if (needsRoom && message.roomId < 0) {
        Log(LogLevel::WARN, "No room joined, dropped " + message.Describe());
        return;
    }
    if (debug_) Log(LogLevel::DEBUG, "Sending " + message.Describe());
    transport_->Send(message);
}

void SmartFox::EnableLagMonitor(bool enabled, int intervalSeconds, int queueSize) {
    lagMonitor_.Configure(enabled, intervalSeconds, queueSize);
}

void SmartFox::SetClock(std::function<std::int64_t()> nowMilliseconds) {
    // An empty function restores the steady clock, so clock_ can always be called.
    clock_ = nowMilliseconds ? std::move(nowMilliseconds) : &SteadyMilliseconds;
}

void SmartFox::Log(LogLevel level, const std::string& message) {
    if (level == LogLevel::DEBUG && !debug_) return;
    std::lock_guard<std::mutex> lock(logMutex_);
    // The oldest line makes way: with 1000 waiting, the next one pushes out the first.
    if (pendingLogs_.size() >= kMaxPendingLogs) pendingLogs_.erase(pendingLogs_.begin());
    pendingLogs_.emplace_back(level, message);
    logsPending_.store(true, std::memory_order_release);
}

void SmartFox::DeliverLogs() {
    if (!logsPending_.load(std::memory_order_acquire)) return;
    std::vector<std::pair<LogLevel, std::string>> batch;
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        // Swapping under the lock and invoking outside it lets a log listener cause further
        // logging without deadlock. Such lines wait for the next DeliverLogs. The flag is cleared
        // under the same lock, so it cannot hide a line added meanwhile.
        batch.swap(pendingLogs_);
        logsPending_.store(false, std::memory_order_relaxed);
    }
    if (batch.empty()) return;
    // Iterates over a copy, since a listener may call AddLogListener and reallocate the original.
    auto listeners = logListeners_;
    for (const auto& entry : batch) {
        auto params = boost::make_shared<EventParams>();
        params->SetValue<std::string>("message", entry.second);
        auto event =
            boost::make_shared<BaseEvent>(LogEventType(entry.first), params, weak_from_this());
        for (const auto& listener : listeners) {
            if (static_cast<int>(listener.first) > static_cast<int>(entry.first)) continue;
            try {
                listener.second->Invoke(event);
            } catch (...) {
                // A failing log listener must not take the event pump down with it.
            }
        }
    }
}

}  // namespace sfs
