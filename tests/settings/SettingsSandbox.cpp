/*
 * Gives each settings test a device of its own and simulates restarts on it. SetUp() puts the
 * folder and key storage in place before the singletons are dropped, so those built later find
 * them. restart() drops the same singletons but leaves folder and keys alone, which is why saved
 * values can be read again.
 */
#include "SettingsSandbox.h"

#include <fstream>
#include <sstream>

#include "android/HostPeer.h"
#include "android/KeyStorage.h"
#include "bridge/NativeHelper.h"
#include "engine/base/Log.h"
#include "engine/device/AudioEngine.h"
#include "engine/device/FileUtils.h"
#include "engine/device/UserDefault.h"
#include "framework/GlobalSetting.h"
#include "framework/SoundConfig.h"

namespace {

void dropSingletons() {
    GlobalSetting::resetForTesting();
    SoundConfig::resetForTesting();
    NativeHelper::resetForTesting();
    engine::UserDefault::resetForTesting();
}

}  // namespace

void SettingsSandbox::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils::getInstance()->setWritablePath(folder_.path());
    keyStorage = std::make_shared<android::MemoryKeyStorage>();
    android::KeyStorage::setCurrent(keyStorage);
    android::HostPeer::instance().reset();
    engine::AudioEngine::resetForTesting();
    dropSingletons();
    // Installed last, so logLines holds nothing from the set-up steps above.
    engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
}

void SettingsSandbox::TearDown() {
    dropSingletons();
    android::HostPeer::instance().reset();
    android::KeyStorage::setCurrent(nullptr);
    EngineTest::TearDown();
}

void SettingsSandbox::restart() {
    dropSingletons();
    engine::AudioEngine::resetForTesting();
}

std::string SettingsSandbox::storeFileText() const {
    // Binary mode leaves the bytes unconverted. A file that cannot be opened gives an empty
    // string.
    std::ifstream file(engine::UserDefault::getInstance()->getFilePath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
