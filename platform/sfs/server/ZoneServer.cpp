/*
 * Runs one zone on a single worker thread, which owns the sessions, users and rooms; other threads
 * reach them through tasks in a locked queue. Client traffic enters through Gate, which posts it
 * or, when the worker is idle, runs a message in place. The Handle methods check a request and
 * consult the handler, and the Do methods change the maps and push the news to those concerned.
 * Operations mostly copy their arguments and post, while queries wait for an answer computed on
 * the worker. Close detaches the gate, lets the queue run dry and then joins the thread.
 */
#include "sfs/server/ZoneServer.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cstdio>
#include <exception>
#include <future>
#include <set>

#include "sfs/ClientDisconnectionReason.h"
#include "sfs/Endpoint.h"
#include "sfs/EndpointRegistry.h"
#include "sfs/tcp/TcpListener.h"

namespace sfs {

namespace {

// On x86 the pause instruction tells the core that this is a spin loop, without entering the
// scheduler. Other processors fall back to a yield.
void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Erase(std::vector<std::int32_t>& ids, std::int32_t id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// A null variable deletes the one of its name; the others replace it or are appended.
template <class V>
void ApplyVariables(std::vector<boost::shared_ptr<V>>& target,
                    const std::vector<boost::shared_ptr<V>>& changes) {
    // Changes apply in order, so of two entries with one name the later wins. The pointers must
    // not be null, and they are stored as they are: the target then shares each variable with the
    // list of changes.
    for (const auto& change : changes) {
        auto same = [&](const boost::shared_ptr<V>& v) { return v->Name() == change->Name(); };
        auto it = std::find_if(target.begin(), target.end(), same);
        if (change->IsNull()) {
            if (it != target.end()) target.erase(it);
        } else if (it != target.end()) {
            *it = change;
        } else {
            target.push_back(change);
        }
    }
}

// Arguments are copied on the caller's thread, so the server never reads an object
// its caller may still change.
template <class V>
std::vector<boost::shared_ptr<V>> CloneAll(const std::vector<boost::shared_ptr<V>>& variables) {
    std::vector<boost::shared_ptr<V>> copies;
    for (const auto& v : variables) {
        // Drops null pointers, which ApplyVariables would dereference. A variable that is itself
        // null is kept, as it stands for a deletion.
        if (v) copies.push_back(v->Clone());
    }
    return copies;
}

// Gives the posted messages an object of their own, a new one when the caller passed none.
boost::shared_ptr<SFSObject> CloneOrEmpty(const boost::shared_ptr<SFSObject>& object) {
    return object ? object->Clone() : SFSObject::NewInstance();
}

}  // namespace

// The endpoint clients reach. It forwards to the server until the server closes, and
// may outlive it inside a transport.
class ZoneServer::Gate : public Endpoint {
public:
    explicit Gate(ZoneServer* server) : server_(server) {}

    // Taking the lock waits for a post in progress. Once this returns, connects, messages and
    // disconnects that arrive find a null server and post nothing.
    void Detach() {
        std::lock_guard<std::mutex> lock(mutex_);
        server_.store(nullptr, std::memory_order_release);
    }

    void OnConnect(boost::shared_ptr<Session> session) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ZoneServer* server = server_.load(std::memory_order_relaxed);
        // Post returns false once the server is stopping, so a detached gate and a stopping server
        // end in the same refusal.
        if (server == nullptr ||
            !server->Post([server, session] { server->HandleConnect(session); })) {
            session->Refuse("the server is closed");
        }
    }

    bool OnLoneMessage(const boost::shared_ptr<Session>& session,
                       ClientMessage&& message) override {
        // On the server's own thread with nothing queued before it, the message is handled
        // there and then: a task would only be queued to be taken straight back. The
        // server outlives its own thread, so no lock need hold it meanwhile.
        ZoneServer* server = Current();
        if (server != nullptr && server->OnServerThread()) {
            // The message is captured by reference and moved only when the task runs, so a refusal
            // leaves it whole for OnMessage below.
            const RunNow ran = server->RunNowIfIdle(
                [&] { server->HandleMessage(session, std::move(message)); });
            // True only when the message ran here and left the queue empty. If it caused tasks to
            // be queued, or took the ordinary path, the result is false.
            if (ran != RunNow::Refused) return ran == RunNow::RanAndIdle;
        }
        OnMessage(session, std::move(message));
        return false;
    }

