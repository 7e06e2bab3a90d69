#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "android/PeerMessage.h"

namespace android {

// The Java activity as seen from the library: it receives every message the
// system sends through JniHelper and answers through the registered
// NativeEntry, as the device would.
//
// Answers follow a script keyed by message name. A responder builds the
// answer texts (none, one or several, sent in order) when the answer is due,
// on the thread that delivers it. An answer travels either inside the send
// call on the sender's thread, or on the peer's own thread once its delay has
// passed on the peer's clock: virtual by default (only advance() moves it),
// real for programs. Unscripted messages are only recorded.
//
// Thread-safe: the system may send while answers are being delivered.
class HostPeer {
public:
    using Responder = std::function<std::vector<std::string>(const PeerMessage&)>;

    class Delivery {
    public:
        static Delivery onCallingThread() { return Delivery(true, 0.0); }
        static Delivery onPeerThread(double delaySeconds = 0.0) {
            return Delivery(false, delaySeconds);
        }
        bool inlineCall() const { return inline_; }
        double delaySeconds() const { return delay_; }

    private:
        Delivery(bool inlineCall, double delay) : inline_(inlineCall), delay_(delay) {}
        bool inline_;
        double delay_;
    };

    enum class Clock { Virtual, Real };

    static HostPeer& instance();

    HostPeer() = default;
    ~HostPeer();
    HostPeer(const HostPeer&) = delete;
    HostPeer& operator=(const HostPeer&) = delete;

    // The Java method's body: records the message, then answers by script.
    void receive(const std::string& text);

    // Scripts the answer to every message named `name` (replacing an earlier
    // script for it).
    void on(const std::string& name, Responder responder,
            Delivery delivery = Delivery::onPeerThread());
    void answer(const std::string& name, const std::string& text,
                Delivery delivery = Delivery::onPeerThread());
    // Sends a message nobody asked for (the push token, a malformed text).
    void send(const std::string& text, Delivery delivery = Delivery::onPeerThread());

    // The runner's script: a plausible device record followed by a push
    // token, a Facebook token signed by SigningKey, friends invited, three store
    // products, purchases that succeed with receipts signed by SigningKey, and
    // camera and gallery pictures written as
    // small PNG files into `writableFolder`. All answered on the peer thread.
    void installDefaults(const std::string& writableFolder);

    std::vector<PeerMessage> messages() const;
    std::vector<PeerMessage> messagesNamed(const std::string& name) const;

    // Set before anything is queued; queued answers keep their due times.
    void setClock(Clock clock);
    // Moves the virtual clock; answers that fall due go out on the peer thread.
    void advance(double seconds);

    // Messages whose answers wait on the peer thread and were not yet taken up.
    size_t pendingAnswers() const;
    // Answers handed to the native entry so far.
    size_t deliveredCount() const;
    // Waits until `count` answers have been handed to the entry (bounded).
    bool waitForDelivered(size_t count, std::chrono::milliseconds limit) const;

    // Stops the peer thread (dropping what is queued), forgets the script
    // and the records, and returns to a virtual clock at 0. For set-up and
    // tear-down: call it while nothing sends and not from a responder.
    void reset();

private:
    struct Rule {
        Responder responder;
        Delivery delivery = Delivery::onCallingThread();
    };
    struct Queued {
        Responder responder;
        PeerMessage message;
    };

    void dispatch(const Responder& responder, const PeerMessage& message, Delivery delivery);
    void deliver(const std::string& text);
    void run();
    double nowLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable delivered_;
    std::vector<PeerMessage> messages_;
    std::map<std::string, Rule> script_;
    std::map<std::pair<double, uint64_t>, Queued> queue_;  // by due time, then order sent
    uint64_t sequence_ = 0;
    size_t deliveredCount_ = 0;
    Clock clock_ = Clock::Virtual;
    double virtualNow_ = 0.0;
    std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace android
