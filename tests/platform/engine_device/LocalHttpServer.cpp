#include "LocalHttpServer.h"

#include <chrono>
#include <stdexcept>

#include "DrainUntil.h"

LocalHttpServer::LocalHttpServer(std::unique_ptr<httplib::Server> server, const std::string& scheme)
    : server_(std::move(server)), scheme_(scheme) {
    auto& s = *server_;
    s.set_tcp_nodelay(true);
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard<std::mutex> lock(mutex_);
        arrivals_.push_back({req.target, req.remote_port});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("i"), "text/plain");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
    });
    s.Get("/zeros", [](const httplib::Request&, httplib::Response& res) {
        std::string body = zeroBody();
        res.set_content(body.data(), body.size(), "application/octet-stream");
    });
    s.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'),
                        "application/octet-stream");
    });
    s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t, httplib::DataSink& sink) {
                                             // Ends only when a write fails: the client hung up.
                                             const std::string chunk(16 * 1024, 'x');
                                             return sink.write(chunk.data(), chunk.size());
                                         });
    });
    s.Get("/hold", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++held_;
        released_.wait(lock, [this] { return releasedFlag_; });
        --held_;
        res.set_content(req.get_param_value("id"), "text/plain");
    });
    s.Get("/trickle", [this](const httplib::Request& req, httplib::Response& res) {
        const size_t count = std::stoul(req.get_param_value("n"));
        res.set_chunked_content_provider(
            "text/plain", [this, count, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
                if (sent == count) {
                    sink.done();
                    return true;
                }
                {
                    // Paced by the clock; a release (the server closing) stops the pacing.
                    std::unique_lock<std::mutex> lock(mutex_);
                    released_.wait_for(lock, std::chrono::milliseconds(200),
                                       [this] { return releasedFlag_; });
                }
                const char byte = static_cast<char>('0' + sent % 10);
                ++sent;
                return sink.write(&byte, 1);
            });
    });
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++held_;
            released_.wait(lock, [this] { return releasedFlag_; });
            --held_;
            sink.done();
            return true;
        });
    });
    s.Post("/echo-body", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body.data(), req.body.size(), "application/octet-stream");
    });
    s.Post("/upload", [this](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) {
        httplib::Request copy = req;
        httplib::MultipartFormData* part = nullptr;
        bool read = reader(
            [&](const httplib::MultipartFormData& header) {
                part = &copy.files.emplace(header.name, header)->second;
                return true;
            },
            [&](const char* data, size_t size) {
                part->content.append(data, size);
                return true;
            });
        std::lock_guard<std::mutex> lock(mutex_);
        lastUpload_ = copy;
        res.status = read ? 200 : 400;
        res.set_content(R"({"status":1,"url":"http://pictures/a.jpg"})", "application/json");
    });

    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind the test server");
    thread_ = std::thread([&s] { s.listen_after_bind(); });
    if (!waitUntil([&s] { return s.is_running(); })) {
        throw std::runtime_error("the test server did not start");
    }
}

LocalHttpServer::~LocalHttpServer() {
    release();
    server_->stop();
    thread_.join();
}

std::string LocalHttpServer::url(const std::string& target) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + target;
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

httplib::Request LocalHttpServer::lastUpload() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastUpload_;
}