    void OnMessage(boost::shared_ptr<Session> session, ClientMessage message) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ZoneServer* server = server_.load(std::memory_order_relaxed);
        if (server == nullptr) return;
        // Counted before the post, because the worker may finish the task and call RequestHandled
        // before Post has returned.
        session->RequestQueued();
        const bool queued =
            server->Post([server, session, message = std::move(message)]() mutable {
                // Counted as handled even when the handler throws.
                struct Handled {
                    Session& session;
                    ~Handled() { session.RequestHandled(); }
                } handled{*session};
                server->HandleMessage(session, std::move(message));
            });
        // A refused task never runs, so its Handled guard never counts it; the balance is restored
        // here.
        if (!queued) session->RequestHandled();
    }

    void OnDisconnect(boost::shared_ptr<Session> session) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ZoneServer* server = server_.load(std::memory_order_relaxed);
        if (server != nullptr)
            server->Post([server, session] { server->HandleDisconnect(session); });
    }

private:
    // Without the lock: the lone path only runs on the server's own thread, and a post
    // made after Detach is refused by the server itself.
    ZoneServer* Current() const { return server_.load(std::memory_order_acquire); }

    std::mutex mutex_;  // held while a post is made, so Detach waits for it
    // Atomic because Current reads it without the mutex. It goes from the server to null once and
    // is not set again.
    std::atomic<ZoneServer*> server_;
};

ZoneServer::ZoneServer(const std::string& zone, ZoneHandler& handler)
    : zone_(zone), handler_(handler), gate_(boost::make_shared<Gate>(this)) {
    // Started in the body, when the members have been initialised, because Run uses the mutex and
    // the queue at once.
    worker_ = std::thread([this] { Run(); });
    workerId_ = worker_.get_id();
}

ZoneServer::~ZoneServer() {
    Close();
}

bool ZoneServer::Listen(const std::string& host, int port) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (listening_ || stopping_) return false;
    }
    // listening_ is set only after the registration succeeded, so a failed one leaves the server
    // free to try another address and gives Close nothing to unregister.
    if (!EndpointRegistry::Instance().Register(host, port, gate_)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    listening_ = true;
    host_ = host;
    port_ = port;
    return true;
}

int ZoneServer::ListenTcp(const std::string& host, int port, std::string& error,
                          TcpLimits limits) {
    // Held through the bind, so two callers cannot both install a listener and the worker sees
    // tcp_ only once it is bound. The result is the bound port, or 0 on failure.
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ || tcp_) {
        error = stopping_ ? "the server is closed" : "the server already listens over TCP";
        return 0;
    }
    auto listener = std::make_unique<TcpListener>(gate_, limits);
    const int bound = listener->Listen(host, port, error);
    if (bound == 0) return 0;
    tcp_ = std::move(listener);
    // The server's thread, waiting for a task, now waits on the sockets too.
    changed_.notify_all();
    return bound;
}

void ZoneServer::Close() {
    // The worker cannot join itself, so a Close called from a handler does nothing.
    if (OnServerThread()) return;
    std::string host;
    int port = 0;
    bool listening = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        listening = listening_;
        host = host_;
        port = port_;
    }
    // The gate goes first, so that no client traffic can be queued behind the final task below.
    gate_->Detach();
    if (listening) EndpointRegistry::Instance().Unregister(host, port, gate_.get());
    // Posted while stopping_ is still false, since Post would refuse it afterwards. It runs behind
    // everything queued earlier, so pending replies are pushed before the sessions close.
    Post([this] {
        for (auto& entry : sessions_)
            entry.second.session->Close(ClientDisconnectionReason::UNKNOWN);
        sessions_.clear();
        users_.clear();
    });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // From here Post refuses new work, while Run carries on until the queue is empty.
        stopping_ = true;
        WakeLocked();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    // The listener is taken out only after the join, when the worker can no longer be waiting on
    // it, and is closed outside the lock.
    std::unique_ptr<TcpListener> tcp;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tcp = std::move(tcp_);
    }
    if (tcp) tcp->Close();
}

// Queues a task for the worker from any thread, and returns false once the server is stopping; the
// task is then dropped without running.
bool ZoneServer::Post(std::function<void()> task) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;
        queue_.push_back(std::move(task));
        // Ends the worker's short awake wait, which watches this count without the lock.
        // WakeLocked reaches a worker asleep on the sockets, and changed_ one asleep without TCP.
        posted_.fetch_add(1, std::memory_order_release);
        WakeLocked();
    }
    changed_.notify_all();
    return true;
}

void ZoneServer::WakeLocked() const {
    // Under the lock: the listener is let go only under it, after the thread has stopped.
    if (waitingOnTcp_) tcp_->Wake();
}

// Computes a query on the worker and blocks the caller until the answer is there. On the worker
// itself the query runs directly, because waiting for its own queue would never end.
template <class R>
R ZoneServer::Ask(std::function<R()> query) const {
    if (OnServerThread()) return query();
    // Shared because std::function needs a copyable callable and a promise cannot be copied.
    auto answer = std::make_shared<std::promise<R>>();
    auto future = answer->get_future();
    // After the stop the answer is a default R: an empty optional or an empty vector.
    if (!Post([answer, query] { answer->set_value(query()); })) return R{};
    return future.get();
}

