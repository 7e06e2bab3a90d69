/*
 * Starts picture or data requests and writes received bytes to disk. The two methods are
 * independent: a caller checks the reply in its callback, then passes the body on for saving.
 */
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/device/FileUtils.h"
#include "engine/device/HttpClient.h"
#include "util/GUtils.h"

void GUtils::GetDataFromUrl(const char* url,
                            const engine::network::HttpRequest::ResponseCallback& callback,
                            const char* tag, engine::Ref* requester, size_t maxBytes) {
    auto request = std::make_shared<engine::network::HttpRequest>();
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setUrl(url ? url : "");
    request->setTag(tag ? tag : "");
    request->setMaxResponseBytes(maxBytes);
    request->setResponseCallback(
        [callback, weak = engine::WeakRef<engine::Ref>(requester), tied = requester != nullptr](
            engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            // A weak reference made from null looks the same as one whose object died. `tied`
            // tells them apart, so a request without a requester still gets its reply.
            if (!callback || (tied && !weak)) return;
            callback(client, response);
        });
    engine::network::HttpClient::getInstance()->sendImmediate(request);
}

bool GUtils::SaveBufferToFile(const std::vector<char>* buffer, const char* path) {
    if (!buffer || !path || !*path) return false;
    return engine::FileUtils::getInstance()->writeDataToFile(*buffer, path);
}
