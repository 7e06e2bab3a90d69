#pragma once

#include <atomic>
#include <boost/shared_ptr.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sfs/ClientMessage.h"
#include "sfs/RoomSnapshot.h"
#include "sfs/RoomVariable.h"
#include "sfs/SFSObject.h"
#include "sfs/ServerMessage.h"
#include "sfs/Session.h"
#include "sfs/UserSnapshot.h"
#include "sfs/UserVariable.h"
#include "sfs/server/RoomSettings.h"
#include "sfs/server/ZoneHandler.h"
#include "sfs/tcp/TcpLimits.h"

namespace sfs {

class TcpListener;

// A game server hosting one zone in this process: it accepts clients at a registered
// address, logs users in through its handler, keeps rooms by group with their
// variables and users, answers the standard requests (leave room, public message,
// user variables, logout, ping) and hands extension requests to the handler.
//
// Everything runs on the server's own thread, one task at a time: requests in the
// order they arrive, operations in the order they are called. Operations may be
// called from any thread (and from the handler); queries return snapshots and may
// be called from any thread but block until the server thread answers.
//
// Who hears what:
//   room added or removed, room variables, user counts   every logged-in user
//   join                                                  the user (ROOM_JOIN with the
//                                                         room's users), the room's
//                                                         others (USER_ENTER_ROOM)
//   leave                                                 everyone in the room, the
//                                                         leaver included
//   user variables                                        the user and those sharing
//                                                         a room with it
//   public and object messages                            everyone in the room
//
// A login under a user id or name already logged in logs the older session out
// (it receives LOGOUT), as the account has moved to a newer device.
class ZoneServer {
public:
    static constexpr std::int32_t kErrorUnknownZone = 2;
    static constexpr std::int32_t kErrorAlreadyLoggedIn = 6;
    static constexpr std::int32_t kErrorUnknownRoom = 19;
    static constexpr std::int32_t kErrorRoomFull = 20;
    static constexpr std::int32_t kErrorAlreadyInRoom = 21;

    ZoneServer(const std::string& zone, ZoneHandler& handler);
    // Closes the server.
    ~ZoneServer();
    ZoneServer(const ZoneServer&) = delete;
    ZoneServer& operator=(const ZoneServer&) = delete;

    const std::string& Zone() const { return zone_; }

    // Makes the server reachable at host:port. False when the address is taken or the
    // server is already listening or closed.
    bool Listen(const std::string& host, int port);
    // Makes the server reachable over TCP for clients of other processes, at host:port
    // (port 0: an ephemeral one). The bound port, or 0 with the reason in `error`.
    int ListenTcp(const std::string& host, int port, std::string& error,
                  TcpLimits limits = TcpLimits());
    // Stops accepting, tells every client CONNECTION_LOST "unknown", finishes the
    // queued work and stops the thread. Not from the server thread.
    void Close();

    // Operations. Unknown users or rooms make them do nothing.
    std::int32_t CreateRoom(const RoomSettings& settings);
    // Its users leave it first.
    void RemoveRoom(std::int32_t roomId);
    // A null variable deletes the one of its name.
    void SetRoomVariables(std::int32_t roomId,
                          std::vector<boost::shared_ptr<RoomVariable>> variables);
    void SetUserVariables(std::int32_t userId,
                          std::vector<boost::shared_ptr<UserVariable>> variables);
    // A full, unknown or already joined room answers ROOM_JOIN_ERROR.
    void JoinRoom(std::int32_t userId, std::int32_t roomId);
    void LeaveRoom(std::int32_t userId, std::int32_t roomId);
    // roomId -1: a zone-level reply.
    void SendExtensionResponse(std::int32_t userId, const std::string& command,
                               boost::shared_ptr<SFSObject> params, std::int32_t roomId = -1);
    // To everyone in the room, as a room-level reply.
    void SendExtensionResponseToRoom(std::int32_t roomId, const std::string& command,
                                     boost::shared_ptr<SFSObject> params);
    void SendPublicMessage(std::int32_t roomId, std::int32_t senderId, const std::string& text,
                           boost::shared_ptr<SFSObject> params = nullptr);
    void SendObjectMessage(std::int32_t roomId, std::int32_t senderId,
                           boost::shared_ptr<SFSObject> message);
    // Returns the invitation's id.
    std::int32_t SendInvitation(std::int32_t inviteeId, std::int32_t inviterId,
                                boost::shared_ptr<SFSObject> params);
    // The session stays connected but leaves the zone; the client gets LOGOUT.
    void LogoutUser(std::int32_t userId);
    // The client gets CONNECTION_LOST with the reason (a ClientDisconnectionReason).
    void DisconnectUser(std::int32_t userId, const std::string& reason);
    // Any other message (errors, invitation replies) for one user.
    void PushToUser(std::int32_t userId, ServerMessage message);