// The worker's loop: wait, take one task, run it. The lock is held whenever the queue or the flags
// are read, and let go for spinning, for sleeping and for the task itself, so other threads can
// post meanwhile.
void ZoneServer::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Set only under the lock, and let go only after this thread has stopped.
        TcpListener* const tcp = tcp_.get();
        // Over TCP the thread waits on the sockets themselves: a frame wakes it as it would
        // have woken a thread of the listener's.
        if (tcp == nullptr && queue_.empty() && !stopping_) {
            // A request usually follows its reply closely: waiting a moment awake costs
            // less than the wake-up of a thread that went to sleep.
            const std::size_t seen = posted_.load(std::memory_order_acquire);
            // The count was read before the lock is let go, so a post that slips in from here on
            // changes it and ends the spin.
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + kAwakeAfterWork;
            while (posted_.load(std::memory_order_acquire) == seen &&
                   std::chrono::steady_clock::now() < until) {
                // Keeps the core rather than yielding it: a thread that yields on a busy
                // machine may wait a whole time slice to run again.
                CpuRelax();
            }
            lock.lock();
        }
        while (queue_.empty() && !stopping_) {
            if (tcp_ == nullptr) {
                // Finished tasks and ListenTcp notify changed_ too, so every wake-up goes back to
                // check the queue, stopping_ and tcp_ again. A listener installed during the sleep
                // is then waited on instead.
                changed_.wait(lock);
                continue;
            }
            // Asleep on the sockets, woken by a frame or by a task posted (WakeLocked).
            waitingOnTcp_ = true;
            TcpListener* const listener = tcp_.get();
            // waitingOnTcp_ is already set when the lock is let go, so every Post from this point
            // calls Wake.
            lock.unlock();
            // The lock is free and busy_ is false during this call, which is what lets
            // RunNowIfIdle accept a message delivered from within it.
            listener->WaitOnce();
            lock.lock();
            waitingOnTcp_ = false;
        }
        if (queue_.empty()) return;  // stopping, and everything asked for has run
        auto task = std::move(queue_.front());
        queue_.pop_front();
        // Set in the same locked step that takes the task off the queue. Otherwise WaitIdle could
        // see an empty queue while the task had yet to run.
        busy_ = true;
        const bool more = !queue_.empty();
        lock.unlock();
        RunTask(task);
        // Between the tasks of a long queue too, so that the sockets are read in turn.
        if (more && tcp != nullptr) tcp->Poll();
        lock.lock();
        // Cleared only after the poll above, so a message read there joins the end of the queue
        // instead of overtaking the tasks already waiting.
        busy_ = false;
        changed_.notify_all();
    }
}

// An exception ends only its own task. Escaping from the thread it would terminate the process, so
// it is logged and the worker goes on; whatever the task changed before throwing stays changed.
template <class Task>
void ZoneServer::RunTask(Task& task) {
    try {
        task();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfs::ZoneServer %s: a task failed: %s\n", zone_.c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "sfs::ZoneServer %s: a task failed\n", zone_.c_str());
    }
}

// Runs a task in place as if it had been posted and taken at once. It refuses while another task
// runs, so tasks never nest, and while others are queued, so the order of arrival holds.
template <class Task>
ZoneServer::RunNow ZoneServer::RunNowIfIdle(Task&& task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || busy_ || !queue_.empty()) return RunNow::Refused;
        // Makes WaitIdle wait for this task, and sends a message that arrives during it to the
        // queue.
        busy_ = true;
    }
    RunTask(task);
    bool idle = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        busy_ = false;
        // Read in the same locked step that clears busy_, so the result tells whether the task, or
        // another thread meanwhile, has queued more work.
        idle = queue_.empty();
    }
    changed_.notify_all();
    return idle ? RunNow::RanAndIdle : RunNow::RanAndQueued;
}

bool ZoneServer::WaitIdle(std::chrono::milliseconds bound) const {
    // A task that waits here keeps busy_ set itself, so the wait could never succeed. False is
    // also the answer when the bound passes first.
    if (OnServerThread()) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, bound, [this] { return queue_.empty() && !busy_; });
}

// --- requests ---

void ZoneServer::HandleConnect(const boost::shared_ptr<Session>& session) {
    if (!handler_.AcceptConnection(session->Id())) {
        session->Refuse("the server refused the connection");
        return;
    }
    // The -1 marks a session without a user until HandleLogin sets an id. A refused session gets
    // no entry, so HandleMessage ignores what it sends later.
    sessions_[session->Id()] = SessionEntry{session, -1};
    session->Push(ServerMessage::ConnectionAccepted());
}

