/*
 * Performs each HttpRequest as a libcurl transfer and turns the outcome into an HttpResponse, on a
 * background thread for send and sendImmediate or on the caller's thread for performBlocking. A
 * Session owns one thread's curl handles; it configures them, drives the transfer and sorts
 * success from the kinds of failure. Background results pass through deliver to the main thread
 * queue, where the callback runs. mutex_ guards the request queue, the threads, the CA path and
 * the set of handles shutdown wakes, while stopping_ and queued_ are atomics so that loops can
 * read them without it.
 */
#include "engine/device/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {
namespace network {
namespace {

const char* const kCancelled = "cancelled: the HTTP client was shut down";
const char* const kNoThread = "the HTTP client could not start a thread";

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET:
            return "GET";
        case HttpRequest::Type::POST:
            return "POST";
        case HttpRequest::Type::PUT:
            return "PUT";
        case HttpRequest::Type::DELETE:
            return "DELETE";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new type is left out.
    return "GET";
}

// scheme://host:port/path of an address: no user, password, query or fragment.
std::string addressForLog(const std::string& url) {
    std::string out = "(unreadable address)";
    CURLU* parsed = curl_url();
    // With no flags libcurl does not guess a scheme, so an address without one stays "(unreadable
    // address)" and its raw text is not logged.
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        auto part = [&](CURLUPart which, unsigned int flags) {
            char* text = nullptr;
            std::string value;
            if (curl_url_get(parsed, which, &text, flags) == CURLUE_OK && text) value = text;
            curl_free(text);
            return value;
        };
        // CURLU_DEFAULT_PORT fills in the scheme's own port when the address names none, so a
        // plain https address is logged with ":443".
        std::string port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
        out = part(CURLUPART_SCHEME, 0) + "://" + part(CURLUPART_HOST, 0) +
              (port.empty() ? "" : ":" + port) + part(CURLUPART_PATH, 0);
    }
    curl_url_cleanup(parsed);
    return out;
}

// Where a reply's body goes while it arrives, with the request's cap on its length.
struct BodySink {
    std::vector<char>* body = nullptr;
    size_t cap = 0;  // 0: none
    bool overflowed = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* sink = static_cast<BodySink*>(userData);
    const size_t length = size * count;
    // Subtracting keeps the sum from overflowing, and cannot wrap because the body never grows
    // past the cap. With a cap of 10 and 8 bytes held, a chunk of 2 fits; a chunk of 3 exceeds the
    // remaining 2 and is refused whole.
    if (sink->cap > 0 && length > sink->cap - sink->body->size()) {
        sink->overflowed = true;
        return 0;  // anything short of `length` makes libcurl abort the transfer
    }
    sink->body->insert(sink->body->end(), data, data + length);
    return length;
}

void logFailure(const HttpRequest& request, const std::string& what) {
    Log::write("HttpClient: " + std::string(methodName(request.getRequestType())) + " " +
               addressForLog(request.getUrl()) + " " + what);
}

}  // namespace

// One thread's libcurl state: a multi handle, so that shutdown can wake the
// thread out of a transfer at once, and one easy handle reused for every
// request, so that its connections stay alive between requests.
class HttpClient::Session {
public:
    explicit Session(HttpClient* client)
        : client_(client), multi_(curl_multi_init()), easy_(curl_easy_init()) {
        // Registers the handle so that shutdown can wake this thread. The lock is taken here, so a
        // Session must not be created or destroyed by a thread already holding mutex_.
        std::lock_guard<std::mutex> lock(client_->mutex_);
        client_->activeSessions_.insert(multi_);
    }

