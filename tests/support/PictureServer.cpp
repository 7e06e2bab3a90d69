/*
 * Serves pictures from memory over HTTP, with one handler lambda that shares its maps with the
 * test thread under a single mutex. A request is counted first, then waits while its name is held,
 * and is then answered from the endless heads, from the pictures or with a 404, in that order. A
 * test can therefore hold a name, see its count rise, change the bytes and release it.
 */
#include "support/PictureServer.h"

#include "http/TestServer.h"

#include <chrono>

namespace test_support {

PictureServer::PictureServer() {
    server_ = std::make_unique<test_http::TestServer>(
        [this](const test_http::ServerRequest& request, test_http::ServerReply& reply) {
            // Drops the leading slash so that the key matches the name given to url(): "/a.jpg" is
            // counted and looked up as "a.jpg".
            const std::string name = request.path().substr(1);
            std::unique_lock<std::mutex> lock(mutex_);
            ++counts_[name];
            // Waiting gives up the mutex, so hold, release and set still work meanwhile. After 20
            // seconds the request is answered even if its name is still held.
            released_.wait_for(lock, std::chrono::seconds(20),
                               [&] { return held_.count(name) == 0; });
            auto endless = endless_.find(name);
            if (endless != endless_.end()) {
                // Copied because the lock goes before the endless writing starts; keeping it would
                // block every other request and call.
                const std::string head = endless->second;
                lock.unlock();
                // Ends only when a write fails: the client hung up.
                if (!reply.beginChunked(200, "image/jpeg") || !reply.chunk(head)) return;
                const std::string zeros(16 * 1024, '\0');
                while (reply.chunk(zeros)) {
                }
                return;
            }
            auto picture = pictures_.find(name);
            if (picture == pictures_.end()) {
                reply.send(404, "", "text/plain");
                return;
            }
            reply.send(200, picture->second, "image/jpeg");
        });
}

PictureServer::~PictureServer() {
    // Wakes held requests before the server goes. The reset is explicit because server_ is
    // declared first and would otherwise outlive the mutex and maps its handler uses.
    release();
    server_.reset();
}

bool PictureServer::ok() const {
    return server_->port() > 0;
}

std::string PictureServer::url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + "/" + name;
}

void PictureServer::set(const std::string& name, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    pictures_[name] = bytes;
}

void PictureServer::setEndless(const std::string& name, const std::string& head) {
    std::lock_guard<std::mutex> lock(mutex_);
    endless_[name] = head;
}

int PictureServer::requests(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto count = counts_.find(name);
    return count == counts_.end() ? 0 : count->second;
}

void PictureServer::hold(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.insert(name);
}

void PictureServer::release(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.erase(name);
    }
    released_.notify_all();
}

void PictureServer::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.clear();
    }
    released_.notify_all();
}
}  // namespace test_support