void ZoneServer::HandleDisconnect(const boost::shared_ptr<Session>& session) {
    auto it = sessions_.find(session->Id());
    if (it == sessions_.end()) return;
    // For a session that is not logged in the id is -1, which no user has, so this does nothing
    // and only the session entry goes.
    RemoveUser(it->second.userId);
    sessions_.erase(session->Id());
}

// Passes every request of a known session to OnRequest, answers LOGIN and PING with or without a
// user, and drops the rest unless the session is logged in.
void ZoneServer::HandleMessage(const boost::shared_ptr<Session>& session,
                               ClientMessage&& request) {
    auto it = sessions_.find(session->Id());
    if (it == sessions_.end()) return;  // refused, closed, or gone
    SessionEntry& entry = it->second;
    // This pointer and `entry` point into the maps. They survive the OnRequest call because a
    // handler's operations are queued, not run inside it.
    UserEntry* user = FindUserEntry(entry.userId);
    // The request moves into its record rather than being copied; it is handled from there.
    RequestRecord record{session->Id(), entry.userId, user ? user->name : std::string(),
                         std::move(request)};
    handler_.OnRequest(record);
    ClientMessage& message = record.message;

    using Kind = ClientMessage::Kind;
    if (message.kind == Kind::LOGIN) {
        HandleLogin(entry, message);
        return;
    }
    if (message.kind == Kind::PING) {
        session->Push(ServerMessage::Pong(message.sequence));
        return;
    }
    if (user == nullptr) return;  // everything else needs a login
    switch (message.kind) {
        case Kind::LOGOUT:
            RemoveUser(user->id);
            // Pushed straight to the session, as the user entry that Push would look up is gone by
            // now.
            session->Push(ServerMessage::Logout());
            break;
        case Kind::EXTENSION:
            HandleExtension(*user, message);
            break;
        case Kind::LEAVE_ROOM:
            DoLeave(user->id, message.roomId, true);
            break;
        case Kind::PUBLIC_MESSAGE:
            HandlePublicMessage(*user, message);
            break;
        case Kind::SET_USER_VARIABLES: {
            // A copy for the handler to edit. If it removes every entry, DoSetUserVariables does
            // nothing and nobody is told.
            std::vector<boost::shared_ptr<UserVariable>> variables = message.variables;
            handler_.OnSetUserVariables(SnapshotOf(*user), variables);
            DoSetUserVariables(user->id, variables);
            break;
        }
        case Kind::LOGIN:
        case Kind::PING:
            break;
    }
}

void ZoneServer::HandleLogin(SessionEntry& entry, const ClientMessage& message) {
    const boost::shared_ptr<Session> session = entry.session;
    // This check and the zone check come before the handler, so OnLogin sees only attempts from a
    // session without a user and for this zone.
    if (entry.userId >= 0) {
        session->Push(ServerMessage::LoginError(kErrorAlreadyLoggedIn, "Already logged in"));
        return;
    }
    if (message.zone != zone_) {
        session->Push(ServerMessage::LoginError(kErrorUnknownZone,
                                                "The zone '" + message.zone + "' does not exist"));
        return;
    }
    LoginAttempt attempt{session->Id(), message.userName, message.password, message.zone,
                         message.params ? message.params : SFSObject::NewInstance()};
    LoginResult result = handler_.OnLogin(attempt);
    // A negative id counts as a refusal even with success set, because -1 stands for no user in
    // the session entries.
    if (!result.success || result.userId < 0) {
        session->Push(ServerMessage::LoginError(result.errorCode, result.errorMessage));
        return;
    }
    // The same account logged in elsewhere: the older session is logged out.
    std::vector<std::int32_t> older;
    // Collected first, since RemoveUser erases from users_ and would break this loop. Both id and
    // name must stay unique: a login as user 7 named "guest" removes a user 7 of another name as
    // well as a user 9 named "guest".
    for (const auto& other : users_) {
        if (other.second.id == result.userId || other.second.name == result.userName) {
            older.push_back(other.first);
        }
    }
    for (std::int32_t id : older) {
        // Read before RemoveUser erases the entry.
        std::int32_t olderSession = users_[id].sessionId;
        RemoveUser(id);
        auto it = sessions_.find(olderSession);
        // The older session stays in sessions_ with its user id back at -1, so its client is still
        // connected and may log in again.
        if (it != sessions_.end()) it->second.session->Push(ServerMessage::Logout());
    }

    UserEntry user;
    user.id = result.userId;
    user.name = result.userName;
    user.sessionId = session->Id();
    user.variables = CloneAll(result.variables);
    users_[user.id] = user;
    // `entry` is still valid: RemoveUser resets the user id of a session but erases no session.
    // From here on the session's requests count as this user's.
    entry.userId = user.id;

    std::vector<RoomSnapshot> rooms;
    // Without the user lists, only their counts; a client receives a room's users with RoomJoin
    // when it enters.
    for (const auto& room : rooms_) rooms.push_back(SnapshotOf(room.second, false));
    session->Push(
        ServerMessage::Login(SnapshotOf(users_[user.id]), zone_, rooms, CloneOrEmpty(result.data)));
}

