// A layout file's text through the loader and, when it builds, the layout pass, on a headless
// engine with a running scene.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutPass.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::testing::resetEngine();
    engine::Log::setSink([](const std::string&) {});
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::Director::getInstance()->step(1.f / 60.f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Log::resetOnce();
    if (engine::Node* root = engine::LayoutLoader::createNodeFromString(text, "fuzz.csb")) {
        engine::Director::getInstance()->getRunningScene()->addChild(root);
        engine::ui::doLayout(root);
        root->removeFromParent();
    }
    engine::Director::getInstance()->step(1.f / 60.f);  // the nodes go with the pool
    return 0;
}
