/*
 * Generates HTTP load from many clients on one thread, each with a non-blocking connection of its
 * own, all watched by one epoll set. open() makes one call per client, and run() makes the calls
 * each client has left. Both fill toBegin_ and hand over to drive(), which begins the queued
 * calls, waits for events and passes them to send() or receive(). Every call that ends before the
 * deadline goes through settle(), which records its time and, in a run, queues the client's next
 * call. inFlight_ counts the calls between begin() and settle(), and drive() stops when it is zero
 * and nothing is queued.
 */
#include "LoadDriver.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace bench {

namespace {

// A call older than this is ended as failed at the next sweep.
constexpr auto kCallTime = std::chrono::seconds(10);
constexpr auto kSweepEvery = std::chrono::milliseconds(100);
constexpr int kWaitMs = 100;  // so that the deadline and slow calls are looked at
constexpr size_t kReadBytes = 64 * 1024;

double microsSince(LoadDriver::Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(LoadDriver::Clock::now() - start).count();
}

// Packs the client's index into the high half and its connection's serial into the low half: index
// 3 with serial 2 gives 3 * 2^32 + 2. drive() takes the two apart again.
uint64_t eventKey(size_t index, uint32_t serial) {
    return (static_cast<uint64_t>(index) << 32) | serial;
}

}  // namespace

CallTarget CallTarget::of(const std::string& url, std::string& error) {
    CallTarget target;
    const std::string scheme = "http://";
    const size_t hostAt = url.compare(0, scheme.size(), scheme) == 0 ? scheme.size() : 0;
    const size_t pathAt = hostAt == 0 ? std::string::npos : url.find('/', hostAt);
    const size_t colon = url.find(':', hostAt);
    if (pathAt == std::string::npos || colon == std::string::npos || colon > pathAt) {
        error = "not an http address with a port: " + url;
        return target;
    }
    const std::string host = url.substr(hostAt, colon - hostAt);
    const std::string port = url.substr(colon + 1, pathAt - colon - 1);
    // Five digits at most keep std::stol within range. A bad port becomes 0 and a value such as
    // 70000 passes here; the range check below rejects both.
    const long portNumber = port.empty() || port.size() > 5 ||
                                    port.find_first_not_of("0123456789") != std::string::npos
                                ? 0
                                : std::stol(port);
    target.address.sin_family = AF_INET;
    target.address.sin_port = htons(static_cast<uint16_t>(portNumber));
    if (portNumber <= 0 || portNumber > 65535 ||
        ::inet_pton(AF_INET, host.c_str(), &target.address.sin_addr) != 1) {
        error = "not a numeric IPv4 address and port: " + url;
        return target;
    }
    // The fields the game's own client sends with a call.
    target.request = "GET " + url.substr(pathAt) + " HTTP/1.1\r\nHost: " +
                     url.substr(hostAt, pathAt - hostAt) + "\r\nAccept: */*\r\n\r\n";
    return target;
}

LoadDriver::LoadDriver(int clients, int callsPerClient)
    : epoll_(::epoll_create1(EPOLL_CLOEXEC)), readBuffer_(kReadBytes) {
    clients_.resize(static_cast<size_t>(clients));
    for (Client& c : clients_) c.callsLeft = callsPerClient;
    // Room for every call of a run, so that recording a time does not reallocate while calls are
    // being measured.
    latencies_.reserve(static_cast<size_t>(clients) * static_cast<size_t>(callsPerClient));
    toBegin_.reserve(clients_.size());
}

LoadDriver::~LoadDriver() {
    for (Client& c : clients_) disconnect(c);
    if (epoll_ >= 0) ::close(epoll_);
}

// Queues every client, even one with no calls left, since an opening call does not use up
// callsLeft.
void LoadDriver::open(const CallTarget& target, Clock::time_point deadline) {
    for (size_t i = 0; i < clients_.size(); ++i) toBegin_.push_back(i);
    drive(Phase::Open, target, deadline);
}

