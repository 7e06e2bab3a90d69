#include "FrameworkTest.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/device/AudioEngine.h"
#include "engine/device/FileUtils.h"
#include "engine/device/UserDefault.h"
#include "framework/SoundConfig.h"

namespace {

// One temporary folder for the whole test process, removed at exit.
class TestFolder {
public:
    TestFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "framework-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TestFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& testFolder() {
    static TestFolder folder;
    return folder.path();
}

std::string layoutsFolder() {
    return testFolder() + "/layouts";
}

}  // namespace

void FrameworkTest::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(testFolder() + "/writable");
    files->createDirectory(layoutsFolder());
    const std::string front = layoutsFolder() + "/";
    const std::vector<std::string> paths = files->getSearchPaths();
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
    const std::filesystem::path file = std::filesystem::path(layoutsFolder()) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}
