#include <memory>

#include "engine/base/Ref.h"
#include "engine/device/FileUtils.h"
#include "engine/device/HttpClient.h"
#include "util/GUtils.h"

void GUtils::GetDataFromUrl(const char* url,
                            const engine::network::HttpRequest::ResponseCallback& callback,
                            const char* tag, engine::Ref* requester) {
    auto request = std::make_shared<engine::network::HttpRequest>();
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setUrl(url ? url : "");
    request->setTag(tag ? tag : "");
    // The requester's reference is taken here and given back on the main thread with the
    // reply, so a screen closed meanwhile is freed then, never touched while it is dying.
    engine::safeRetain(requester);
    request->setResponseCallback([callback, requester](engine::network::HttpClient* client,
                                                       engine::network::HttpResponse* response) {
        bool requesterGone = requester && requester->getReferenceCount() == 1;
        if (callback && !requesterGone) callback(client, response);
        engine::safeRelease(requester);
    });
    engine::network::HttpClient::getInstance()->sendImmediate(request);
}

bool GUtils::SaveBufferToFile(const std::vector<char>* buffer, const char* path) {
    if (!buffer || !path || !*path) return false;
    return engine::FileUtils::getInstance()->writeDataToFile(*buffer, path);
}
