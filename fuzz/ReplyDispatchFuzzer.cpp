// Feeds arbitrary bytes to the service's reply dispatch as the reply of every call the service
// table knows, on a headless engine with a running scene (the loading blocker and the message
// box are real). A crash, a sanitizer report or an escaped exception is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "net/CoreAPIRequest.h"
#include "net/ServerModel.h"
#include "service/CallTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::testing::resetEngine();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->step(1.f / 60.f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The HTTP client hands the dispatcher the body up to its first zero byte.
    const std::string body(reinterpret_cast<const char*>(data), size);
    ServerModel* server = ServerModel::getInstance();
    // Every family's calls are in the table; the one call without a tag is not the dispatcher's.
    for (const sim::CallRow& row : sim::CallTable::rows()) {
        if (row.tag[0] == '\0') continue;
        CoreAPIRequest* request = CoreAPIRequest::create(row.tag, "", {});
        if (!request) continue;
        server->onCoreAPIRequestStringCallback(request, body.c_str());
    }
    // One frame: the records of this input go with the autorelease pool.
    engine::Director::getInstance()->step(1.f / 60.f);
    return 0;
}
