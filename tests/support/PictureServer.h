#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace test_http {
class TestServer;
}  // namespace test_http

namespace test_support {

// Where avatar pictures live: a plain HTTP server on 127.0.0.1 at an ephemeral port that
// answers the bytes set for a name (404 for any other) and counts the requests of each name. A
// held name keeps its requests waiting until it or every name is released.
class PictureServer {
public:
    PictureServer();
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    bool ok() const;
    std::string url(const std::string& name) const;
    void set(const std::string& name, const std::string& bytes);
    // `name` answers `head`, then zero bytes without end for as long as the client reads.
    void setEndless(const std::string& name, const std::string& head);
    int requests(const std::string& name) const;
    void hold(const std::string& name);
    void release(const std::string& name);
    void release();

private:
    std::unique_ptr<test_http::TestServer> server_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::string> held_;
    std::map<std::string, std::string> pictures_;
    std::map<std::string, std::string> endless_;  // name to head
    std::map<std::string, int> counts_;
};

}  // namespace test_support
