#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

namespace android {

// The platform's protected key storage: it holds the device-bound key that
// encrypts the saved login password. Implementations never make up a key on
// failure: no key means the password cannot be stored or read.
class KeyStorage {
public:
    static constexpr std::size_t kKeySize = 32;
    using Key = std::array<unsigned char, kKeySize>;

    virtual ~KeyStorage() = default;

    // The key, created at random on first use; std::nullopt when the storage
    // cannot give one (the fault is reported through the engine's log).
    virtual std::optional<Key> getOrCreateKey() = 0;

    // The storage the system asks for; none is set until the program or a
    // test sets one. Safe from any thread.
    static std::shared_ptr<KeyStorage> current();
    static void setCurrent(std::shared_ptr<KeyStorage> storage);

protected:
    // Fills `key` from the system's random source; false when it is unusable.
    static bool randomKey(Key& key);
};

}  // namespace android
