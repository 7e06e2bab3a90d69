#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sim {

// One request as it arrived, read whole.
struct HttpRequest {
    std::string method;                             // "GET", "POST", ...
    std::string path;                               // percent-decoded, without the query
    std::multimap<std::string, std::string> query;  // decoded ("+" is a blank), in order
    std::map<std::string, std::string> headers;     // names in lower case; the first of each
    std::string body;
    std::string peerAddress;  // the client's IP address

    std::string header(const std::string& lowerCaseName) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
};

// A small HTTP/1.1 server on its own threads. Every request is held to limits
// before the service sees it, so that slow or huge requests from a few clients
// cannot stop it: the request line and header fields are bounded in bytes and
// in number, the body by its declared length before a byte of it is read, and
// the whole request (and the reply's writing) by a time. Connections that exceed
// a limit get their status (400, 408, 413, 431) and are closed. A connection is
// kept open for its client's next request (HTTP/1.1 keep-alive): it waits for that
// request's first byte at most the idle time, and the request's own time starts
// there. The listen backlog holds a burst of connections. Sockets wait on a few I/O
// threads. Each request is routed once, on the I/O thread that read it: an answer that may
// block (a password hash, a held reply) is handed to a pool of workers, so it stalls no
// socket; the I/O thread answers any other itself, sparing two hand-overs between threads.
class HttpServer {
public:
    struct Limits {
        size_t maxHeaderBytes = 16 * 1024;
        size_t maxHeaderCount = 64;
        size_t maxBodyBytes = 16 * 1024;  // any method but POST
        size_t maxPostBodyBytes = 4 * 1024 * 1024 + 64 * 1024;
        // A connection's first request: from its accept to the last byte; a kept
        // connection's next one: from its first byte.
        std::chrono::milliseconds requestTime{10000};
        std::chrono::milliseconds idleTime{10000};  // a kept connection's wait for its next
        int backlog = 4096;
        size_t maxConnections = 2048;  // more are closed as they arrive
        // From one client address, so that one client's sockets never take them all;
        // more from it are closed as they arrive.
        size_t maxConnectionsPerAddress = 512;
        unsigned ioThreads = 0;  // 0: as many as cores, at least 4
        unsigned workers = 0;  // 0: twice the cores, at least 16
    };
    // How one request is answered, decided once when it has been read.
    struct Answer {
        // Whether `run` may block its thread; then a worker runs it.
        bool mayBlock = true;
        std::function<void(HttpResponse& response)> run;
    };
    // Decides how `request` is answered; runs on an I/O thread, so it must not block itself.
    using Router = std::function<Answer(HttpRequest&& request)>;

    HttpServer(Limits limits, Router router);
    ~HttpServer();  // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; port 0 picks a free one. Gives the port, or -1 with `error`.
    int listen(const std::string& host, int port, std::string& error);
    // Serves on threads of its own until stop().
    void start();
    // Closes the listener and every connection (idle ones at once), abandons requests
    // not yet handed to the handler, waits for the handlers that run, and joins the
    // threads.
    void stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sim
