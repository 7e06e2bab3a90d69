#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestService.h"

namespace {

using Clock = std::chrono::steady_clock;

// A raw client connection, for requests no well-behaved client would send.
class RawConnection {
public:
    // `from`: the loopback address it connects from (127.0.0.1 unless told).
    explicit RawConnection(int port, const char* from = nullptr) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (from != nullptr) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &source.sin_addr);
            if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) close();
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 &&
            ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            close();
    }
    ~RawConnection() { close(); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(const std::string& bytes) {
        size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return fd_ >= 0;
    }
    // True when the server has closed the connection by `limit`; what it sent is kept.
    bool waitForClose(std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (fd_ >= 0 && Clock::now() < deadline) {
            if (!readSome()) return true;
        }
        return false;
    }
    // True when `count` replies in all have begun to arrive by `limit`, the connection open.
    bool waitForReplies(size_t count, std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (fd_ >= 0 && replies() < count && Clock::now() < deadline) {
            if (!readSome()) return false;
        }
        return replies() >= count;
    }
    // The status of what the server answered, or 0.
    int status() const {
        if (received_.compare(0, 9, "HTTP/1.1 ") != 0 || received_.size() < 12) return 0;
        return std::stoi(received_.substr(9, 3));
    }
    // The status of the last reply that has begun to arrive, or 0.
    int lastStatus() const {
        const size_t at = received_.rfind("HTTP/1.1 ");
        if (at == std::string::npos || received_.size() < at + 12) return 0;
        return std::stoi(received_.substr(at + 9, 3));
    }

private:
    // Keeps what arrives within 50 ms; false once the server has closed the connection.
    bool readSome() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        received_.append(buffer, static_cast<size_t>(n));
        return true;
    }
public:
    size_t replies() const {
        size_t count = 0;
        for (size_t at = received_.find("HTTP/1.1 "); at != std::string::npos;
             at = received_.find("HTTP/1.1 ", at + 1))
            ++count;
        return count;
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    std::string received_;
};

sim::ServiceSimulator::Options withRequestTime(std::chrono::milliseconds time) {
    sim::ServiceSimulator::Options options;
    options.limits.requestTime = time;
    return options;
}

sim::ServiceSimulator::Options withTimes(std::chrono::milliseconds request,
                                         std::chrono::milliseconds idle) {
    sim::ServiceSimulator::Options options = withRequestTime(request);
    options.limits.idleTime = idle;
    return options;
}

const std::chrono::seconds kBound(20);  // what a test waits at most for the server to act
const std::string kCall = "GET /service/user/online HTTP/1.1\r\nHost: x\r\n\r\n";

sim::ServiceSimulator::Options withAddressShare(size_t connections) {
    sim::ServiceSimulator::Options options;
    options.limits.maxConnectionsPerAddress = connections;
    return options;
}

// Calls from `from` on a new connection each time until one is answered, once the address
// has a place again; gives the last status (0: none answered within the bound).
int statusOnceAPlaceIsFree(int port, const char* from) {
    const auto deadline = Clock::now() + kBound;
    int status = 0;
    while (status != 200 && Clock::now() < deadline) {
        RawConnection again(port, from);
        again.send(kCall);
        again.waitForReplies(1, std::chrono::milliseconds(500));
        status = again.status();
    }
    return status;
}

// Starts a request that never ends, one byte each time the server stayed silent for 50 ms;
// true once the server has closed the connection, within the bound.
bool closedWhileTrickling(RawConnection& connection) {
    if (!connection.send("GET /service/user/online HTTP/1.1\r\n")) return false;
    const auto deadline = Clock::now() + kBound;
    while (Clock::now() < deadline) {
        connection.send("X");
        if (connection.waitForClose(std::chrono::milliseconds(50))) return true;
    }
    return false;
}

// A connection whose first call was answered, kept for its next; null when it was not.
std::unique_ptr<RawConnection> keptConnection(int port) {
    auto connection = std::make_unique<RawConnection>(port);
    if (!connection->send(kCall) || !connection->waitForReplies(1, kBound)) return nullptr;
    return connection;
}

struct RefusalCase {
    const char* what;
    std::string request;
    int status;
};

