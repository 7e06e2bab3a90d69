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

    // Used when a request sets no time-out of its own.
    static constexpr double kDefaultTimeoutSeconds = 30.0;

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

    // The limit for the whole exchange of this request alone, from connecting
    // to the last byte of the reply; 0 or less means kDefaultTimeoutSeconds.
    void setTimeout(double seconds) { timeout_ = seconds; }
    double getTimeout() const { return timeout_ > 0 ? timeout_ : kDefaultTimeoutSeconds; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    ResponseCallback callback_;
    double timeout_ = 0;
};

}  // namespace network
}  // namespace engine
