#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "ClosedPort.h"
#include "HttpClientFixture.h"
#include "LocalHttpServer.h"
#include "UnansweredPort.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

std::string randomBytes(size_t size) {
    std::mt19937 random(42);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() % 7 == 0 ? 0 : random());
    return bytes;
}

std::vector<std::string> tags(const std::vector<Delivery>& deliveries) {
    std::vector<std::string> out;
    for (const auto& d : deliveries) out.push_back(d.tag);
    return out;
}

}  // namespace

class HttpClientTest : public HttpClientFixture {
protected:
    LocalHttpServer server_;
    ClosedPort closed_;

    std::string refusedUrl(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(closed_.port()) + target;
    }
};

TEST_F(HttpClientTest, QueuedRequestsCompleteOnceEachInTheOrderSent) {
    send(server_.url("/echo?i=0"), "0");
    send(server_.url("/echo?i=1"), "1");
    send(refusedUrl("/echo?i=2"), "2");
    send(server_.url("/status/500"), "3");
    send(server_.url("/echo?i=4"), "4");
    send(server_.url("/zeros"), "5");
    ASSERT_TRUE(deliveredCount(6));

    // Every thread is gone after a shutdown, so a late second delivery would show.
    HttpClient::getInstance()->shutdown();
    engine::MainThreadQueue::instance().drain();
    EXPECT_THAT(tags(deliveries_), ElementsAre("0", "1", "2", "3", "4", "5"));
    std::vector<std::string> targets;
    for (const auto& a : server_.arrivals()) targets.push_back(a.target);
    EXPECT_THAT(targets,
                ElementsAre("/echo?i=0", "/echo?i=1", "/status/500", "/echo?i=4", "/zeros"));
}

TEST_F(HttpClientTest, TheWorkerKeepsItsConnectionAlive) {
    for (int i = 0; i < 3; ++i) send(server_.url("/echo?i=" + std::to_string(i)), "k");
    ASSERT_TRUE(deliveredCount(3));
    auto arrivals = server_.arrivals();
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[1].remotePort, arrivals[0].remotePort);
    EXPECT_EQ(arrivals[2].remotePort, arrivals[0].remotePort);
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsideADrainOfTheMainThread) {
    send(server_.url("/echo?i=1"), "queued");
    sendImmediate(server_.url("/echo?i=2"), "immediate");
    ASSERT_TRUE(waitUntil([] { return engine::MainThreadQueue::instance().pending() == 2; }));
    EXPECT_TRUE(deliveries_.empty());

    ASSERT_TRUE(deliveredCount(2));
    for (const auto& d : deliveries_) {
        EXPECT_TRUE(d.insideDrain) << d.tag;
        EXPECT_EQ(d.thread, std::this_thread::get_id()) << d.tag;
        EXPECT_TRUE(d.succeed) << d.tag;
    }
}

// The request is the last thing to go: a worker that kept a share of it past the callback would
// free what its callback holds (weak references, retained screens) off the main thread, racing
// with the main thread's own releases.
TEST_F(HttpClientTest, EverythingARequestHoldsIsLetGoOnTheMainThreadWithItsCallback) {
    struct Case {
        const char* name;
        bool immediate;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"queued, answered", false, server_.url("/echo?i=1")},
        {"queued, refused", false, refusedUrl("/echo?i=2")},
        {"immediate, answered", true, server_.url("/echo?i=3")},
        {"immediate, refused", true, refusedUrl("/echo?i=4")},
    };
    struct Released {
        explicit Released(std::thread::id* on) : on(on) {}
        Released(const Released&) = delete;
        ~Released() { *on = std::this_thread::get_id(); }
        std::thread::id* on;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::thread::id releasedOn;
        int calls = 0;
        {
            auto r = request(c.url, c.name);
            r->setResponseCallback([held = std::make_shared<Released>(&releasedOn),
                                    &calls](HttpClient*, engine::network::HttpResponse*) {
                ++calls;
            });
            if (c.immediate) {
                HttpClient::getInstance()->sendImmediate(std::move(r));
            } else {
                HttpClient::getInstance()->send(std::move(r));
            }
        }
        ASSERT_TRUE(waitUntil([] { return engine::MainThreadQueue::instance().pending() > 0; }));
        engine::MainThreadQueue::instance().drain();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(releasedOn, std::this_thread::get_id()) << "released by the drain, not later";
    }
}

