#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace network {

class HttpClient;
class HttpResponse;

// One HTTP exchange to perform. Requests are held by std::shared_ptr: the
// sender may drop its reference right after HttpClient::send, because the
// client holds its own from the send until the response callback has
// returned on the main thread. A request is not changed once it is sent.
class HttpRequest {
public:
    enum class Type { GET, POST, PUT, DELETE };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    // The limits of a request that sets none of its own.
    static constexpr double kDefaultConnectTimeoutSeconds = 30.0;
    static constexpr int kDefaultStallSeconds = 20;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The body, byte for byte (zero bytes included), sent with POST and PUT,
    // and with DELETE when not empty.
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }

    // Travels with the request and comes back with its response.
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

    // Each limit belongs to this request alone.
    //
    // Connecting (name lookup, TCP and TLS handshakes) may take this long; 0 or less means
    // kDefaultConnectTimeoutSeconds. A reply under way is never cut off by it.
    void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    double getConnectTimeout() const {
        return connectTimeout_ > 0 ? connectTimeout_ : kDefaultConnectTimeoutSeconds;
    }
    // Once connected, a transfer that moves less than one byte a second for this many whole
    // seconds has stalled and is ended; 0 or less means kDefaultStallSeconds. Whole seconds,
    // since the transfer's speed is measured once a second.
    void setStallTimeout(int seconds) { stallSeconds_ = seconds; }
    int getStallTimeout() const { return stallSeconds_ > 0 ? stallSeconds_ : kDefaultStallSeconds; }
    // A cap on the whole exchange, from connecting to the last byte of the reply, however
    // steadily it arrives; 0 or less (the default) means none.
    void setTimeout(double seconds) { timeout_ = seconds; }
    double getTimeout() const { return timeout_ > 0 ? timeout_ : 0; }
    // A reply body longer than this many bytes is cut off as it arrives and delivered as a
    // failure with an empty body; 0 (the default) means no cap.
    void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    ResponseCallback callback_;
    double connectTimeout_ = 0;
    int stallSeconds_ = 0;
    double timeout_ = 0;
    size_t maxResponseBytes_ = 0;
};

}  // namespace network
}  // namespace engine
