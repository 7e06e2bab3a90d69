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
    if (folder.empty() || folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

std::string errorText() {
    return std::strerror(errno);
}

bool readAll(int fd, unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A name no other writer picks, beside the key file.
std::string temporaryPath(const std::string& path) {
    unsigned char nonce[8];
    randombytes_buf(nonce, sizeof nonce);
    char hex[sizeof nonce * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, nonce, sizeof nonce);
    return engine::AtomicFile::temporaryPrefix(path) + hex;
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
                written = writeNewKey(key, false, why);
                break;
            case Read::Damaged:
                report(why + "; replacing it with a new key");
                written = writeNewKey(key, true, why);
                break;
        }
        if (written == Write::Ok) {
            cached_ = key;
            return cached_;
        }
        if (written == Write::Failed) {
            report(why);
            return std::nullopt;
        }
    }
    report("the key file keeps changing under us");
    return std::nullopt;
}

FileKeyStorage::Read FileKeyStorage::readKey(Key& key, std::string& why) const {
    // No following of links; no blocking on a pipe put in the key's place.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        why = errno == ELOOP ? "is a symbolic link" : "cannot be opened: " + errorText();
        return Read::Failed;
    }
    struct stat st;
    Read result = Read::Ok;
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

FileKeyStorage::Write FileKeyStorage::writeNewKey(Key& key, bool replace, std::string& why) const {
    if (!randomKey(key)) {
        why = "no random source for a new key";
        return Write::Failed;
    }
    const std::string temporary = temporaryPath(path_);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        why = "cannot be created: " + errorText();
        return Write::Failed;
    }
    engine::AtomicFile::markInUse(fd);
    // The umask may have taken bits away; the owner needs exactly read and write.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, key.data(), key.size()) &&
              ::fsync(fd) == 0;
    if (!ok) why = "cannot be written: " + errorText();
    if (::close(fd) != 0 && ok) {
        why = "cannot be written: " + errorText();
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Write::Failed;
    }
    if (replace) {
        if (::rename(temporary.c_str(), path_.c_str()) == 0) return Write::Ok;
        why = "cannot be replaced: " + errorText();
        ::unlink(temporary.c_str());
        return Write::Failed;
    }
    // link() never replaces: the first writer's key wins.
    const bool linked = ::link(temporary.c_str(), path_.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked) return Write::Ok;
    if (linkError == EEXIST) return Write::Exists;
    why = std::string("cannot be put in place: ") + std::strerror(linkError);
    return Write::Failed;
}

void FileKeyStorage::report(const std::string& why) const {
    engine::Log::once("android.key:" + path_ + ":" + why, "FileKeyStorage: " + path_ + " " + why);
}

}  // namespace android