    ~Session() {
        {
            // The handle leaves the set before it is freed: shutdown wakes handles under the same
            // lock, so it cannot reach one that is already cleaned up.
            std::lock_guard<std::mutex> lock(client_->mutex_);
            client_->activeSessions_.erase(multi_);
        }
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Takes the thread's hold on the request: from here on only the response holds it.
    std::shared_ptr<HttpResponse> perform(std::shared_ptr<HttpRequest> held) {
        auto response = std::make_shared<HttpResponse>(std::move(held));
        // Stays valid throughout, since the response owns the request. The body that configure
        // hands to libcurl by pointer depends on this too.
        const HttpRequest* request = response->getHttpRequest();
        char errorText[CURL_ERROR_SIZE] = "";
        // Starts as a failure, so that missing curl handles or a refused add end in the error
        // branch below rather than pass for success.
        CURLcode result = CURLE_FAILED_INIT;
        bool cancelled = false;
        long status = 0;
        BodySink sink{response->getResponseData(), request->getMaxResponseBytes()};
        if (multi_ && easy_) {
            curl_slist* headers = configure(*request, sink, errorText);
            if (curl_multi_add_handle(multi_, easy_) == CURLM_OK) {
                cancelled = run(result);
                curl_multi_remove_handle(multi_, easy_);
            }
            // libcurl uses the header list without copying it, so it is freed only after the
            // transfer has ended and the easy handle is detached.
            curl_slist_free_all(headers);
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        }
        response->setResponseCode(status);
        // The order of these tests matters. A cut-off transfer leaves result at CURLE_OK, and an
        // overflow also shows up as a libcurl write error, so both are tested before result to
        // give their own message.
        if (cancelled) {
            response->setErrorBuffer(kCancelled);
        } else if (sink.overflowed) {
            // Half a body is of no use to anyone: none is delivered.
            response->getResponseData()->clear();
            const std::string tooLong =
                "the reply is longer than " + std::to_string(sink.cap) + " bytes";
            response->setErrorBuffer(tooLong);
            logFailure(*request, "cut off: " + tooLong);
        } else if (result != CURLE_OK) {
            // The caller gets libcurl's detailed text when there is one; the log gets only the
            // generic text for the code.
            response->setErrorBuffer(errorText[0] ? errorText : curl_easy_strerror(result));
            logFailure(*request, std::string("failed: ") + curl_easy_strerror(result));
        } else if (status < 200 || status > 299) {
            // Redirects are not followed, as configure never turns that on, so a 302 ends here as
            // a failure. Unlike an overflow, the body received is kept, so the callback can read
            // the server's error page.
            response->setErrorBuffer("HTTP status " + std::to_string(status));
            logFailure(*request, "answered HTTP " + std::to_string(status));
        } else {
            response->setSucceed(true);
        }
        return response;
    }

private:
    curl_slist* configure(const HttpRequest& request, BodySink& sink, char* errorText) {
        CURL* h = easy_;
        curl_easy_reset(h);  // nothing of the previous request carries over
        curl_easy_setopt(h, CURLOPT_URL, request.getUrl().c_str());
        // Keeps libcurl from using signals for its time-outs, which is unsafe in a program with
        // several threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        // The request counts in seconds and libcurl in milliseconds: the default 30.0 becomes
        // 30000.
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                         std::lround(request.getConnectTimeout() * 1000.0));
        // A slow reply that keeps coming is let through; only one that stops is ended.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.getStallTimeout()));
        if (request.getTimeout() > 0) {
            curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, std::lround(request.getTimeout() * 1000.0));
        }
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        std::string caFile = client_->getCaFile();
        // Without a file set, the option stays at its value after the reset, libcurl's default
        // authorities.
        if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());

        const auto& body = request.getRequestData();
        HttpRequest::Type type = request.getRequestType();
        bool sendsBody = type == HttpRequest::Type::POST || type == HttpRequest::Type::PUT ||
                         (type == HttpRequest::Type::DELETE && !body.empty());
        if (type == HttpRequest::Type::GET) curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        // Replaces only the method word. PUT, and DELETE with a body, are otherwise sent the way
        // libcurl sends a POST; DELETE without a body goes out like a GET under another name.
        if (type == HttpRequest::Type::PUT || type == HttpRequest::Type::DELETE) {
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, methodName(type));
        }
        if (sendsBody) {
            curl_easy_setopt(h, CURLOPT_POST, 1L);
            // The explicit size lets zero bytes through, as libcurl would otherwise measure the
            // body with strlen. The data is not copied, and an empty body passes "" because a null
            // pointer would make libcurl ask a read callback for it.
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
        }

        curl_slist* headers = nullptr;
        for (const auto& line : request.getHeaders()) {
            headers = curl_slist_append(headers, line.c_str());
        }
        // A large body would otherwise wait up to a second for "100 Continue".
        if (sendsBody) headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
        return headers;
    }

    // Drives the transfer to its end; true when shutdown cut it off.
    bool run(CURLcode& result) {
        result = CURLE_OK;
        int running = 1;
        for (;;) {
            if (curl_multi_perform(multi_, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                return false;
            }
            // Tested before stopping_, so a transfer that finished just as shutdown began is still
            // reported with its real outcome.
            if (running == 0) break;
            if (client_->stopping_.load()) return true;
            // Sleeps until there is socket activity, a libcurl timer is due, a second has passed
            // or shutdown wakes it. A wake-up sent between the stopping_ test and this call is not
            // lost: it makes the poll return at once.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        // Only one easy handle is ever attached, so a finished message belongs to this transfer.
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg == CURLMSG_DONE) result = message->data.result;
        }
        return false;
    }

    HttpClient* client_;
    CURLM* multi_;
    CURL* easy_;
};

namespace {

// Joins the threads before the libraries beneath them clean up at exit.
struct ShutdownAtExit {
    HttpClient* client;
    ~ShutdownAtExit() { client->shutdown(); }
};

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient* instance = new HttpClient();  // never destroyed: callbacks name it
    static ShutdownAtExit guard{instance};
    return instance;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

void HttpClient::setCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    caFile_ = path;
}