TEST_F(HttpClientTest, ResponsesCarryStatusBodyAndTag) {
    struct Case {
        std::string target;
        bool succeed;
        long code;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/echo?i=7", true, 200, "7"},
        {"/zeros", true, 200, LocalHttpServer::zeroBody()},
        {"/status/204", true, 204, ""},
        {"/status/301", false, 301, ""},  // redirects are not followed
        {"/status/404", false, 404, ""},
        {"/status/500", false, 500, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) send(server_.url(cases[i].target), cases[i].target);
    ASSERT_TRUE(deliveredCount(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Delivery& d = deliveries_[i];
        SCOPED_TRACE(cases[i].target);
        EXPECT_EQ(d.tag, cases[i].target);
        EXPECT_EQ(d.succeed, cases[i].succeed);
        EXPECT_EQ(d.code, cases[i].code);
        EXPECT_EQ(d.body, cases[i].body);
        EXPECT_EQ(d.error.empty(), cases[i].succeed);
    }
}

TEST_F(HttpClientTest, ExchangesThatCannotHappenAreDeliveredAsFailures) {
    const std::vector<std::string> urls = {
        refusedUrl("/x"), "http://no-such-host.invalid/x", "http://[not an address/x",
        "file:///etc/hostname",  // only http and https are spoken
    };
    for (const auto& url : urls) {
        send(url, "queued " + url, 10);
        sendImmediate(url, "immediate " + url, 10);
    }
    ASSERT_TRUE(deliveredCount(urls.size() * 2));
    HttpClient::getInstance()->shutdown();
    engine::MainThreadQueue::instance().drain();
    ASSERT_EQ(deliveries_.size(), urls.size() * 2);
    for (const auto& d : deliveries_) {
        EXPECT_FALSE(d.succeed) << d.tag;
        EXPECT_EQ(d.code, 0) << d.tag;
        EXPECT_FALSE(d.error.empty()) << d.tag;
        EXPECT_TRUE(d.body.empty()) << d.tag;
    }
}

// Time-outs measure each other here: a request whose limit leaked from another
// would fail before the longer probe does.
TEST_F(HttpClientTest, ATimeOutBelongsToItsOwnRequest) {
    sendImmediate(server_.url("/hold?id=long"), "long", 60);
    ASSERT_TRUE(waitUntil([&] { return server_.heldCount() == 1; }));
    send(server_.url("/hold?id=short"), "short", 0.5);
    send(server_.url("/hold?id=default"), "default");  // after the short one, on the same handle
    sendImmediate(server_.url("/hold?id=probe"), "probe", 2.5);

    ASSERT_TRUE(deliveredCount(2));
    EXPECT_THAT(tags(deliveries_), ElementsAre("short", "probe"));
    for (const auto& d : deliveries_) {
        EXPECT_FALSE(d.succeed);
        EXPECT_THAT(d.error, HasSubstr("timed out"));
    }
    EXPECT_EQ(server_.heldCount(), 4);  // the timed-out ones still hold their handler

    server_.release();
    ASSERT_TRUE(deliveredCount(4));
    ASSERT_NE(find("long"), nullptr);
    ASSERT_NE(find("default"), nullptr);
    EXPECT_TRUE(find("long")->succeed);
    EXPECT_EQ(find("long")->body, "long");
    EXPECT_TRUE(find("default")->succeed);
    EXPECT_EQ(find("default")->body, "default");
}

// The connect limit ends only a connection that is not made: a reply that keeps
// coming takes as long as it takes, and only one that stops is ended. These run
// on real time on the client's threads, with the limits made short.
TEST_F(HttpClientTest, AReplyThatKeepsArrivingOutlastsTheConnectTimeout) {
    auto r = request(server_.url("/trickle?n=10"), "slow");
    r->setConnectTimeout(0.5);
    // Short, yet clear of the speed sampling's once-a-second steps.
    r->setStallTimeout(2);
    const auto start = std::chrono::steady_clock::now();
    HttpClient::getInstance()->send(r);
    ASSERT_TRUE(deliveredCount(1));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(deliveries_[0].succeed) << deliveries_[0].error;
    EXPECT_EQ(deliveries_[0].body, "0123456789");
    EXPECT_GT(took, std::chrono::milliseconds(1500)) << "the reply did outlast the connect limit";
}

TEST_F(HttpClientTest, AStalledTransferIsEndedByItsStallLimit) {
    auto r = request(server_.url("/stall"), "stalled");
    r->setStallTimeout(1);
    HttpClient::getInstance()->send(r);
    send(server_.url("/echo?i=1"), "next");
    ASSERT_TRUE(deliveredCount(1));
    EXPECT_EQ(deliveries_[0].tag, "stalled");
    EXPECT_FALSE(deliveries_[0].succeed);
    EXPECT_THAT(deliveries_[0].error, HasSubstr("too slow"));
    EXPECT_EQ(server_.heldCount(), 1) << "ended by the client while the server still held it";

    // The queue goes on behind it.
    ASSERT_TRUE(deliveredCount(2));
    EXPECT_EQ(deliveries_[1].tag, "next");
    EXPECT_TRUE(deliveries_[1].succeed) << deliveries_[1].error;
}

TEST_F(HttpClientTest, AConnectionNeverAnsweredEndsAtTheConnectTimeout) {
    UnansweredPort unanswered;
    auto r = request("http://127.0.0.1:" + std::to_string(unanswered.port()) + "/echo?i=1",
                     "unanswered");
    r->setConnectTimeout(0.5);
    const auto start = std::chrono::steady_clock::now();
    HttpClient::getInstance()->send(r);
    ASSERT_TRUE(deliveredCount(1));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(deliveries_[0].succeed);
    EXPECT_THAT(deliveries_[0].error, ContainsRegex("[Tt]ime"));
    // At the request's own limit, far below the default one.
    EXPECT_GE(took, std::chrono::milliseconds(450));
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, AReplyBodyIsHeldToTheRequestsCap) {
    struct Case {
        const char* name;
        size_t bodyBytes;
        size_t cap;
        bool succeed;
    };
    const std::vector<Case> cases = {
        {"no cap", 300000, 0, true},
        {"under the cap", 1000, 1001, true},
        {"exactly the cap", 300000, 300000, true},
        {"one byte over", 300001, 300000, false},
        {"far over", 300000, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliveries_.clear();
        auto r = request(server_.url("/bytes?n=" + std::to_string(c.bodyBytes)), c.name);
        r->setMaxResponseBytes(c.cap);
        HttpClient::getInstance()->send(r);
        ASSERT_TRUE(deliveredCount(1));
        EXPECT_EQ(deliveries_[0].succeed, c.succeed) << deliveries_[0].error;
        EXPECT_EQ(deliveries_[0].body.size(), c.succeed ? c.bodyBytes : 0u);
        if (!c.succeed) {
            EXPECT_EQ(deliveries_[0].error,
                      "the reply is longer than " + std::to_string(c.cap) + " bytes");
        }
    }
}

// Cut off while it arrives, not once it has all come: this reply never ends, and no time
// limit would end it before the test's own bound.
TEST_F(HttpClientTest, AnEndlessReplyIsCutOffAtTheCapAndTheQueueGoesOn) {
    auto r = request(server_.url("/endless"), "endless");
    r->setMaxResponseBytes(100000);
    r->setStallTimeout(60);
    HttpClient::getInstance()->send(r);
    send(server_.url("/echo?i=1"), "next");
    ASSERT_TRUE(deliveredCount(2));
    EXPECT_EQ(deliveries_[0].tag, "endless");
    EXPECT_FALSE(deliveries_[0].succeed);
    EXPECT_TRUE(deliveries_[0].body.empty());
    EXPECT_THAT(deliveries_[0].error, HasSubstr("longer than 100000 bytes"));
    EXPECT_TRUE(deliveries_[1].succeed) << deliveries_[1].error;
    EXPECT_EQ(deliveries_[1].body, "1");
    EXPECT_THAT(log(), Contains(AllOf(HasSubstr("/endless cut off"), Not(HasSubstr("?")))));
}

TEST_F(HttpClientTest, LargeBodiesTravelWholeBothWays) {
    const std::string body = randomBytes(6 * 1024 * 1024);
    auto r = request(server_.url("/echo-body"), "large", 0, HttpRequest::Type::POST);
    r->setHeaders({"Content-Type: application/octet-stream"});
    r->setRequestData(body.data(), body.size());
    HttpClient::getInstance()->send(r);
    r.reset();  // the client holds the request until its callback has run
    ASSERT_TRUE(deliveredCount(1));
    EXPECT_TRUE(deliveries_[0].succeed);
    EXPECT_EQ(deliveries_[0].body.size(), body.size());
    EXPECT_TRUE(deliveries_[0].body == body);
}

TEST_F(HttpClientTest, AMultipartUploadArrivesWhole) {
    const std::string boundary = "C4CA8000";
    const std::string picture = randomBytes(200 * 1024);
    const std::string crlf = "\r\n";
    auto textPart = [&](const std::string& name, const std::string& value) {
        return crlf + "--" + boundary + crlf + "Content-Disposition: form-data; name=\"" + name +
               "\"" + crlf + "Content-type: text/plain; charset=\"utf-8\"" + crlf + crlf + value;
    };
    std::string body = textPart("sessiontoken", "tok") + textPart("username", "bob");
    body += crlf + "--" + boundary + crlf;
    body += "Content-Disposition: form-data; name=\"file\" ; filename=\"avatar.jpg\" " + crlf;
    body += "Content-type: application/octet-stream " + crlf + crlf + picture;
    body += crlf + "--" + boundary + "--" + crlf;

    auto r = request(server_.url("/upload"), "", 0, HttpRequest::Type::POST);
    r->setHeaders({"Content-Type: multipart/form-data; boundary=" + boundary});
    r->setRequestData(body.data(), body.size());
    HttpClient::getInstance()->sendImmediate(r);
    ASSERT_TRUE(deliveredCount(1));
    EXPECT_TRUE(deliveries_[0].succeed) << deliveries_[0].error;
    EXPECT_EQ(deliveries_[0].body, R"({"status":1,"url":"http://pictures/a.jpg"})");

    const test_http::ServerRequest received = server_.lastUpload();
    EXPECT_EQ(received.headers.at("content-type"), "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(received.headers.at("content-length"), std::to_string(body.size()));
    EXPECT_TRUE(received.body == body) << "the body arrives byte for byte";
}

TEST_F(HttpClientTest, FailureLogLinesNeverShowQueriesOrPasswords) {
    const std::string port = std::to_string(server_.port());
    const std::string closed = std::to_string(closed_.port());
    struct Case {
        std::string url;
        double timeout;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {refusedUrl("/user/login?username=bob&password=hunter2"), 0,
         "GET http://127.0.0.1:" + closed + "/user/login failed"},
        {server_.url("/status/500?sessiontoken=hunter2#hunter2"), 0,
         "GET http://127.0.0.1:" + port + "/status/500 answered HTTP 500"},
        {server_.url("/hold?password=hunter2"), 0.3,
         "GET http://127.0.0.1:" + port + "/hold failed"},
        {"http://bob:hunter2@127.0.0.1:" + closed + "/x?y=hunter2", 0,
         "GET http://127.0.0.1:" + closed + "/x failed"},
    };
    for (const auto& c : cases) {
        log_.clear();
        deliveries_.clear();
        send(c.url, "t", c.timeout);
        ASSERT_TRUE(deliveredCount(1));
        auto lines = log();
        SCOPED_TRACE(c.logged);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], HasSubstr(c.logged));
        EXPECT_THAT(lines[0], Not(HasSubstr("hunter2")));
        EXPECT_THAT(lines[0], Not(HasSubstr("?")));
        EXPECT_THAT(lines[0], Not(HasSubstr("bob")));
    }
}

TEST_F(HttpClientTest, ShutdownCancelsWhatIsPendingAndTheClientStartsAgain) {
    send(server_.url("/hold?id=a"), "held", 60);
    sendImmediate(server_.url("/hold?id=b"), "immediate", 60);
    ASSERT_TRUE(waitUntil([&] { return server_.heldCount() == 2; }));
    send(server_.url("/echo?i=1"), "queued1");
    send(server_.url("/echo?i=2"), "queued2");

    HttpClient::getInstance()->shutdown();
    engine::MainThreadQueue::instance().drain();
    ASSERT_EQ(deliveries_.size(), 4u);
    EXPECT_EQ(deliveries_[2].tag, "queued1");
    EXPECT_EQ(deliveries_[3].tag, "queued2");
    for (const auto& d : deliveries_) {
        EXPECT_FALSE(d.succeed) << d.tag;
        EXPECT_THAT(d.error, HasSubstr("cancelled")) << d.tag;
    }
    EXPECT_TRUE(log().empty());  // a cancellation is no fault

    send(server_.url("/echo?i=3"), "again");
    sendImmediate(server_.url("/echo?i=4"), "again immediate");
    ASSERT_TRUE(deliveredCount(6));
    EXPECT_TRUE(find("again")->succeed);
    EXPECT_TRUE(find("again immediate")->succeed);
}
