/*
 * Plays the Java side of the bridge: it records incoming messages and sends scripted answers back
 * into the native entry. receive() finds the rule for a message and dispatch() either runs its
 * responder at once or queues it for the peer thread, where run() takes it up when due; both ways
 * end in deliver(). One mutex guards the script, the records, the queue and the clock. It is
 * released while responders and the native entry run, so these can send further messages or change
 * the script without deadlock.
 */
#include "android/HostPeer.h"

#include <jansson.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "android/JniHelper.h"
#include "android/NativeEntry.h"
#include "android/PeerAnswer.h"
#include "android/SigningKey.h"
#include "engine/base/Log.h"

namespace android {
namespace {

// What the static native method receives as its object: the bridge class.
const JavaObject bridgeClass{JniHelper::kBridgeClass};

// The Facebook user the runner's device is logged in as.
const char* const kDesktopFacebookUser = "100000000000009";

// The store's receipt is itself a JSON text, carried as a string.
std::string purchaseReceipt(const std::string& orderId, const std::string& productId) {
    const std::string token = "desktop-purchase-" + orderId;
    json_t* receipt = json_object();
    json_object_set_new(receipt, "orderId", json_stringn(orderId.data(), orderId.size()));
    // json_stringn gives null for text that is not valid UTF-8, and the field is then left out of
    // the receipt. The set_new calls take over the values, so only the object itself is released
    // below.
    json_object_set_new(receipt, "productId", json_stringn(productId.data(), productId.size()));
    json_object_set_new(receipt, "purchaseToken", json_stringn(token.data(), token.size()));
    json_object_set_new(receipt, "purchaseState", json_integer(0));
    char* text = json_dumps(receipt, JSON_COMPACT);
    json_decref(receipt);
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

}  // namespace

HostPeer& HostPeer::instance() {
    static HostPeer peer;  // its destructor joins the peer thread at exit
    return peer;
}

HostPeer::~HostPeer() {
    // Destroying a thread that is still joinable would end the program; reset() joins it first.
    reset();
}

void HostPeer::receive(const std::string& text) {
    PeerMessage message = PeerMessage::parse(text);
    Rule rule;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the check, so malformed texts show in messages() though they get no
        // answer.
        messages_.push_back(message);
        if (!message.wellFormed()) return;
        auto it = script_.find(message.name);
        if (it == script_.end()) return;
        // Copied so the responder can run without the lock, even if on() replaces the rule
        // meanwhile.
        rule = it->second;
    }
    dispatch(rule.responder, message, rule.delivery);
}

void HostPeer::on(const std::string& name, Responder responder, Delivery delivery) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Answers already queued hold their own copy of the old responder and are not affected.
    script_[name] = Rule{std::move(responder), delivery};
}

void HostPeer::answer(const std::string& name, const std::string& text, Delivery delivery) {
    on(name, PeerAnswer::always(text), delivery);
}

void HostPeer::send(const std::string& text, Delivery delivery) {
    dispatch(PeerAnswer::always(text), PeerMessage(), delivery);
}

void HostPeer::dispatch(const Responder& responder, const PeerMessage& message, Delivery delivery) {
    if (!responder) return;
    if (delivery.inlineCall()) {
        for (const auto& text : responder(message)) deliver(text);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A negative delay counts as none. With the virtual clock at 2.0, a delay of 0.5 is due at
    // 2.5, so advance(0.5) releases it.
    const double due = nowLocked() + (delivery.delaySeconds() > 0 ? delivery.delaySeconds() : 0);
    // The sequence number keeps keys unique, so answers due at the same moment are all kept and go
    // out in the order queued.
    queue_.emplace(std::make_pair(due, sequence_++), Queued{responder, message});
    // The thread starts with the first queued answer, and again with the first one after a
    // reset().
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
}

void HostPeer::deliver(const std::string& text) {
    const NativeEntry::Function entry = NativeEntry::get();
    if (entry == nullptr) {
        engine::Log::once("android.peer.no-entry",
                          "HostPeer: no native entry registered; answers are dropped");
        // Dropped answers are not counted, so waitForDelivered() does not see them.
        return;
    }
    const JavaString message{text};
    entry(JniHelper::getEnv(), &bridgeClass, &message);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted once the entry has returned, so whoever waits on the count knows the native
        // handler has run.
        ++deliveredCount_;
    }
    delivered_.notify_all();
}