std::string HttpClient::getCaFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return caFile_;
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_.load()) {
        deliverFailure(request, kCancelled);
        return;
    }
    // The worker starts with the first send, and again with the first one after a shutdown, which
    // leaves worker_ empty. The new thread's Session waits for mutex_, held here until the request
    // is queued.
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread([this] { workerLoop(); });
        } catch (const std::system_error&) {
            deliverFailure(request, kNoThread);
            return;
        }
    }
    queue_.push_back(std::move(request));
    queued_.store(queue_.size(), std::memory_order_release);
    wake_.notify_one();
}

void HttpClient::sendImmediate(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_.load()) {
        deliverFailure(request, kCancelled);
        return;
    }
    // Finished threads are joined here, on the next immediate send, or else by shutdown.
    reapFinishedLocked();
    auto slot = immediates_.emplace(immediates_.end());
    try {
        // The request is captured by copy so that the catch below can still deliver it, then moved
        // into perform so that the thread keeps no share. The slot iterator stays valid while
        // other entries are erased or the list is spliced, as std::list guarantees.
        slot->thread = std::thread([this, request, slot]() mutable {
            {
                // The inner scope destroys the Session before the lock below is taken; its
                // destructor locks mutex_ itself and would otherwise deadlock.
                Session session(this);
                deliver(session.perform(std::move(request)));
            }
            std::lock_guard<std::mutex> lock(mutex_);
            slot->done = true;
        });
    } catch (const std::system_error&) {
        immediates_.erase(slot);
        deliverFailure(request, kNoThread);
    }
}

std::shared_ptr<HttpResponse> HttpClient::performBlocking(std::shared_ptr<HttpRequest> request) {
    if (!request) return nullptr;
    Session session(this);
    return session.perform(std::move(request));
}

void HttpClient::reapFinishedLocked() {
    for (auto it = immediates_.begin(); it != immediates_.end();) {
        if (it->done) {
            // Joining under the lock cannot deadlock: done is set under mutex_ as the thread's
            // last step, so a thread seen as done has already released it.
            it->thread.join();
            it = immediates_.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::workerLoop() {
    // Lives as long as the worker, so connections are reused from one request to the next.
    Session session(this);
    for (;;) {
        awaitWorkBriefly();
        std::shared_ptr<HttpRequest> request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_.load() || !queue_.empty(); });
            // Leaves before taking a request, so that whatever is still queued remains for
            // shutdown to answer.
            if (stopping_.load()) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            queued_.store(queue_.size(), std::memory_order_release);
        }
        deliver(session.perform(std::move(request)));
    }
}

// A request sent from a response callback (the usual chain of service calls)
// arrives within microseconds; waiting for it awake saves the wake-up of a
// sleeping thread, which costs as much as a local exchange itself.
void HttpClient::awaitWorkBriefly() {
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    // Only a hint: the locked wait in workerLoop decides whether there is work, so giving up after
    // 200 microseconds loses nothing.
    while (queued_.load(std::memory_order_acquire) == 0 && !stopping_.load() &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
}

void HttpClient::shutdown() {
    std::list<ImmediateThread> immediates;
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_.store(true);
        for (void* multi : activeSessions_) curl_multi_wakeup(static_cast<CURLM*>(multi));
        wake_.notify_all();
        // The threads are moved out so that they can be joined without the lock, which they need
        // to unregister their Session and to set done.
        immediates.splice(immediates.end(), immediates_);
        worker.swap(worker_);
    }
    if (worker.joinable()) worker.join();
    for (auto& slot : immediates) slot.thread.join();

    std::lock_guard<std::mutex> lock(mutex_);
    // The threads are joined by now, so the transfers they cut off were posted first and the
    // queued requests follow in the order sent. Clearing stopping_ last lets a later send start
    // afresh.
    for (const auto& request : queue_) deliverFailure(request, kCancelled);
    queue_.clear();
    queued_.store(0);
    stopping_.store(false);
}

// The response, and with it the request and everything its callback holds (weak references,
// retaining handles), goes to the main thread whole: no worker keeps a share, so the last
// release always happens there.
void HttpClient::deliver(std::shared_ptr<HttpResponse> response) {
    // Posted even when there is no callback, so that the request is still released on the main
    // thread. The response lives only as long as this task, so a callback must not keep the
    // pointer.
    MainThreadQueue::instance().post([this, response = std::move(response)] {
        const auto& callback = response->getHttpRequest()->getResponseCallback();
        if (callback) callback(this, response.get());
    });
}

void HttpClient::deliverFailure(const std::shared_ptr<HttpRequest>& request, const char* error) {
    // A new response already has status 0, an empty body and no success, so only the text is set.
    // Callers hold mutex_, which deliver must therefore not take.
    auto response = std::make_shared<HttpResponse>(request);
    response->setErrorBuffer(error);
    deliver(std::move(response));
}

}  // namespace network
}  // namespace engine
