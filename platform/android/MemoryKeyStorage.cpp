/*
 * Creates the key on demand under the mutex and returns the same one from then on, unless failure
 * is switched on.
 */
#include "android/MemoryKeyStorage.h"

#include "engine/base/Log.h"

namespace android {

std::optional<KeyStorage::Key> MemoryKeyStorage::getOrCreateKey() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Tested before the key, which is kept: once failing is switched off, the same key is returned
    // again.
    if (failing_) {
        engine::Log::write("MemoryKeyStorage: key unavailable (failing on purpose)");
        return std::nullopt;
    }
    if (!key_) {
        Key key;
        if (!randomKey(key)) {
            engine::Log::write("MemoryKeyStorage: no random source; no key");
            return std::nullopt;
        }
        key_ = key;
    }
    return key_;
}

void MemoryKeyStorage::setFailing(bool failing) {
    std::lock_guard<std::mutex> lock(mutex_);
    failing_ = failing;
}

}  // namespace android