void ZoneServer::HandleExtension(const UserEntry& user, ClientMessage& message) {
    // The user's own few rooms rather than the room's many users: the two lists change
    // together, and a room that is gone has no users left.
    if (message.roomId >= 0 && !Contains(user.rooms, message.roomId)) return;
    // The request is spent here: its command and params become the call's.
    ExtensionCall call{user.id, user.name, std::move(message.command),
                       message.params ? std::move(message.params) : SFSObject::NewInstance(),
                       message.roomId};
    // Open only while the extension handler runs, so replies asked for in any other callback are
    // queued.
    repliesAtOnce_ = true;
    struct CloseAfter {
        bool& open;
        ~CloseAfter() { open = false; }  // a throwing handler included
    } closeAfter{repliesAtOnce_};
    handler_.OnExtensionRequest(*this, call);
}

bool ZoneServer::ReplyAtOnce() const {
    // The thread is checked first because repliesAtOnce_ is a plain flag that the worker sets
    // without the lock; other threads must not read it.
    if (!OnServerThread() || !repliesAtOnce_) return false;
    // Nothing queued (by the handler or by anyone), so a task for the reply would be the
    // next to run, with the zone as it is now.
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty();
}

void ZoneServer::HandlePublicMessage(const UserEntry& user, const ClientMessage& message) {
    RoomEntry* room = FindRoomEntry(message.roomId);
    // The sender must be in the room. Otherwise the message is dropped without an error and the
    // handler is not asked.
    if (room == nullptr || !Contains(room->users, user.id)) return;
    if (!handler_.OnPublicMessage(SnapshotOf(user), room->id, message.text)) return;
    // The sender is one of the room's users, so it receives its own message too.
    PushToRoom(*room, ServerMessage::PublicMessage(room->id, SnapshotOf(user), message.text,
                                                   message.params));
}

// --- zone changes, on the server thread ---

void ZoneServer::DoJoin(std::int32_t userId, std::int32_t roomId) {
    UserEntry* user = FindUserEntry(userId);
    if (user == nullptr) return;
    RoomEntry* room = FindRoomEntry(roomId);
    if (room == nullptr) {
        Push(userId, ServerMessage::RoomJoinError(kErrorUnknownRoom, "The room does not exist"));
        return;
    }
    if (Contains(room->users, userId)) {
        Push(userId, ServerMessage::RoomJoinError(kErrorAlreadyInRoom, "Already in the room"));
        return;
    }
    // Zero and negative limits both mean no limit. With a limit of 4 and 4 users inside, 4 >= 4
    // turns the fifth away.
    auto maxUsers = static_cast<std::size_t>(std::max(0, room->settings.maxUsers));
    if (maxUsers > 0 && room->users.size() >= maxUsers) {
        Push(userId, ServerMessage::RoomJoinError(kErrorRoomFull, "The room is full"));
        return;
    }
    // Pushed before the user is added, so only those already inside hear of the newcomer. The
    // RoomJoin below is built afterwards and lists the newcomer among the users.
    PushToRoom(*room, ServerMessage::UserEnterRoom(roomId, SnapshotOf(*user)));
    room->users.push_back(userId);
    // The room's users and the user's rooms record the same membership and must change together:
    // HandleExtension reads one list, pushes to a room the other.
    user->rooms.push_back(roomId);
    Push(userId, ServerMessage::RoomJoin(SnapshotOf(*room, true)));
    // Goes to every logged-in user, in the room or not.
    PushToZone(
        ServerMessage::UserCountChange(roomId, static_cast<std::int32_t>(room->users.size())));
}

// Takes a user out of a room on request, on removal of the room or on leaving the zone. If the
// user is not inside, nothing happens and nobody is told.
void ZoneServer::DoLeave(std::int32_t userId, std::int32_t roomId, bool tellLeaver) {
    UserEntry* user = FindUserEntry(userId);
    RoomEntry* room = FindRoomEntry(roomId);
    if (user == nullptr || room == nullptr || !Contains(room->users, userId)) return;
    UserSnapshot leaver = SnapshotOf(*user);
    ServerMessage exit = ServerMessage::UserExitRoom(roomId, leaver);
    // Runs before the user is erased from the list, so the leaver can be told as well when
    // tellLeaver is set.
    for (std::int32_t id : room->users) {
        if (id != userId || tellLeaver) Push(id, exit);
    }
    Erase(room->users, userId);
    Erase(user->rooms, roomId);
    PushToZone(
        ServerMessage::UserCountChange(roomId, static_cast<std::int32_t>(room->users.size())));
    // Comes last, when both lists have dropped the membership, so a handler that queries the
    // server sees the user already outside.
    handler_.OnUserExitRoom(*this, leaver, roomId);
}

