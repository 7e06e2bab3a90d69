#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sim {

// A reply sent as is, in place of what the call would answer.
struct RawReply {
    std::string body;  // any bytes, zero bytes included
    int httpStatus = 200;
    std::string contentType = "application/json; charset=utf-8";
    // The request waits unanswered until the faults are released or the
    // simulator stops; released, it then gets `body`.
    bool hold = false;
};

// Replies queued per call for its next requests, first in, first out.
class FaultInjector {
public:
    void push(const std::string& callName, RawReply reply);
    std::optional<RawReply> take(const std::string& callName);
    bool anyQueued() const;

    // Blocks the calling server thread while the reply is held. False when
    // the simulator stopped meanwhile, so the request gets no useful answer.
    bool waitWhileHeld();
    size_t heldCount() const;
    void releaseHeld();

    void open();      // at start: accept holds again
    void shutdown();  // at stop: wake every held request, drop the queued replies

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::deque<RawReply>> queued_;
    // How many replies `queued_` holds, read without the lock: a call with none queued, as
    // almost every call is, takes no lock to learn so.
    std::atomic<size_t> queuedCount_{0};
    size_t held_ = 0;
    unsigned long long releaseRound_ = 0;
    bool shutdown_ = false;
};

}  // namespace sim
