#include "support/PictureServer.h"

#include <httplib.h>

#include <chrono>

namespace test_support {

PictureServer::PictureServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_max_count(1);
    server_->set_tcp_nodelay(true);
    server_->Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        std::unique_lock<std::mutex> lock(mutex_);
        ++counts_[name];
        released_.wait_for(lock, std::chrono::seconds(20), [&] { return held_.count(name) == 0; });
        auto endless = endless_.find(name);
        if (endless != endless_.end()) {
            response.set_chunked_content_provider(
                "image/jpeg", [head = endless->second](size_t offset, httplib::DataSink& sink) {
                    const std::string chunk = offset == 0 ? head : std::string(16 * 1024, '\0');
                    return sink.write(chunk.data(), chunk.size());
                });
            return;
        }
        auto picture = pictures_.find(name);
        if (picture == pictures_.end()) {
            response.status = 404;
            return;
        }
        response.set_content(picture->second, "image/jpeg");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
}

PictureServer::~PictureServer() {
    release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

bool PictureServer::ok() const {
    return port_ > 0 && server_->is_running();
}

std::string PictureServer::url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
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