void LoadDriver::run(const CallTarget& target, Clock::time_point deadline) {
    for (size_t i = 0; i < clients_.size(); ++i) {
        if (clients_[i].callsLeft > 0) toBegin_.push_back(i);
    }
    drive(Phase::Run, target, deadline);
}

void LoadDriver::begin(Client& c) {
    c.reply.reset();
    c.sent = 0;
    c.inCall = true;
    ++inFlight_;
    // Taken before connecting, so a call that needs a new connection includes that cost in its
    // time.
    c.callStart = Clock::now();
    if (c.fd >= 0) return send(c);
    if (!connect(c)) settle(c, false);
}

// Returns false only while the call is still unsettled, and begin() then settles it. Once send()
// has been reached it returns true, because send() settles its own failures and a call must not be
// settled twice.
bool LoadDriver::connect(Client& c) {
    c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (c.fd < 0 || epoll_ < 0) return false;
    // A new serial for each connection lets drive() tell events of this client's earlier sockets
    // from those of the present one.
    ++c.serial;
    // Without it the request could wait on the delayed acknowledgement of the last reply.
    const int on = 1;
    ::setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const auto* address = reinterpret_cast<const sockaddr*>(&target_->address);
    const int result = ::connect(c.fd, address, sizeof target_->address);
    if (result != 0 && errno != EINPROGRESS) return false;
    // A non-blocking connect usually finishes later, and the socket turning writable announces it.
    // If it finished at once, the request goes out below without waiting for an event.
    c.connecting = result != 0;
    epoll_event event{};
    event.events = c.connecting ? EPOLLOUT : EPOLLIN;
    event.data.u64 = eventKey(static_cast<size_t>(&c - clients_.data()), c.serial);
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, c.fd, &event) != 0) return false;
    c.watchingOut = c.connecting;
    if (!c.connecting) send(c);
    return true;
}

bool LoadDriver::watch(Client& c, bool out) {
    // Saves a system call when the interest is unchanged, the usual case for a request that fits
    // in one send on a kept connection.
    if (c.watchingOut == out) return true;
    epoll_event event{};
    event.events = out ? EPOLLOUT : EPOLLIN;
    event.data.u64 = eventKey(static_cast<size_t>(&c - clients_.data()), c.serial);
    if (::epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &event) != 0) return false;
    c.watchingOut = out;
    return true;
}

// The request in one send; the socket is watched for writing only if it did not all fit.
void LoadDriver::send(Client& c) {
    const std::string& request = target_->request;
    // MSG_NOSIGNAL turns a write to a closed connection into an error for this one call instead of
    // a SIGPIPE that would end the process.
    const ssize_t n = ::send(c.fd, request.data() + c.sent, request.size() - c.sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR) return settle(c, false);
    if (n > 0) c.sent += static_cast<size_t>(n);
    // If 60 of 90 bytes were taken, the socket is watched for writing and the next send starts at
    // offset 60. Once all 90 are out, it is watched for reading, for the reply.
    if (!watch(c, c.sent < request.size())) settle(c, false);
}

// One read per readiness: a small reply comes whole in it, and any rest raises the next.
void LoadDriver::receive(Client& c) {
    const ssize_t n = ::recv(c.fd, readBuffer_.data(), readBuffer_.size(), 0);
    if (n < 0) {
        if (errno != EAGAIN && errno != EINTR) settle(c, false);
        return;
    }
    // Zero bytes mean that the peer closed, which completes a body without a declared length and
    // fails a reply cut short.
    const HttpReplyReader::State state =
        n == 0 ? c.reply.closed() : c.reply.take(readBuffer_.data(), static_cast<size_t>(n));
    // A complete reply with a status other than 200 counts as a failure too, and settle() then
    // drops its connection.
    if (state == HttpReplyReader::State::Done) return settle(c, c.reply.status() == 200);
    if (state == HttpReplyReader::State::Failed) settle(c, false);
}

