/*
 * Runs a LoadDriver against a small local server and checks how many calls, failures and
 * connections come out. open() gives each client its connection through a first call, and run()
 * then makes the measured calls on it. The server counts connections by the remote port of each
 * request. The last test checks how CallTarget turns a URL into a ready request or an error.
 */
#include "LoadDriver.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>

#include "http/TestServer.h"

namespace {

using bench::CallTarget;
using bench::LoadDriver;

// A peer that answers "/ok" with 200, "/chunked" with a chunked 200 and anything else with 404,
// and remembers which connections the calls came on.
class Peer {
public:
    Peer()
        : server_([this](const test_http::ServerRequest& request, test_http::ServerReply& reply) {
              {
                  // Requests may come in on several server threads at once. The lock is let go
                  // before the reply is sent.
                  std::lock_guard<std::mutex> lock(mutex_);
                  ports_.insert(request.remotePort);
              }
              if (request.path() == "/ok") {
                  reply.send(200, "{\"status\":1}", "application/json");
              } else if (request.path() == "/chunked") {
                  reply.beginChunked(200, "application/json");
                  reply.chunk("{}");
                  reply.endChunked();
              }
          }) {}

    // The server's port is known only at run time, so the URL is put together here; a URL that
    // does not parse fails the test.
    CallTarget target(const std::string& path) const {
        std::string error;
        CallTarget target =
            CallTarget::of("http://127.0.0.1:" + std::to_string(server_.port()) + path, error);
        EXPECT_EQ(error, "");
        return target;
    }
    size_t connections() {
        std::lock_guard<std::mutex> lock(mutex_);
        // A set keeps a port once however many calls used it, so its size is the number of
        // distinct connections.
        return ports_.size();
    }

private:
    std::mutex mutex_;
    std::set<int> ports_;
    // Declared last so that the mutex and the set exist before a request can arrive, and are
    // destroyed only after the server.
    test_http::TestServer server_;
};

LoadDriver::Clock::time_point soon() {
    return LoadDriver::Clock::now() + std::chrono::seconds(20);
}

TEST(LoadDriver, EachClientKeepsOneConnectionForAllItsCalls) {
    Peer peer;
    const CallTarget ok = peer.target("/ok");
    // Three clients with four calls each: 12 latencies from run(), and the 3 calls of open()
    // counted apart. Three ports in all show that run() went on using the opened connections.
    LoadDriver driver(3, 4);
    driver.open(ok, soon());
    driver.run(ok, soon());
    EXPECT_EQ(driver.firstCalls().size(), 3u);
    EXPECT_EQ(driver.latencies().size(), 12u);
    EXPECT_EQ(driver.failures(), 0);
    EXPECT_EQ(peer.connections(), 3u);
}

TEST(LoadDriver, AFailedCallCountsAndTheNextOpensANewConnection) {
    struct Case {
        const char* path;
        const char* what;
    };
    for (const Case& c : {Case{"/missing", "not 200"}, Case{"/chunked", "a body it does not read"}}) {
        Peer peer;
        LoadDriver driver(2, 3);
        // Opening on "/ok" gives both clients a working connection, so the failures come from
        // run() alone.
        driver.open(peer.target("/ok"), soon());
        driver.run(peer.target(c.path), soon());
        // Failed calls are timed as well: 2 clients times 3 calls. Each client's first call uses
        // its opened connection and the other two need a new one, which gives the 4 below.
        EXPECT_EQ(driver.latencies().size(), 6u) << c.what;
        EXPECT_EQ(driver.failures(), 6) << c.what;
        // Two opened first, then each failure closes its connection and the next call opens one.
        EXPECT_EQ(peer.connections(), 2u + 4u) << c.what;
    }
}

TEST(LoadDriver, NobodyListeningFailsEveryCallWithoutHanging) {
    std::string error;
    // Port 1 on loopback: nothing listens there, so each connect is refused at once.
    const CallTarget nowhere = CallTarget::of("http://127.0.0.1:1/ok", error);
    ASSERT_EQ(error, "");
    LoadDriver driver(2, 5);
    // Works without open(): each client has to connect by itself, and a refused connect still uses
    // up one of its 5 calls.
    driver.run(nowhere, soon());
    EXPECT_EQ(driver.latencies().size(), 10u);
    EXPECT_EQ(driver.failures(), 10);
}

TEST(CallTarget, TakesOnlyPlainHttpToANumericAddress) {
    std::string error;
    const CallTarget target = CallTarget::of("http://127.0.0.1:8080/service/user/online?a=1", error);
    EXPECT_EQ(error, "");
    // The request is complete text, ready to send: the query stays in the path and Host carries
    // the port.
    EXPECT_EQ(target.request,
              "GET /service/user/online?a=1 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nAccept: */*\r\n\r\n");
    // Each URL breaks one rule: the scheme, a name for an address, no port, a port above 65535,
    // and no path.
    for (const char* url : {"https://127.0.0.1:8080/", "http://localhost:8080/", "http://127.0.0.1/",
                            "http://127.0.0.1:99999/", "http://127.0.0.1:80"}) {
        std::string refused;
        CallTarget::of(url, refused);
        EXPECT_NE(refused, "") << url;
    }
}

}  // namespace
