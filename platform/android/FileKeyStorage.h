#pragma once

#include <mutex>
#include <string>

#include "android/KeyStorage.h"

namespace android {

// Key storage on the desktop: a random key of 32 bytes in a file of mode 0600
// in the writable folder, made on first use. The file appears whole or not at
// all (written under a temporary name, then linked into place), so a crash
// never leaves half a key, and two storages racing for a fresh folder end up
// with the same key. A storage made at start removes the temporary files of
// writes that were killed halfway.
//
// A key file that is damaged (wrong size, all zeros) or readable by other
// users is replaced by a new key and reported: the saved password then no
// longer decrypts and the user logs in again. A key path that is a symbolic
// link, a directory or anything else unreadable is an error, reported and left
// alone.
class FileKeyStorage : public KeyStorage {
public:
    static constexpr const char* kFileName = "login.key";

    explicit FileKeyStorage(const std::string& writableFolder);

    std::optional<Key> getOrCreateKey() override;

    const std::string& path() const { return path_; }

private:
    enum class Read { Ok, Missing, Damaged, Failed };
    enum class Write { Ok, Exists, Failed };

    Read readKey(Key& key, std::string& why) const;
    Write writeNewKey(Key& key, bool replace, std::string& why) const;
    void report(const std::string& why) const;

    std::string path_;
    std::mutex mutex_;
    std::optional<Key> cached_;
};

}  // namespace android
