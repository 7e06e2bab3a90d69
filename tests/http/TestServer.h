#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace test_http {

// A request as a test server received it.
struct ServerRequest {
    std::string method;
    std::string target;                          // path and query, as sent
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    int remotePort = 0;  // tells connections apart

    std::string path() const;
    // The query value of `name`, taken as sent (tests use plain values); "" when absent.
    std::string param(const std::string& name) const;
};

// Writes the answer to one request: either whole, or chunked as it is produced. A write to a
// client that hung up returns false.
class ServerReply {
public:
    virtual ~ServerReply() = default;
    virtual bool send(int status, const std::string& body, const std::string& contentType) = 0;
    virtual bool beginChunked(int status, const std::string& contentType) = 0;
    virtual bool chunk(const std::string& bytes) = 0;
    virtual bool endChunked() = 0;
};

// An HTTP/1.1 server on 127.0.0.1 at an ephemeral port for the suites, with TLS when given a
// certificate and key. Each connection has a thread of its own and keeps alive; the handler
// runs on it, so a handler may block (held replies) or stream. A request the handler leaves
// unanswered gets a 404.
class TestServer {
public:
    using Handler = std::function<void(const ServerRequest&, ServerReply&)>;
    struct Tls {
        std::string certificatePath;
        std::string keyPath;
    };

    explicit TestServer(Handler handler, const Tls* tls = nullptr);
    ~TestServer();  // closes every connection and joins its thread; release held handlers first
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }  // -1 when it could not listen

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
};

}  // namespace test_http
