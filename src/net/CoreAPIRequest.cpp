#include "net/CoreAPIRequest.h"

#include <new>
#include <string>
#include <utility>

#include "engine/device/HttpClient.h"
#include "net/ServerModel.h"
#include "net/ServiceUi.h"
#include "util/GUtils.h"
#include "util/JsonReader.h"

int CoreAPIRequest::inFlight_ = 0;

CoreAPIRequest* CoreAPIRequest::create(const char* tag, const std::string& path,
                                       const Params& params) {
    CoreAPIRequest* request = new (std::nothrow) CoreAPIRequest();
    if (!request) return nullptr;
    if (!request->init()) {
        delete request;
        return nullptr;
    }
    request->autorelease();
    request->url_ = ServerModel::getInstance()->getBaseUrl() + path;
    request->params_ = params;
    request->tag_ = tag ? tag : "";
    return request;
}

bool CoreAPIRequest::init() {
    errorCallback_ = nullptr;
    stringCallback_ = nullptr;
    return true;
}

void CoreAPIRequest::setCallback(StringCallback stringCallback, ErrorCallback errorCallback) {
    stringCallback_ = std::move(stringCallback);
    errorCallback_ = std::move(errorCallback);
}

std::string CoreAPIRequest::queryText() const {
    std::string query = "?";
    for (const auto& [key, value] : params_) {
        query += key;
        query += '=';
        query += GUtils::urlEncode(value);
        query += '&';
    }
    return query;
}

std::shared_ptr<engine::network::HttpRequest> CoreAPIRequest::buildHttpRequest() {
    using engine::network::HttpRequest;
    auto request = std::make_shared<HttpRequest>();
    request->setRequestType(HttpRequest::Type::GET);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setTag(tag_);
    request->setUrl(url_ + queryText());
    // Each request carries its own limit, so nothing another sender sets reaches it.
    request->setConnectTimeout(kConnectTimeoutSeconds);
    // A reply longer than anything the reader reads is a failed request, cut off as it comes.
    request->setMaxResponseBytes(JsonReader::kMaxBytes);
    // The completion only names the request; the hold taken in doRightNow keeps it alive.
    request->setResponseCallback(
        [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            onHttpRequestCompleted(client, response);
        });
    return request;
}

void CoreAPIRequest::doRightNow(bool showLoading) {
    if (sent_) return;
    sent_ = true;
    if (showLoading) showedLoading_ = ServiceUi::current().showBlocker();
    std::shared_ptr<engine::network::HttpRequest> request = buildHttpRequest();
    url_ = request->getUrl();
    selfHold_ = this;
    ++inFlight_;
    engine::network::HttpClient::getInstance()->send(std::move(request));
}

void CoreAPIRequest::onHttpRequestCompleted(engine::network::HttpClient*,
                                            engine::network::HttpResponse* response) {
    const engine::RefPtr<CoreAPIRequest> out = std::move(selfHold_);
    if (out) --inFlight_;
    if (!response || !response->isSucceed()) {
        // Only a blocker this request put up is taken down, so a call sent without one never
        // closes another call's blocker.
        if (showedLoading_) ServiceUi::current().hideBlocker();
        if (errorCallback_) {
            ErrorCallback callback = errorCallback_;
            callback(this);
        }
    } else if (stringCallback_) {
        // The body handed on as a zero-terminated text, in place.
        std::vector<char>& data = *response->getResponseData();
        data.push_back('\0');
        StringCallback callback = stringCallback_;
        callback(this, data.data());
    }
}
