#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A bare HTTP/1.1 server on 127.0.0.1 that keeps every request byte for byte (target, headers,
// body) and answers each with the next scripted reply, or {"status":1} when none is left. One
// request per connection. Stands where the service or the upload server would, to see exactly
// what the client sends.
class CapturePeer {
public:
    struct Request {
        std::string method;
        std::string target;                          // path and query, as sent
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
    };

    CapturePeer();
    ~CapturePeer();
    CapturePeer(const CapturePeer&) = delete;
    CapturePeer& operator=(const CapturePeer&) = delete;

    bool ok() const { return listener_ >= 0; }
    // "http://127.0.0.1:PORT"
    std::string origin() const;

    void script(Reply reply);
    std::vector<Request> requests() const;

private:
    void serve();
    void answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::deque<Reply> replies_;
    std::vector<Request> requests_;
};
