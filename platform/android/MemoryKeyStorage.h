#pragma once

#include <mutex>

#include "android/KeyStorage.h"

namespace android {

// Key storage for tests: the key lives in memory only. A fresh storage makes
// a random key on first use; one built from a key stands for a device that
// already holds it (two storages with different keys are two devices).
class MemoryKeyStorage : public KeyStorage {
public:
    MemoryKeyStorage() = default;
    explicit MemoryKeyStorage(const Key& key) : key_(key) {}

    std::optional<Key> getOrCreateKey() override;

    // While failing, every request for the key fails.
    void setFailing(bool failing);

private:
    std::mutex mutex_;
    std::optional<Key> key_;
    bool failing_ = false;
};

}  // namespace android
