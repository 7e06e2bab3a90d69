#include "LocalHttpServer.h"

#include <stdexcept>

LocalHttpServer::LocalHttpServer(const test_http::TestServer::Tls* tls)
    : scheme_(tls ? "https" : "http"),
      server_(std::make_unique<test_http::TestServer>(
          [this](const test_http::ServerRequest& request, test_http::ServerReply& reply) {
              handle(request, reply);
          },
          tls)) {
    if (server_->port() <= 0) throw std::runtime_error("cannot bind the test server");
}

LocalHttpServer::~LocalHttpServer() {
    release();
    server_.reset();
}

void LocalHttpServer::handle(const test_http::ServerRequest& req, test_http::ServerReply& res) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        arrivals_.push_back({req.target, req.remotePort});
    }
    const std::string path = req.path();
    const bool get = req.method == "GET";
    const bool post = req.method == "POST";
    if (get && path == "/echo") {
        res.send(200, req.param("i"), "text/plain");
    } else if (get && path.rfind("/status/", 0) == 0) {
        res.send(std::stoi(path.substr(8)), "", "text/plain");
    } else if (get && path == "/zeros") {
        res.send(200, zeroBody(), "application/octet-stream");
    } else if (get && path == "/bytes") {
        res.send(200, std::string(std::stoul(req.param("n")), 'x'), "application/octet-stream");
    } else if (get && path == "/endless") {
        // Ends only when a write fails: the client hung up.
        const std::string chunk(16 * 1024, 'x');
        if (!res.beginChunked(200, "application/octet-stream")) return;
        while (res.chunk(chunk)) {
        }
    } else if (get && path == "/hold") {
        waitForRelease();
        res.send(200, req.param("id"), "text/plain");
    } else if (get && path == "/trickle") {
        const size_t count = std::stoul(req.param("n"));
        if (!res.beginChunked(200, "text/plain")) return;
        for (size_t sent = 0; sent < count; ++sent) {
            pause(std::chrono::milliseconds(200));
            if (!res.chunk(std::string(1, static_cast<char>('0' + sent % 10)))) return;
        }
        res.endChunked();
    } else if (get && path == "/stall") {
        if (!res.beginChunked(200, "text/plain")) return;
        waitForRelease();
        res.endChunked();
    } else if (post && path == "/echo-body") {
        res.send(200, req.body, "application/octet-stream");
    } else if (post && path == "/upload") {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lastUpload_ = req;
        }
        res.send(200, R"({"status":1,"url":"http://pictures/a.jpg"})", "application/json");
    }
}

void LocalHttpServer::pause(std::chrono::milliseconds length) {
    std::unique_lock<std::mutex> lock(mutex_);
    released_.wait_for(lock, length, [this] { return releasedFlag_; });
}

void LocalHttpServer::waitForRelease() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++held_;
    released_.wait(lock, [this] { return releasedFlag_; });
    --held_;
}

std::string LocalHttpServer::url(const std::string& target) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(server_->port()) + target;
}

std::string LocalHttpServer::zeroBody() {
    return std::string("a\0b\0\0c\0", 7);
}

void LocalHttpServer::release() {
    std::lock_guard<std::mutex> lock(mutex_);
    releasedFlag_ = true;
    released_.notify_all();
}

int LocalHttpServer::heldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

std::vector<LocalHttpServer::Arrival> LocalHttpServer::arrivals() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrivals_;
}

test_http::ServerRequest LocalHttpServer::lastUpload() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastUpload_;
}
