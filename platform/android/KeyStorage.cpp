/*
 * Holds the process-wide storage pointer behind a mutex and supplies implementations with random
 * key bytes. The getter hands out a shared_ptr copy, so a caller's storage stays alive even if
 * setCurrent replaces it meanwhile.
 */
#include "android/KeyStorage.h"

#include <sodium.h>

#include <mutex>

namespace android {
namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<KeyStorage> storage;
};

Current& current() {
    static Current* c = new Current();  // never destroyed: usable during exit
    return *c;
}

}  // namespace

std::shared_ptr<KeyStorage> KeyStorage::current() {
    auto& c = android::current();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.storage;
}

void KeyStorage::setCurrent(std::shared_ptr<KeyStorage> storage) {
    auto& c = android::current();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.storage = std::move(storage);
}

bool KeyStorage::randomKey(Key& key) {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure; the key is then left unchanged.
    if (sodium_init() < 0) return false;
    randombytes_buf(key.data(), key.size());
    return true;
}

}  // namespace android