void ZoneServer::DoSetUserVariables(std::int32_t userId,
                                    const std::vector<boost::shared_ptr<UserVariable>>& variables) {
    UserEntry* user = FindUserEntry(userId);
    if (user == nullptr || variables.empty()) return;
    ApplyVariables(user->variables, variables);
    // A set, so somebody who shares two rooms with the user is told once. The user itself is
    // included even when it is in no room.
    std::set<std::int32_t> audience{userId};
    for (std::int32_t roomId : user->rooms) {
        if (RoomEntry* room = FindRoomEntry(roomId))
            audience.insert(room->users.begin(), room->users.end());
    }
    // Carries the changes rather than the full list, null variables included, which is how clients
    // learn of a deletion.
    ServerMessage update = ServerMessage::UserVariablesUpdate(userId, user->name, variables);
    for (std::int32_t id : audience) Push(id, update);
}

// Takes a user out of the zone: it is parted from its session, leaves its rooms one by one and is
// then erased. The session entry stays, and an unknown id does nothing.
void ZoneServer::RemoveUser(std::int32_t userId) {
    UserEntry* user = FindUserEntry(userId);
    if (user == nullptr) return;
    auto session = sessions_.find(user->sessionId);
    if (session != sessions_.end()) session->second.userId = -1;
    user->sessionId = 0;  // the leaving user hears nothing of its own departure
    // A copy, because DoLeave erases from the user's own list while the loop runs.
    const std::vector<std::int32_t> rooms = user->rooms;
    for (std::int32_t roomId : rooms) DoLeave(userId, roomId, false);
    // Taken before the erase, which leaves `user` dangling; the handler then gets this snapshot of
    // somebody the queries no longer find.
    UserSnapshot gone = SnapshotOf(*user);
    users_.erase(userId);
    handler_.OnUserRemoved(*this, gone);
}

// --- operations ---

std::int32_t ZoneServer::CreateRoom(const RoomSettings& settings) {
    std::int32_t id;
    {
        // The id is drawn on the caller's thread, so it can be returned before the room exists. An
        // operation the caller posts next with this id finds the room, because tasks run in order.
        std::lock_guard<std::mutex> lock(mutex_);
        id = nextRoomId_++;
    }
    RoomSettings own = settings;
    // The settings hold pointers, so copying the struct alone would still share the variables with
    // the caller.
    own.variables = CloneAll(settings.variables);
    Post([this, id, own] {
        RoomEntry& room = rooms_[id];
        room.id = id;
        room.settings = own;
        PushToZone(ServerMessage::RoomAdd(SnapshotOf(room, false)));
    });
    return id;
}

void ZoneServer::RemoveRoom(std::int32_t roomId) {
    Post([this, roomId] {
        RoomEntry* room = FindRoomEntry(roomId);
        if (room == nullptr) return;
        // A copy, because DoLeave shrinks the room's list during the loop.
        const std::vector<std::int32_t> users = room->users;
        for (std::int32_t userId : users) DoLeave(userId, roomId, true);
        // Erased only when everybody has left, so no user's room list keeps the id of a room that
        // is gone.
        rooms_.erase(roomId);
        PushToZone(ServerMessage::RoomRemove(roomId));
    });
}

void ZoneServer::SetRoomVariables(std::int32_t roomId,
                                  std::vector<boost::shared_ptr<RoomVariable>> variables) {
    Post([this, roomId, own = CloneAll(variables)] {
        RoomEntry* room = FindRoomEntry(roomId);
        // The room is looked up when the task runs and may be gone by then. The list is also empty
        // if it held nothing but null pointers.
        if (room == nullptr || own.empty()) return;
        ApplyVariables(room->settings.variables, own);
        // Told to the whole zone, while a user's variables go only to those who share a room with
        // it.
        PushToZone(ServerMessage::RoomVariablesUpdate(roomId, own));
    });
}

void ZoneServer::SetUserVariables(std::int32_t userId,
                                  std::vector<boost::shared_ptr<UserVariable>> variables) {
    Post([this, userId, own = CloneAll(variables)] { DoSetUserVariables(userId, own); });
}

void ZoneServer::JoinRoom(std::int32_t userId, std::int32_t roomId) {
    Post([this, userId, roomId] { DoJoin(userId, roomId); });
}

