/*
 * Resets the engine's shared state for each test and points file lookups at a temporary folder.
 * The folder is shared by the whole process, so a layout written by one test is still there for
 * later ones.
 */
#include "FrameworkTest.h"

#include <vector>

#include "engine/device/AudioEngine.h"
#include "engine/device/FileUtils.h"
#include "engine/device/UserDefault.h"
#include "framework/SoundConfig.h"
#include "support/ScratchFolder.h"

namespace {

// One temporary folder for the whole test process, removed at exit.
const test_support::ScratchFolder& testFolder() {
    static const test_support::ScratchFolder folder;
    return folder;
}

std::string layoutsFolder() {
    return testFolder().file("layouts");
}

}  // namespace

void FrameworkTest::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(testFolder().file("writable"));
    files->createDirectory(layoutsFolder());
    // The trailing slash matters: this string is compared with the stored search path below.
    const std::string front = layoutsFolder() + "/";
    const std::vector<std::string> paths = files->getSearchPaths();
    // Search paths can survive from an earlier test, so the folder is added only when it is not
    // already in front. Otherwise the list could grow with each test.
    if (paths.empty() || paths.front() != front) files->addSearchPath(front, true);
    engine::UserDefault::resetForTesting();
    SoundConfig::resetForTesting();
    engine::AudioEngine::resetForTesting();
}

void FrameworkTest::TearDown() {
    EngineTest::TearDown();
    engine::AudioEngine::resetForTesting();
}

void FrameworkTest::writeLayout(const std::string& path, const std::string& json) {
    testFolder().write("layouts/" + path, json);
}
