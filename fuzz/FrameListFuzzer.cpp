// A frame-list file's text through the sprite-frame cache: added, looked up, removed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/SpriteFrameCache.h"

// Feeds arbitrary text to the shared frame cache under one fixed file name, with logging silenced
// once at start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string listFile = "res/Global/Money/Money.plist";
    engine::Log::resetOnce();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Only accepted text is looked up and removed; removal uses the same name, so entries don't
    // pile up across inputs.
    if (cache->addSpriteFramesWithText(text, listFile)) {
        cache->getSpriteFrameByName("res/Global/Money/xu_100.png");
        cache->removeSpriteFramesFromFile(listFile);
    }
    return 0;
}