// Requests the server answers with a status and the connection closed.
std::vector<RefusalCase> closingRequests() {
    std::string manyFields;
    for (int i = 0; i < 100; ++i) manyFields += "X-Field-" + std::to_string(i) + ": v\r\n";
    return {
        {"an upload declaring more than the picture limit, refused before its body",
         "POST /media/upload HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; "
         "boundary=B\r\nContent-Length: 5000000\r\n\r\n",
         413},
        {"a call with a body of more than 16 KiB",
         "GET /service/user/online HTTP/1.1\r\nHost: x\r\nContent-Length: 20000\r\n\r\n", 413},
        {"a hundred header fields",
         "GET /service/user/online HTTP/1.1\r\nHost: x\r\n" + manyFields + "\r\n", 431},
        {"one header field of 20 KiB",
         "GET /service/user/online HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20000, 'a') +
             "\r\n\r\n",
         431},
        {"a target of 20 KiB",
         "GET /service/user/online?" + std::string(20000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
         431},
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"a well-formed call that closes its connection",
         "GET /service/user/online HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 200},
    };
}

TEST(ServiceRequestLimits, OversizedOrOverlongRequestsAreRefusedWithTheirStatus) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    for (const RefusalCase& c : closingRequests()) {
        SCOPED_TRACE(c.what);
        RawConnection connection(service.started().port);
        ASSERT_TRUE(connection.connected());
        ASSERT_TRUE(connection.send(c.request));
        EXPECT_TRUE(connection.waitForClose(kBound));
        EXPECT_EQ(connection.status(), c.status);
    }
}

// A client's connection serves its next call too, and is closed once it has waited idle
// for the idle time.
TEST(ServiceRequestLimits, AKeptAliveConnectionServesCallsUntilItIdles) {
    TestService service(withTimes(kBound, std::chrono::milliseconds(400)));
    ASSERT_TRUE(service.started().ok);
    RawConnection connection(service.started().port);
    const std::string call = kCall;
    ASSERT_TRUE(connection.send(call));
    ASSERT_TRUE(connection.waitForReplies(1, kBound));
    ASSERT_TRUE(connection.send(call));
    ASSERT_TRUE(connection.waitForReplies(2, kBound)) << "the second call on the same connection";
    EXPECT_EQ(connection.status(), 200);
    EXPECT_TRUE(connection.waitForClose(kBound)) << "an idle connection is closed";
}

// A connection that serves calls for longer than its idle time stays open while they come,
// and is still closed once it then waits idle for that time.
TEST(ServiceRequestLimits, AConnectionBusyLongerThanItsIdleTimeIsClosedOnceIdle) {
    TestService service(withTimes(kBound, std::chrono::milliseconds(400)));
    ASSERT_TRUE(service.started().ok);
    RawConnection connection(service.started().port);
    const auto busyUntil = Clock::now() + std::chrono::milliseconds(1000);
    size_t calls = 0;
    while (Clock::now() < busyUntil) {
        ASSERT_TRUE(connection.send(kCall));
        ASSERT_TRUE(connection.waitForReplies(++calls, kBound)) << "call " << calls;
        ASSERT_FALSE(connection.waitForClose(std::chrono::milliseconds(100))) << "between calls";
    }
    EXPECT_EQ(connection.lastStatus(), 200);
    EXPECT_TRUE(connection.waitForClose(kBound)) << "an idle connection is closed";
}

// Whether a call's connection is kept for the next, by its version and "Connection" field.
TEST(ServiceRequestLimits, AConnectionIsKeptAsItsRequestAsks) {
    struct Case {
        const char* what;
        std::string request;
        bool kept;
    };
    const Case cases[] = {
        {"HTTP/1.1", kCall, true},
        {"HTTP/1.1 closing", "GET /service/user/online HTTP/1.1\r\nConnection: close\r\n\r\n",
         false},
        {"HTTP/1.1 closing among other tokens",
         "GET /service/user/online HTTP/1.1\r\nConnection: TE, Close\r\n\r\n", false},
        {"HTTP/1.0", "GET /service/user/online HTTP/1.0\r\n\r\n", false},
        {"HTTP/1.0 kept",
         "GET /service/user/online HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
    };
    TestService service;
    ASSERT_TRUE(service.started().ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(service.started().port);
        ASSERT_TRUE(connection.send(c.request));
        ASSERT_TRUE(connection.waitForReplies(1, kBound));
        EXPECT_EQ(connection.status(), 200);
        if (c.kept) {
            ASSERT_TRUE(connection.send(c.request));
            EXPECT_TRUE(connection.waitForReplies(2, kBound)) << "the next call on it";
        } else {
            EXPECT_TRUE(connection.waitForClose(kBound));
            EXPECT_EQ(connection.replies(), 1u);
        }
    }
}

// Every limit holds for each request on a kept connection, not only for its first.
TEST(ServiceRequestLimits, ASecondRequestOnAKeptConnectionIsHeldToTheSameLimits) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    for (const RefusalCase& c : closingRequests()) {
        SCOPED_TRACE(c.what);
        RawConnection connection(service.started().port);
        ASSERT_TRUE(connection.send(kCall));
        ASSERT_TRUE(connection.waitForReplies(1, kBound));
        ASSERT_TRUE(connection.send(c.request));
        EXPECT_TRUE(connection.waitForClose(kBound));
        EXPECT_EQ(connection.replies(), 2u);
        EXPECT_EQ(connection.lastStatus(), c.status);
    }
}

