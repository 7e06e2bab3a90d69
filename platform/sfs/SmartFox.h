#pragma once

#include <atomic>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sfs/BaseEvent.h"
#include "sfs/ClientInbox.h"
#include "sfs/ClientModel.h"
#include "sfs/DelegateOneArgument.h"
#include "sfs/IRequest.h"
#include "sfs/LagMonitor.h"
#include "sfs/LogLevel.h"
#include "sfs/Room.h"
#include "sfs/Transport.h"
#include "sfs/User.h"

namespace sfs {

// The game-server client. Hold it in a boost::shared_ptr and call it on one thread
// (the engine's main thread).
//
// Whatever the server sends is queued by the connection's thread; listeners run only
// inside ProcessEvents, on the caller's thread, and the entities (MySelf, rooms,
// users) change only there, just before the event that announces the change.
// During a dispatch a listener may add listeners (they hear the following events),
// remove all listeners (none of them hears anything more, not even the rest of the
// current event's listeners), Disconnect (nothing more is delivered, the rest of the
// batch included), or drop the last reference to the client: the client then stays
// alive until ProcessEvents returns and delivers nothing more. The connection's thread
// only ever holds the client's queue, never the client, so a dropped client is freed
// on its own thread and nothing reaches into it afterwards.
class SmartFox : public boost::enable_shared_from_this<SmartFox> {
public:
    // `debug`: the client writes DEBUG messages to its log listeners.
    explicit SmartFox(bool debug);
    ~SmartFox();
    SmartFox(const SmartFox&) = delete;
    SmartFox& operator=(const SmartFox&) = delete;

    // Events always wait for ProcessEvents here; asking for unsafe delivery only
    // writes a warning.
    void ThreadSafeMode(bool enabled);
    // Kept for the caller: connections in this process never drop by themselves, so
    // a loss is final and arrives as CONNECTION_LOST.
    void SetReconnectionSeconds(int seconds) { reconnectionSeconds_ = seconds; }
    int GetReconnectionSeconds() const { return reconnectionSeconds_; }

    // Starts connecting; the outcome arrives as CONNECTION ("success"). An address
    // where no server is registered is refused. Ignored while a connection exists.
    void Connect(const std::string& host, int port);
    // Closes the connection and forgets the zone; nothing more is delivered, and no
    // event announces it.
    void Disconnect();
    bool IsConnected() const { return connected_; }

    // Delivers the queued events, in order, to their listeners. A call from inside a
    // listener does nothing.
    void ProcessEvents();

    void AddEventListener(boost::shared_ptr<std::string> eventType,
                          boost::shared_ptr<EventListenerDelegate> listener);
    // Removes that listener (the same delegate object) of that event type; during a
    // dispatch it hears nothing more, not even the rest of the current event.
    void RemoveEventListener(boost::shared_ptr<std::string> eventType,
                             boost::shared_ptr<EventListenerDelegate> listener);
    void RemoveAllEventListeners();
    // Log listeners stay when the event listeners are removed. Their events carry
    // "message" (std::string).
    void AddLogListener(LogLevel level, boost::shared_ptr<EventListenerDelegate> listener);

    // Dropped with a warning when not connected.
    void Send(boost::shared_ptr<IRequest> request);

    boost::shared_ptr<User> MySelf() const { return model_.MySelf(); }
    std::string CurrentZone() const { return model_.Zone(); }
    boost::shared_ptr<Room> LastJoinedRoom() const { return model_.LastJoinedRoom(); }
    // In join order.
    std::vector<boost::shared_ptr<Room>> JoinedRooms() const { return model_.JoinedRooms(); }
    // In the server's order.
    std::vector<boost::shared_ptr<Room>> RoomList() const { return model_.Rooms(); }
    std::vector<boost::shared_ptr<Room>> GetRoomListFromGroup(const std::string& groupId) const {
        return model_.RoomsInGroup(groupId);
    }
    boost::shared_ptr<Room> GetRoomById(std::int32_t id) const { return model_.RoomById(id); }
    boost::shared_ptr<Room> GetRoomByName(const std::string& name) const {
        return model_.RoomByName(name);
    }

    // Pings the server every `intervalSeconds` while logged in and reports the mean
    // round trip of the last `queueSize` pings as PING_PONG "lagValue".
    void EnableLagMonitor(bool enabled, int intervalSeconds = 4, int queueSize = 10);
    // The monotonic clock of the lag monitor, in milliseconds; tests pass a virtual one.
    void SetClock(std::function<std::int64_t()> nowMilliseconds);

private:
    struct Listener {
        std::string type;
        boost::shared_ptr<EventListenerDelegate> delegate;
        bool removed = false;
    };

    // What a dispatch checks before each listener: the connection it started with is
    // still the current one, and the client has not been dropped.
    struct DispatchGuard {
        std::uint64_t generation;
        boost::shared_ptr<SmartFox> keepAlive;
    };

    bool StillDelivering(const DispatchGuard& guard) const;
    // False when the rest of the batch must not be delivered.
    bool HandleMessage(const ServerMessage& message, const DispatchGuard& guard);
    void Dispatch(const ClientModel::Event& event, const DispatchGuard& guard);
    void EndConnection();
    void PumpLagMonitor();
    void Log(LogLevel level, const std::string& message);
    void DeliverLogs();

    const bool debug_;
    int reconnectionSeconds_ = 0;
    bool connected_ = false;
    bool dispatching_ = false;
    std::uint64_t generation_ = 0;
    std::unique_ptr<Transport> transport_;
    boost::shared_ptr<ClientInbox> inbox_;
    ClientModel model_;
    LagMonitor lagMonitor_;
    std::function<std::int64_t()> clock_;
    std::vector<boost::shared_ptr<Listener>> listeners_;
    // Scratch room of the event pump, empty between uses.
    std::vector<ServerMessage> batch_;
    std::vector<ClientModel::Event> events_;
    std::vector<boost::shared_ptr<Listener>> dispatchTargets_;
    std::vector<std::pair<LogLevel, boost::shared_ptr<EventListenerDelegate>>> logListeners_;
    std::mutex logMutex_;
    std::vector<std::pair<LogLevel, std::string>> pendingLogs_;
    // Set with the lock held when a line waits: a pump with none takes no lock.
    std::atomic<bool> logsPending_{false};
};

}  // namespace sfs
