#pragma once

#include <memory>
#include <string>
#include <vector>

#include "android/MemoryKeyStorage.h"
#include "engine/testing/EngineTest.h"
#include "support/ScratchFolder.h"

// A fresh device for each test: its own writable folder (so its own settings file), a key
// storage of its own, a fresh audio engine and Android peer, and none of the system's
// singletons built yet. restart() drops what a restart of the app drops.
class SettingsSandbox : public engine::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The app stops and starts again on the same device.
    void restart();
    // The settings file exactly as it is on disk.
    std::string storeFileText() const;

    std::shared_ptr<android::MemoryKeyStorage> keyStorage;
    std::vector<std::string> logLines;

private:
    test_support::ScratchFolder folder_;
};