// A kept connection's next request gets its whole time however long the connection idled
// before it, and is cut at that time when it never ends.
TEST(ServiceRequestLimits, AKeptConnectionsNextRequestHasItsOwnTime) {
    const std::chrono::milliseconds requestTime(300);
    TestService service(withTimes(requestTime, kBound));
    ASSERT_TRUE(service.started().ok);
    RawConnection connection(service.started().port);
    ASSERT_TRUE(connection.send(kCall));
    ASSERT_TRUE(connection.waitForReplies(1, kBound));
    EXPECT_FALSE(connection.waitForClose(requestTime * 2)) << "idle within the idle time";
    ASSERT_TRUE(connection.send(kCall));
    ASSERT_TRUE(connection.waitForReplies(2, kBound));
    EXPECT_EQ(connection.lastStatus(), 200);

    EXPECT_TRUE(closedWhileTrickling(connection)) << "the third request is cut at its time";
    EXPECT_EQ(connection.replies(), 2u);
}

// A kept connection's next request is answered however its bytes arrive: whole, its head in
// parts, its body with its head or after it; and the connection is kept for the next.
TEST(ServiceRequestLimits, AKeptConnectionsNextRequestIsReadHoweverItsBytesArrive) {
    const std::string withBody =
        "GET /service/user/online HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\n";
    struct Case {
        const char* what;
        std::vector<std::string> parts;  // sent one after another, the server given time between
    };
    const Case cases[] = {
        {"whole", {kCall}},
        {"its head in three parts", {"GET /service/user/on", "line HTTP/1.1\r\nHo", "st: x\r\n\r\n"}},
        {"its head cut at the blank line", {"GET /service/user/online HTTP/1.1\r\nHost: x\r\n", "\r\n"}},
        {"its body with its head", {withBody + "hello"}},
        {"its body after its head", {withBody, "hel", "lo"}},
    };
    TestService service;
    ASSERT_TRUE(service.started().ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto kept = keptConnection(service.started().port);
        ASSERT_TRUE(kept);
        RawConnection& connection = *kept;
        for (const std::string& part : c.parts) {
            ASSERT_TRUE(connection.send(part));
            // Unanswered until the last part, and never closed for an unfinished request.
            EXPECT_FALSE(connection.waitForClose(std::chrono::milliseconds(50)));
        }
        ASSERT_TRUE(connection.waitForReplies(2, kBound));
        EXPECT_EQ(connection.lastStatus(), 200);
        ASSERT_TRUE(connection.send(kCall));
        ASSERT_TRUE(connection.waitForReplies(3, kBound)) << "kept for the next";
        EXPECT_EQ(connection.lastStatus(), 200);
    }
}

// A kept connection's next request whose head came whole but whose body never ends is cut at
// its time too.
TEST(ServiceRequestLimits, AKeptConnectionsNextBodyIsHeldToItsTime) {
    const std::chrono::milliseconds requestTime(300);
    TestService service(withTimes(requestTime, kBound));
    ASSERT_TRUE(service.started().ok);
    const auto kept = keptConnection(service.started().port);
    ASSERT_TRUE(kept);
    RawConnection& connection = *kept;
    ASSERT_TRUE(connection.send(
        "GET /service/user/online HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhe"));
    EXPECT_TRUE(connection.waitForClose(kBound));
    EXPECT_EQ(connection.replies(), 1u);
}

// Kept connections count in their address's share while they idle, and give it back as
// they end.
TEST(ServiceRequestLimits, KeptConnectionsCountInTheirAddressShare) {
    TestService service(withAddressShare(4));
    ASSERT_TRUE(service.started().ok);
    const char* const kClient = "127.0.0.3";
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (int i = 0; i < 4; ++i) {
        kept.push_back(std::make_unique<RawConnection>(service.started().port, kClient));
        ASSERT_TRUE(kept.back()->send(kCall));
        ASSERT_TRUE(kept.back()->waitForReplies(1, kBound)) << "connection " << i;
    }
    RawConnection beyond(service.started().port, kClient);
    beyond.send(kCall);
    EXPECT_TRUE(beyond.waitForClose(kBound));
    EXPECT_EQ(beyond.status(), 0) << "closed unanswered: four kept connections fill the share";
    EXPECT_EQ(intOf(service.get("user/online").json, "status"), 1) << "another address";

    kept.pop_back();
    EXPECT_EQ(statusOnceAPlaceIsFree(service.started().port, kClient), 200)
        << "the ended connection's place is free again";
    for (auto& connection : kept) {
        EXPECT_FALSE(connection->waitForClose(std::chrono::milliseconds(10)));
    }
}