void ZoneServer::LeaveRoom(std::int32_t userId, std::int32_t roomId) {
    Post([this, userId, roomId] { DoLeave(userId, roomId, true); });
}

void ZoneServer::SendExtensionResponse(std::int32_t userId, const std::string& command,
                                       boost::shared_ptr<SFSObject> params, std::int32_t roomId) {
    // Pushed while the caller waits, so the push reads the caller's object before it can
    // change and no copy is needed.
    if (ReplyAtOnce())
        return Push(userId, ServerMessage::ExtensionResponse(command, std::move(params), roomId));
    // By the time the task runs the caller may have changed its object, so the task carries its
    // own copy.
    Post([this, userId, command, roomId, own = CloneOrEmpty(params)] {
        Push(userId, ServerMessage::ExtensionResponse(command, own, roomId));
    });
}

void ZoneServer::SendExtensionResponseToRoom(std::int32_t roomId, const std::string& command,
                                             boost::shared_ptr<SFSObject> params) {
    if (ReplyAtOnce()) {
        // On both paths a response to a room that does not exist is dropped without notice.
        if (RoomEntry* room = FindRoomEntry(roomId))
            PushToRoom(*room, ServerMessage::ExtensionResponse(command, std::move(params), roomId));
        return;
    }
    Post([this, roomId, command, own = CloneOrEmpty(params)] {
        if (RoomEntry* room = FindRoomEntry(roomId)) {
            PushToRoom(*room, ServerMessage::ExtensionResponse(command, own, roomId));
        }
    });
}

void ZoneServer::SendPublicMessage(std::int32_t roomId, std::int32_t senderId,
                                   const std::string& text, boost::shared_ptr<SFSObject> params) {
    Post([this, roomId, senderId, text, own = CloneOrEmpty(params)] {
        RoomEntry* room = FindRoomEntry(roomId);
        UserEntry* sender = FindUserEntry(senderId);
        // The sender needs to be logged in when the task runs but not to be in the room, and
        // OnPublicMessage is not asked, unlike for a client's own message.
        if (room == nullptr || sender == nullptr) return;
        PushToRoom(*room, ServerMessage::PublicMessage(roomId, SnapshotOf(*sender), text, own));
    });
}

void ZoneServer::SendObjectMessage(std::int32_t roomId, std::int32_t senderId,
                                   boost::shared_ptr<SFSObject> message) {
    Post([this, roomId, senderId, own = CloneOrEmpty(message)] {
        RoomEntry* room = FindRoomEntry(roomId);
        UserEntry* sender = FindUserEntry(senderId);
        if (room == nullptr || sender == nullptr) return;
        PushToRoom(*room, ServerMessage::ObjectMessage(roomId, SnapshotOf(*sender), own));
    });
}

std::int32_t ZoneServer::SendInvitation(std::int32_t inviteeId, std::int32_t inviterId,
                                        boost::shared_ptr<SFSObject> params) {
    std::int32_t id;
    {
        // Any thread may ask for an invitation, so the counter needs the lock. The id is returned
        // whether or not the inviter and the invitee are still logged in when the task runs.
        std::lock_guard<std::mutex> lock(mutex_);
        id = nextInvitationId_++;
    }
    Post([this, id, inviteeId, inviterId, own = CloneOrEmpty(params)] {
        UserEntry* inviter = FindUserEntry(inviterId);
        if (inviter == nullptr) return;
        Push(inviteeId, ServerMessage::Invitation(id, SnapshotOf(*inviter), own));
    });
    return id;
}

void ZoneServer::LogoutUser(std::int32_t userId) {
    Post([this, userId] {
        UserEntry* user = FindUserEntry(userId);
        if (user == nullptr) return;
        // Noted first, because the user entry is gone after RemoveUser. The session itself stays,
        // so the client remains connected and may log in again.
        std::int32_t sessionId = user->sessionId;
        RemoveUser(userId);
        auto it = sessions_.find(sessionId);
        if (it != sessions_.end()) it->second.session->Push(ServerMessage::Logout());
    });
}

void ZoneServer::DisconnectUser(std::int32_t userId, const std::string& reason) {
    Post([this, userId, reason] {
        UserEntry* user = FindUserEntry(userId);
        if (user == nullptr) return;
        std::int32_t sessionId = user->sessionId;
        RemoveUser(userId);
        auto it = sessions_.find(sessionId);
        if (it == sessions_.end()) return;
        it->second.session->Close(reason);
        // With the entry gone, a disconnect reported later for this session is ignored by
        // HandleDisconnect.
        sessions_.erase(it);
    });
}

void ZoneServer::PushToUser(std::int32_t userId, ServerMessage message) {
    // Cloned on the caller's thread, before the call returns, so later changes by the caller do
    // not reach the queued message.
    Post([this, userId, own = message.Clone()] { Push(userId, own); });
}

