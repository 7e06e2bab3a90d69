#pragma once

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
//   POST /upload          200, keeps the parts of a multipart body (lastUpload().files)
class LocalHttpServer {
public:
    struct Arrival {
        std::string target;  // path and query as received
        int remotePort;      // tells connections apart
    };

    // Takes an httplib::SSLServer for HTTPS.
    explicit LocalHttpServer(
        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
        const std::string& scheme = "http");
    ~LocalHttpServer();

    int port() const { return port_; }
    std::string url(const std::string& target) const;

    static std::string zeroBody();

    // Lets every held /hold and /stall request answer, now and from then on.
    void release();
    int heldCount() const;
    std::vector<Arrival> arrivals() const;
    httplib::Request lastUpload() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
    int held_ = 0;
    std::vector<Arrival> arrivals_;
    httplib::Request lastUpload_;
};