// Must run exactly once for each call begun, or inFlight_ goes wrong and drive() stops early or
// waits for nothing. Callers do nothing more with the client afterwards, as its socket may be
// closed.
void LoadDriver::settle(Client& c, bool ok) {
    const double micros = microsSince(c.callStart);
    c.inCall = false;
    --inFlight_;
    if (!ok || !c.reply.keepsConnection()) disconnect(c);
    if (phase_ == Phase::Open) {
        firstCalls_.push_back(micros);
        return;
    }
    latencies_.push_back(micros);
    if (!ok) ++failures_;
    // A failed call uses up its turn as well, so a dead server cannot keep a run going. The next
    // call is queued rather than begun here, which keeps begin(), send() and settle() from nesting
    // deeper with each failure.
    if (--c.callsLeft > 0) toBegin_.push_back(static_cast<size_t>(&c - clients_.data()));
}

void LoadDriver::disconnect(Client& c) {
    if (c.fd >= 0) ::close(c.fd);  // which takes it out of the epoll set too
    // The -1 makes begin() connect anew and drive() skip events still pending for this client.
    c.fd = -1;
    c.connecting = false;
    c.watchingOut = false;
}

void LoadDriver::onEvent(Client& c, uint32_t events) {
    if (c.connecting) {
        int error = 0;
        socklen_t size = sizeof error;
        // The outcome of a non-blocking connect is read from SO_ERROR, since a refused connection
        // also wakes the socket.
        if (::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
            return settle(c, false);
        }
        if (!(events & EPOLLOUT)) return;
        c.connecting = false;
        return send(c);
    }
    if (c.watchingOut) return send(c);
    // epoll reports errors and hang-ups without being asked; reading then yields the error, or the
    // remaining bytes and the close.
    if (events & (EPOLLIN | EPOLLERR | EPOLLHUP)) receive(c);
}

void LoadDriver::expireSlowCalls(Clock::time_point now) {
    for (Client& c : clients_) {
        // A call begun after now was taken has a negative age here, so it does not expire.
        if (c.inCall && now - c.callStart > kCallTime) settle(c, false);
    }
}

void LoadDriver::drive(Phase phase, const CallTarget& target, Clock::time_point deadline) {
    phase_ = phase;
    // Only borrowed: connect() and send() read it through this pointer, so the target must outlive
    // the loop.
    target_ = &target;
    constexpr int kEvents = 64;
    epoll_event events[kEvents];
    std::vector<size_t> starting;
    starting.reserve(clients_.size());
    auto nextSweep = Clock::now() + kSweepEvery;
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline || (inFlight_ == 0 && toBegin_.empty())) break;
        // Calls can fail at once and queue their client again while this batch is being begun. The
        // swap sends those into the other vector, so the loop below does not walk one that is
        // growing.
        starting.swap(toBegin_);
        for (size_t index : starting) begin(clients_[index]);
        starting.clear();
        if (now >= nextSweep) {
            expireSlowCalls(now);
            nextSweep = now + kSweepEvery;
        }
        // Nothing is out to wait for, as when each call just begun failed at once; the loop's head
        // then decides whether to go on.
        if (inFlight_ == 0) continue;
        // A failed wait returns -1, so the loop below is skipped and the wait is tried again.
        const int n = ::epoll_wait(epoll_, events, kEvents, kWaitMs);
        for (int i = 0; i < n; ++i) {
            const size_t index = static_cast<size_t>(events[i].data.u64 >> 32);
            Client& c = clients_[index];
            const auto serial = static_cast<uint32_t>(events[i].data.u64);
            // An event of a connection closed earlier in this batch is stale.
            if (c.fd < 0 || c.serial != serial) continue;
            // Bytes or a close on an idle connection: nothing is owed to it, so it is dropped
            // rather than woken for again and again.
            if (!c.inCall) {
                disconnect(c);
                continue;
            }
            onEvent(c, events[i].events);
        }
    }
    // Calls still out at the deadline are abandoned with their connections.
    for (Client& c : clients_) {
        // An abandoned call adds neither a time nor a failure, and callsLeft still includes it.
        // Connections without a call stay open for the next phase.
        if (!c.inCall) continue;
        c.inCall = false;
        disconnect(c);
    }
    inFlight_ = 0;
    toBegin_.clear();
}

}  // namespace bench