// --- queries ---

std::optional<UserSnapshot> ZoneServer::GetUser(std::int32_t userId) const {
    return Ask<std::optional<UserSnapshot>>([this, userId]() -> std::optional<UserSnapshot> {
        auto it = users_.find(userId);
        if (it == users_.end()) return std::nullopt;
        // SnapshotOf shares the variables with the zone. The clone is made on the worker, so the
        // caller can read its copy while the server goes on.
        return SnapshotOf(it->second).Clone();
    });
}

std::optional<UserSnapshot> ZoneServer::FindUser(const std::string& name) const {
    return Ask<std::optional<UserSnapshot>>([this, name]() -> std::optional<UserSnapshot> {
        for (const auto& user : users_) {
            // At most one user can match, because HandleLogin removes an older user of the same
            // name.
            if (user.second.name == name) return SnapshotOf(user.second).Clone();
        }
        return std::nullopt;
    });
}

std::vector<UserSnapshot> ZoneServer::Users() const {
    return Ask<std::vector<UserSnapshot>>([this] {
        std::vector<UserSnapshot> users;
        for (const auto& user : users_) users.push_back(SnapshotOf(user.second).Clone());
        return users;
    });
}

std::optional<RoomSnapshot> ZoneServer::GetRoom(std::int32_t roomId) const {
    return Ask<std::optional<RoomSnapshot>>([this, roomId]() -> std::optional<RoomSnapshot> {
        auto it = rooms_.find(roomId);
        if (it == rooms_.end()) return std::nullopt;
        return SnapshotOf(it->second, true).Clone();
    });
}

std::vector<RoomSnapshot> ZoneServer::Rooms() const {
    return Ask<std::vector<RoomSnapshot>>([this] {
        std::vector<RoomSnapshot> rooms;
        for (const auto& room : rooms_) rooms.push_back(SnapshotOf(room.second, true).Clone());
        return rooms;
    });
}

std::vector<std::int32_t> ZoneServer::JoinedRoomIds(std::int32_t userId) const {
    return Ask<std::vector<std::int32_t>>([this, userId] {
        auto it = users_.find(userId);
        // An unknown user and a user in no room both give an empty list.
        return it == users_.end() ? std::vector<std::int32_t>() : it->second.rooms;
    });
}

// --- helpers ---

ZoneServer::UserEntry* ZoneServer::FindUserEntry(std::int32_t userId) {
    // The returned pointer is for the worker only and lasts until the entry is erased, so it must
    // not be used after RemoveUser has run for that user.
    auto it = users_.find(userId);
    return it == users_.end() ? nullptr : &it->second;
}

ZoneServer::RoomEntry* ZoneServer::FindRoomEntry(std::int32_t roomId) {
    auto it = rooms_.find(roomId);
    return it == rooms_.end() ? nullptr : &it->second;
}

// Delivers to the user's session, and drops the message when the user or its session is gone, so
// callers need not check first.
void ZoneServer::Push(std::int32_t userId, const ServerMessage& message) {
    UserEntry* user = FindUserEntry(userId);
    if (user == nullptr) return;
    auto it = sessions_.find(user->sessionId);
    if (it != sessions_.end()) it->second.session->Push(message);
}

void ZoneServer::PushToRoom(const RoomEntry& room, const ServerMessage& message) {
    for (std::int32_t userId : room.users) Push(userId, message);
}

void ZoneServer::PushToZone(const ServerMessage& message) {
    for (const auto& user : users_) Push(user.first, message);
}

UserSnapshot ZoneServer::SnapshotOf(const UserEntry& user) const {
    UserSnapshot snapshot;
    snapshot.id = user.id;
    snapshot.name = user.name;
    // Copies the pointers, not the variables. That is cheap for messages; queries clone the result
    // before it leaves the worker.
    snapshot.variables = user.variables;
    return snapshot;
}

RoomSnapshot ZoneServer::SnapshotOf(const RoomEntry& room, bool withUsers) const {
    RoomSnapshot snapshot;
    snapshot.id = room.id;
    snapshot.name = room.settings.name;
    snapshot.groupId = room.settings.groupId;
    snapshot.isGame = room.settings.isGame;
    snapshot.maxUsers = room.settings.maxUsers;
    // Filled in either way, so a snapshot without the user list still tells how full the room is.
    snapshot.userCount = static_cast<std::int32_t>(room.users.size());
    snapshot.variables = room.settings.variables;
    if (withUsers) {
        for (std::int32_t userId : room.users) {
            auto it = users_.find(userId);
            if (it != users_.end()) snapshot.users.push_back(SnapshotOf(it->second));
        }
    }
    return snapshot;
}

}  // namespace sfs
