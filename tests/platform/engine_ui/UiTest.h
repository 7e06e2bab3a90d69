#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/TextureCache.h"

namespace engine_ui_test {

// A fresh engine with a running scene (640 x 1136, origin at the bottom
// left), the engine log captured, and empty picture caches.
class UiTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::setSink([this](const std::string& line) { log.push_back(line); });
        clearCaches();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::testing::runFrames(1);
    }

    void TearDown() override {
        clearCaches();
        EngineTest::TearDown();
    }

    static void clearCaches() {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    // The lines logged that contain `part`.
    size_t logLinesWith(const std::string& part) const {
        size_t count = 0;
        for (const std::string& line : log) count += line.find(part) != std::string::npos;
        return count;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

}  // namespace engine_ui_test