void HostPeer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = queue_.begin();
        const double now = nowLocked();
        const double due = first->first.first;
        if (due <= now) {
            // Taken out of the queue before the lock is released, since the queue may change while
            // the responder runs. From here pendingAnswers() no longer counts it, though its texts
            // may still be on their way.
            Queued item = std::move(first->second);
            queue_.erase(first);
            lock.unlock();
            for (const auto& text : item.responder(item.message)) deliver(text);
            lock.lock();
        } else if (clock_ == Clock::Real) {
            // The wait also ends early when something new is queued; the loop then looks at the
            // front again, which may now be an earlier answer.
            wake_.wait_for(lock, std::chrono::duration<double>(due - now));
        } else {
            // Time stands still on the virtual clock, so only a notification from advance(),
            // dispatch(), setClock() or reset() can change anything.
            wake_.wait(lock);
        }
    }
}

double HostPeer::nowLocked() const {
    // The caller holds mutex_, which guards the clock's fields.
    if (clock_ == Clock::Virtual) return virtualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
}

void HostPeer::installDefaults(const std::string& writableFolder) {
    const PeerAnswer::Device device{"5f3c9a1e7b2d4c80", "TolvaneWifi", "R58M41ABCDE",
                                    "Tolvane Desktop",  "11",          "1.33"};
    const std::string token = "desktop-push-token-5f3c9a1e7b2d4c80";
    on("GetDeviceInfo", [device, token](const PeerMessage&) {
        return std::vector<std::string>{PeerAnswer::deviceInfo(device),
                                        PeerAnswer::deviceToken(token)};
    });
    on("LoginFacebook", [](const PeerMessage&) {
        return std::vector<std::string>{
            PeerAnswer::facebookLogin(SigningKey::instance().facebookToken(kDesktopFacebookUser))};
    });
    answer("SendRequestInviteFacebook",
           PeerAnswer::facebookInvite("100000000000001,100000000000002"));
    answer("LoadProductInfo",
           PeerAnswer::products({
               {"20.000 Xu", "Gói 20.000 Xu", "22.000 ₫", "com.velstra.tolvane.xu20k"},
               {"50.000 Xu", "Gói 50.000 Xu", "55.000 ₫", "com.velstra.tolvane.xu50k"},
               {"100.000 Xu", "Gói 100.000 Xu", "109.000 ₫", "com.velstra.tolvane.xu100k"},
           }));
    // Rules are copied when they are taken up, so the counter is shared between the copies; it
    // also outlives this function. The first purchase gets order DESKTOP.1, the second DESKTOP.2.
    auto orders = std::make_shared<std::atomic<int>>(0);
    on("BuyProduct", [orders](const PeerMessage& request) {
        const std::string receipt = purchaseReceipt("DESKTOP." + std::to_string(++*orders),
                                                    request.textParam("productName").value_or(""));
        return std::vector<std::string>{
            PeerAnswer::purchase(receipt, SigningKey::instance().sign(receipt))};
    });
    // Camera and gallery share one counter, so a camera picture photo_1 is followed by a gallery
    // picture photo_2 and neither takes the other's name.
    auto photos = std::make_shared<std::atomic<int>>(0);
    for (const char* request : {"TakePhotoByCamera", "TakePhotoByGallery"}) {
        on(request, [writableFolder, photos](const PeerMessage& message) {
            const std::string name = "photo_" + std::to_string(++*photos);
            return PeerAnswer::photoSaved(writableFolder, name)(message);
        });
    }
}

std::vector<PeerMessage> HostPeer::messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

std::vector<PeerMessage> HostPeer::messagesNamed(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<PeerMessage> named;
    for (const auto& message : messages_) {
        if (message.wellFormed() && message.name == name) named.push_back(message);
    }
    return named;
}

void HostPeer::setClock(Clock clock) {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = clock;
    // The real clock starts again from 0 here, while the virtual one keeps its reading.
    realStart_ = std::chrono::steady_clock::now();
    wake_.notify_all();
}

void HostPeer::advance(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The clock never runs backwards: zero and negative steps are ignored.
    if (seconds > 0) virtualNow_ += seconds;
    wake_.notify_all();
}

size_t HostPeer::pendingAnswers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

size_t HostPeer::deliveredCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return deliveredCount_;
}

bool HostPeer::waitForDelivered(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // `count` is a total since the last reset(), not a number of further answers. If it is already
    // reached this returns true at once; when the limit passes first it returns false.
    return delivered_.wait_for(lock, limit, [&] { return deliveredCount_ >= count; });
}

void HostPeer::reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so run() cannot miss it between testing the flag and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without holding the lock, which run() needs to take again before it can finish. An
    // answer being delivered is completed first.
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared only after the join; otherwise the old thread could miss the stop, and left set it
    // would make the next thread quit at once.
    stopping_ = false;
    queue_.clear();
    script_.clear();
    messages_.clear();
    sequence_ = 0;
    deliveredCount_ = 0;
    clock_ = Clock::Virtual;
    virtualNow_ = 0.0;
}

}  // namespace android
