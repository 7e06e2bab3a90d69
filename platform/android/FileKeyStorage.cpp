/*
 * Supplies the login key from a file, making the file when there is none. getOrCreateKey() tries
 * the cached key, then readKey(), and the outcome decides whether writeNewKey() creates a file,
 * replaces a damaged one, or is not called at all. Both helpers explain a failure through a text
 * that report() logs. The mutex is held for the whole search, so threads sharing a storage get the
 * same key, and once cached it is returned without touching the file.
 */
#include "android/FileKeyStorage.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"

namespace android {
namespace {

std::string joinPath(const std::string& folder, const std::string& file) {
    // An empty folder gives the bare file name, relative to the working directory; adding a slash
    // would move it to the root.
    if (folder.empty() || folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

std::string errorText() {
    // Reads errno, so it has to run before another call can change it.
    return std::strerror(errno);
}

bool readAll(int fd, unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        // A signal may interrupt a read before any byte arrives; that is retried. A read of 0
        // means the file ended early and counts as failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileKeyStorage::FileKeyStorage(const std::string& writableFolder)
    : path_(joinPath(writableFolder, kFileName)) {
    // A write killed before its link left its temporary file for good.
    engine::AtomicFile::removeLeftovers(path_);
}

std::optional<KeyStorage::Key> FileKeyStorage::getOrCreateKey() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cached_) return cached_;
    // A second round only when another writer created the file between our
    // read and our link: then its key is the one to read.
    for (int round = 0; round < 2; ++round) {
        Key key;
        std::string why;
        Write written = Write::Failed;
        switch (readKey(key, why)) {
            case Read::Ok:
                cached_ = key;
                return cached_;
            case Read::Failed:
                report(why);
                return std::nullopt;
            case Read::Missing:
                // Creating without replacing may answer Exists. The loop then goes round again:
                // round 0 finds nothing and loses the race, round 1 reads the winner's key.
                written = writeNewKey(key, false, why);
                break;
            case Read::Damaged:
                report(why + "; replacing it with a new key");
                written = writeNewKey(key, true, why);
                break;
        }
        if (written == Write::Ok) {
            // Cached only after the file is in place, so a key that could not be saved is never
            // handed out.
            cached_ = key;
            return cached_;
        }
        if (written == Write::Failed) {
            report(why);
            return std::nullopt;
        }
    }
    // Reached only when both rounds lost to another writer.
    report("the key file keeps changing under us");
    return std::nullopt;
}

FileKeyStorage::Read FileKeyStorage::readKey(Key& key, std::string& why) const {
    // No following of links; no blocking on a pipe put in the key's place.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        // O_NOFOLLOW makes open() fail with ELOOP when the path's last part is a link.
        why = errno == ELOOP ? "is a symbolic link" : "cannot be opened: " + errorText();
        return Read::Failed;
    }
    struct stat st;
    Read result = Read::Ok;
    // The checks go through the open descriptor, so they and the read concern the same file even
    // if the path is replaced meanwhile. Failed leaves what is there alone, while Damaged lets the
    // caller replace it.
    if (::fstat(fd, &st) != 0) {
        why = "cannot be examined: " + errorText();
        result = Read::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        why = "is not a regular file";
        result = Read::Failed;
    } else if (st.st_size != static_cast<off_t>(kKeySize)) {
        why =
            "holds " + std::to_string(st.st_size) + " bytes instead of " + std::to_string(kKeySize);
        result = Read::Damaged;
    } else if ((st.st_mode & 077) != 0) {
        // Any permission bit for group or others counts: 0640 & 077 is 040 and is refused, 0600
        // gives 0 and passes.
        why = "is open to other users";
        result = Read::Damaged;
    } else if (!readAll(fd, key.data(), key.size())) {
        why = "cannot be read whole";
        result = Read::Damaged;
    } else if (std::all_of(key.begin(), key.end(), [](unsigned char b) { return b == 0; })) {
        why = "holds only zeros";
        result = Read::Damaged;
    }
    ::close(fd);
    return result;
}

// The new key is in `key` even when the result is Exists or Failed; only Ok means that the file
// holds it.
FileKeyStorage::Write FileKeyStorage::writeNewKey(Key& key, bool replace, std::string& why) const {
    if (!randomKey(key)) {
        why = "no random source for a new key";
        return Write::Failed;
    }
    const char* bytes = reinterpret_cast<const char*>(key.data());
    if (replace) {
        if (engine::AtomicFile::write(path_, bytes, key.size())) return Write::Ok;
        why = "cannot be replaced: " + errorText();
        return Write::Failed;
    }
    // Never replaces: the first writer's key wins.
    switch (engine::AtomicFile::create(path_, bytes, key.size())) {
        case engine::AtomicFile::Created::Written:
            return Write::Ok;
        case engine::AtomicFile::Created::Exists:
            return Write::Exists;
        case engine::AtomicFile::Created::Failed:
            break;
    }
    why = "cannot be put in place: " + errorText();
    return Write::Failed;
}

void FileKeyStorage::report(const std::string& why) const {
    // The reason is part of the once-key, so a repeated problem is logged once while a different
    // one with the same file still shows.
    engine::Log::once("android.key:" + path_ + ":" + why, "FileKeyStorage: " + path_ + " " + why);
}

}  // namespace android
