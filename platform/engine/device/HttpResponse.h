#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/HttpRequest.h"

namespace engine {
namespace network {

// The outcome of one request, handed to its callback on the main thread.
// It succeeds when the exchange completed and the status is 2xx; anything else
// (no connection, time-out, unknown host, a cut transfer, a 3xx, 4xx or 5xx
// status) is a failure with a text in the error buffer.
class HttpResponse {
public:
    explicit HttpResponse(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeed_; }
    // The HTTP status received; 0 when no status line arrived.
    long getResponseCode() const { return responseCode_; }
    // The reply body, byte for byte (zero bytes included).
    std::vector<char>* getResponseData() { return &data_; }
    const std::string& getErrorBuffer() const { return errorBuffer_; }

    // Filled in by the client.
    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setErrorBuffer(const std::string& text) { errorBuffer_ = text; }

private:
    std::shared_ptr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string errorBuffer_;
};

}  // namespace network
}  // namespace engine
