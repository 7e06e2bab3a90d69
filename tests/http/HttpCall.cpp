/*
 * Makes blocking HTTP calls to a server on the loopback address and hands back the status and body
 * as a Reply. get() and post() both go through perform(), which builds one engine request and
 * waits for its response. sessionToken() logs in with get() and encode(), then picks the token out
 * of the JSON answer.
 */
#include "http/HttpCall.h"

#include <rapidjson/document.h>

#include <cctype>
#include <memory>

#include "engine/device/HttpClient.h"
#include "engine/device/HttpRequest.h"
#include "engine/device/HttpResponse.h"

namespace test_http {
namespace {

using engine::network::HttpRequest;

Reply perform(HttpRequest::Type type, int port, const std::string& target,
              const std::string& body, const std::string& contentType) {
    auto request = std::make_shared<HttpRequest>();
    request->setRequestType(type);
    request->setUrl("http://127.0.0.1:" + std::to_string(port) + target);
    request->setConnectTimeout(10);
    request->setTimeout(30);
    if (type == HttpRequest::Type::POST) {
        request->setHeaders({"Content-Type: " + contentType});
        request->setRequestData(body.data(), body.size());
    }
    const auto response = engine::network::HttpClient::getInstance()->performBlocking(request);
    Reply reply;
    // With no response at all, the caller gets a Reply with its default values.
    if (!response) return reply;
    reply.status = response->getResponseCode();
    reply.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    return reply;
}

}  // namespace

std::string encode(const std::string& value) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: std::isalnum is undefined for negative values, and the shift must
    // give an index from 0 to 15. A slash, 0x2f, becomes %2f.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return out;
}

Reply get(int port, const std::string& target) {
    return perform(HttpRequest::Type::GET, port, target, "", "");
}

Reply post(int port, const std::string& target, const std::string& body,
           const std::string& contentType) {
    return perform(HttpRequest::Type::POST, port, target, body, contentType);
}

std::string sessionToken(int port, const std::string& userName, const std::string& password) {
    const Reply reply = get(port, "/service/user/login?username=" + encode(userName) +
                                      "&password=" + encode(password) + "&");
    rapidjson::Document json;
    json.Parse(reply.body.c_str(), reply.body.size());
    // The order of the tests matters, as a member may be looked up only in an object. A body that
    // fails to parse is no object, so it gives an empty token too.
    if (!json.IsObject() || !json.HasMember("sessiontoken") || !json["sessiontoken"].IsString())
        return {};
    return json["sessiontoken"].GetString();
}

}  // namespace test_http
