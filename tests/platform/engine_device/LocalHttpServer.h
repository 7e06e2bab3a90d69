#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "http/TestServer.h"

// A real HTTP server on 127.0.0.1 at an ephemeral port, on threads of its own,
// with the routes the client tests talk to:
//   GET  /echo?i=N        200, body N
//   GET  /status/N        status N, empty body
//   GET  /zeros           200, a body with zero bytes in it (zeroBody())
//   GET  /bytes?n=N       200, N bytes 'x' under a Content-Length
//   GET  /endless         200, chunked bytes that never end while the client reads them
//   GET  /hold?id=X       answers 200 "X" only once release() is called
//   GET  /trickle?n=N     200, N bytes "0123456789..." sent one every 200 ms
//   GET  /stall           200 and its headers at once, then no byte until release()
//   POST /echo-body       200, the request body sent back
//   POST /upload          200, keeps the request as it arrived (lastUpload())
class LocalHttpServer {
public:
    struct Arrival {
        std::string target;  // path and query as received
        int remotePort;      // tells connections apart
    };

    // Serves HTTPS with `tls`, else HTTP.
    explicit LocalHttpServer(const test_http::TestServer::Tls* tls = nullptr);
    ~LocalHttpServer();

    int port() const { return server_->port(); }
    std::string url(const std::string& target) const;

    static std::string zeroBody();

    // Lets every held /hold and /stall request answer, now and from then on.
    void release();
    int heldCount() const;
    std::vector<Arrival> arrivals() const;
    test_http::ServerRequest lastUpload() const;

private:
    void handle(const test_http::ServerRequest& request, test_http::ServerReply& reply);
    // Paced by the clock; a release (the server closing) stops the pacing.
    void pause(std::chrono::milliseconds length);
    void waitForRelease();

    std::string scheme_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
    int held_ = 0;
    std::vector<Arrival> arrivals_;
    test_http::ServerRequest lastUpload_;
    std::unique_ptr<test_http::TestServer> server_;  // last: stops before the state above goes
};
