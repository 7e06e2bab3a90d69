#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/device/HttpRequest.h"
#include "engine/device/HttpResponse.h"

namespace engine {
namespace network {

// The engine's HTTP client, on libcurl. send() queues a request for the one
// worker thread, which performs the queue first in first out over connections
// it keeps alive; sendImmediate() performs a request at once on a thread of its
// own. Every request sent gets exactly one response, success or failure, and
// its callback runs on the main thread through the MainThreadQueue.
//
// TLS certificates and host names are always verified; only http and https
// addresses are accepted. A failed exchange is written to the engine log with
// its address cut to scheme://host:port/path: queries carry passwords and
// tokens and never reach the log.
class HttpClient {
public:
    static HttpClient* getInstance();

    // Both take a shared hold on the request until its callback has returned, and give it up
    // on the main thread: no worker keeps a share past the reply, so what the callback holds
    // (weak references, retaining handles) is always released there.
    void send(std::shared_ptr<HttpRequest> request);
    void sendImmediate(std::shared_ptr<HttpRequest> request);
    // Performs the request on the calling thread and gives its response; its callback is not
    // called. For programs and tests that wait for an answer off the frame loop, never for the
    // game's main thread.
    std::shared_ptr<HttpResponse> performBlocking(std::shared_ptr<HttpRequest> request);

    // A PEM file of certificate authorities to trust instead of the system's
    // ("" for the system's); used by requests performed after the call.
    void setCaFile(const std::string& path);
    std::string getCaFile() const;

    // Stops the threads: transfers under way are cut off and, with every
    // request still queued, delivered as failures ("cancelled") in the order
    // sent, so each callback still runs once at a later drain of the main
    // thread queue. The next send starts a new worker. Called at exit too;
    // main thread only.
    void shutdown();

private:
    struct ImmediateThread {
        std::thread thread;
        bool done = false;
    };
    class Session;

    HttpClient();
    void workerLoop();
    void awaitWorkBriefly();
    void reapFinishedLocked();
    void deliver(std::shared_ptr<HttpResponse> response);
    void deliverFailure(const std::shared_ptr<HttpRequest>& request, const char* error);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::atomic<size_t> queued_{0};  // queue_.size(), readable without the lock
    std::thread worker_;
    std::list<ImmediateThread> immediates_;
    std::set<void*> activeSessions_;  // curl multi handles to wake on shutdown
    std::atomic<bool> stopping_{false};
    std::string caFile_;
};

}  // namespace network
}  // namespace engine