// An idle kept-alive connection does not hold stop() for its request time.
TEST(ServiceRequestLimits, StopDoesNotWaitForAnIdleConnection) {
    TestService service(withRequestTime(std::chrono::minutes(5)));
    ASSERT_TRUE(service.started().ok);
    RawConnection connection(service.started().port);
    ASSERT_TRUE(connection.send("GET /service/user/online HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_TRUE(connection.waitForReplies(1, kBound));
    const auto start = Clock::now();
    service.sim().stop();
    EXPECT_LT(Clock::now() - start, kBound);
    EXPECT_TRUE(connection.waitForClose(kBound));
}

// Clients that open connections and never finish a request hold nothing the service needs:
// calls keep being answered, and each such connection is dropped once the request time is up,
// even while its client keeps trickling bytes.
TEST(ServiceRequestLimits, SlowClientsAreDroppedAndStopNothing) {
    TestService service(withRequestTime(std::chrono::milliseconds(400)));
    ASSERT_TRUE(service.started().ok);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service.started().port));
        ASSERT_TRUE(slow.back()->send("GET /service/user/online HTTP/1.1\r\nHost: x\r\n"));
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(intOf(service.get("user/online").json, "status"), 1);
    }

    RawConnection trickle(service.started().port);
    EXPECT_TRUE(closedWhileTrickling(trickle))
        << "a request that never ends is cut at the request time";
    for (auto& connection : slow) EXPECT_TRUE(connection->waitForClose(kBound));
}

// A reply larger than the sockets' buffers goes out in parts as its client reads: whole to a
// client that reads it, and, to one that reads nothing, without holding up the only I/O thread.
TEST(ServiceRequestLimits, AReplyLargerThanTheSocketBuffersIsWrittenAsItsClientReads) {
    sim::ServiceSimulator::Options options;
    options.limits.ioThreads = 1;
    TestService service(options);
    ASSERT_TRUE(service.started().ok);
    sim::RawReply big;
    big.body = std::string(16 << 20, 'x');
    big.hold = true;
    ASSERT_TRUE(service.sim().injectRawReply("CheckAppVersion", big));
    RawConnection stalled(service.started().port);
    ASSERT_TRUE(stalled.send("GET /service/system/version HTTP/1.1\r\nHost: x\r\n\r\n"));
    const auto deadline = Clock::now() + kBound;
    while (service.sim().heldReplyCount() == 0 && Clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_EQ(service.sim().heldReplyCount(), 1u);
    service.sim().releaseHeldReplies();

    big.hold = false;
    ASSERT_TRUE(service.sim().injectRawReply("GetUserOnline", big));
    const TestService::Reply read = service.get("user/online");
    EXPECT_EQ(read.httpStatus, 200);
    EXPECT_EQ(read.body.size(), big.body.size());
    EXPECT_EQ(intOf(service.get("user/online").json, "status"), 1);
}

// A burst of connections at once, far beyond a small listen backlog, is answered in full.
TEST(ServiceRequestLimits, ABurstOfConnectionsIsAnsweredInFull) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    constexpr int kClients = 300;
    std::atomic<int> answered{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&] {
            while (!go) std::this_thread::yield();
            if (intOf(service.get("user/online").json, "status") == 1) ++answered;
        });
    }
    go = true;
    for (auto& c : clients) c.join();
    EXPECT_EQ(answered, kClients);
}

// One address's slow sockets take no more than that address's share: the rest of them are
// closed as they arrive, other addresses are answered meanwhile, and the address gets its
// share back as its connections end.
TEST(ServiceRequestLimits, OneAddressHoldsAtMostItsShareOfConnections) {
    TestService service(withAddressShare(16));
    ASSERT_TRUE(service.started().ok);
    const char* const kFlooder = "127.0.0.2";
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service.started().port, kFlooder));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send("GET /service/user/online HTTP/1.1\r\nHost: x\r\n");
    }
    for (std::size_t i = 16; i < slow.size(); ++i) {
        EXPECT_TRUE(slow[i]->waitForClose(kBound)) << "connection " << i;
        EXPECT_EQ(slow[i]->status(), 0);
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(intOf(service.get("user/online").json, "status"), 1);
    // Those within the share wait on for their request (10 s by default).
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_FALSE(slow[i]->waitForClose(std::chrono::milliseconds(10))) << "connection " << i;
    }

    slow.clear();
    EXPECT_EQ(statusOnceAPlaceIsFree(service.started().port, kFlooder), 200);
}

}  // namespace