    // Queries.
    std::optional<UserSnapshot> GetUser(std::int32_t userId) const;
    std::optional<UserSnapshot> FindUser(const std::string& name) const;
    std::vector<UserSnapshot> Users() const;
    // With the room's users.
    std::optional<RoomSnapshot> GetRoom(std::int32_t roomId) const;
    std::vector<RoomSnapshot> Rooms() const;
    std::vector<std::int32_t> JoinedRoomIds(std::int32_t userId) const;

    // Blocks until every queued request and operation has run, so whatever they sent
    // waits in the clients' queues. False when `bound` passed first or when called on
    // the server thread.
    bool WaitIdle(std::chrono::milliseconds bound = std::chrono::seconds(10)) const;

private:
    class Gate;

    struct SessionEntry {
        boost::shared_ptr<Session> session;
        std::int32_t userId = -1;
    };
    struct UserEntry {
        std::int32_t id = -1;
        std::string name;
        std::int32_t sessionId = 0;
        std::vector<boost::shared_ptr<UserVariable>> variables;
        std::vector<std::int32_t> rooms;  // join order
    };
    struct RoomEntry {
        std::int32_t id = -1;
        RoomSettings settings;
        std::vector<std::int32_t> users;  // join order
    };

    bool OnServerThread() const { return std::this_thread::get_id() == workerId_; }
    // False once the server is stopping.
    bool Post(std::function<void()> task) const;
    // With the lock held: a server thread asleep on the sockets wakes.
    void WakeLocked() const;
    template <class R>
    R Ask(std::function<R()> query) const;
    // Runs a task, reporting what it throws.
    template <class Task>
    void RunTask(Task& task);
    // What RunNowIfIdle did: nothing, or ran the task and left the queue empty or not.
    enum class RunNow { Refused, RanAndIdle, RanAndQueued };
    // On the server thread: runs `task` at once when no task is queued or running, as if
    // it had been queued.
    template <class Task>
    RunNow RunNowIfIdle(Task&& task);
    // True while an extension handler runs with no task queued: its reply may be pushed
    // at once, as its task would run next.
    bool ReplyAtOnce() const;
    void Run();

    void HandleConnect(const boost::shared_ptr<Session>& session);
    // Takes the request over.
    void HandleMessage(const boost::shared_ptr<Session>& session, ClientMessage&& request);
    void HandleDisconnect(const boost::shared_ptr<Session>& session);
    void HandleLogin(SessionEntry& entry, const ClientMessage& message);
    // Spends the request's command and params.
    void HandleExtension(const UserEntry& user, ClientMessage& message);
    void HandlePublicMessage(const UserEntry& user, const ClientMessage& message);

    void DoJoin(std::int32_t userId, std::int32_t roomId);
    void DoLeave(std::int32_t userId, std::int32_t roomId, bool tellLeaver);
    void DoSetUserVariables(std::int32_t userId,
                            const std::vector<boost::shared_ptr<UserVariable>>& variables);
    // Takes the user out of every room and out of the zone; the session stays.
    void RemoveUser(std::int32_t userId);

    UserEntry* FindUserEntry(std::int32_t userId);
    RoomEntry* FindRoomEntry(std::int32_t roomId);
    void Push(std::int32_t userId, const ServerMessage& message);
    void PushToRoom(const RoomEntry& room, const ServerMessage& message);
    void PushToZone(const ServerMessage& message);
    UserSnapshot SnapshotOf(const UserEntry& user) const;
    RoomSnapshot SnapshotOf(const RoomEntry& room, bool withUsers) const;

    const std::string zone_;
    ZoneHandler& handler_;
    boost::shared_ptr<Gate> gate_;
    std::string host_;
    int port_ = 0;

    // The zone; touched only on the server thread.
    std::map<std::int32_t, SessionEntry> sessions_;
    std::map<std::int32_t, UserEntry> users_;
    std::map<std::int32_t, RoomEntry> rooms_;
    bool repliesAtOnce_ = false;  // inside OnExtensionRequest

    mutable std::mutex mutex_;  // guards everything below
    mutable std::condition_variable changed_;
    mutable std::deque<std::function<void()>> queue_;
    mutable std::atomic<std::size_t> posted_{0};  // tasks ever queued, read without the lock
    static constexpr std::chrono::microseconds kAwakeAfterWork{200};
    mutable bool busy_ = false;
    bool waitingOnTcp_ = false;  // the server thread waits in the listener's WaitOnce
    bool stopping_ = false;
    bool listening_ = false;
    std::int32_t nextRoomId_ = 1;
    std::int32_t nextInvitationId_ = 1;

    // Run on the server's thread; closed after the zone, so its last words go out.
    std::unique_ptr<TcpListener> tcp_;

    std::thread worker_;  // started by the constructor once everything above exists
    std::thread::id workerId_;
};

}  // namespace sfs
