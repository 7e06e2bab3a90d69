#include "engine/device/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace engine {
namespace {

std::atomic<bool> stopBeforeRename{false};

// Between making its file and locking it a writer holds no lock; this is far
// longer than that moment, and far shorter than the time to a restart.
constexpr time_t kLeftoverAgeSeconds = 5;

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// True when the file is a plain file no writer holds and old enough to be
// a leftover; the caller then removes it.
bool isAbandoned(const std::string& path, time_t now) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool abandoned = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                     now - st.st_mtime >= kLeftoverAgeSeconds &&
                     ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return abandoned;
}

// The rename itself is only durable once the folder's entry is on the disk.
void syncParentFolder(const std::string& path) {
    std::string dir = folderOf(path);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Cleans the target's leftovers, then writes the bytes to a new temporary
// file beside it; its name, or empty when that failed (nothing is left).
std::string writeTemporary(const std::string& path, const char* data, size_t size) {
    AtomicFile::removeLeftovers(path);
    std::string pattern = AtomicFile::temporaryPrefix(path) + "XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) return {};
    AtomicFile::markInUse(fd);

    // The umask may have taken bits away; the owner needs exactly read and write.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, data, size) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(tempName.data());
        return {};
    }
    return tempName.data();
}

}  // namespace

bool AtomicFile::write(const std::string& path, const char* data, size_t size) {
    const std::string temporary = writeTemporary(path, data, size);
    if (temporary.empty()) return false;
    if (stopBeforeRename.load()) return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncParentFolder(path);
    return true;
}

AtomicFile::Created AtomicFile::create(const std::string& path, const char* data, size_t size) {
    const std::string temporary = writeTemporary(path, data, size);
    if (temporary.empty()) return Created::Failed;
    if (stopBeforeRename.load()) return Created::Failed;
    // link() never replaces: the first writer's file wins.
    const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked) {
        syncParentFolder(path);
        return Created::Written;
    }
    errno = linkError;
    return linkError == EEXIST ? Created::Exists : Created::Failed;
}

void AtomicFile::markInUse(int fd) {
    ::flock(fd, LOCK_EX | LOCK_NB);
}

void AtomicFile::removeLeftovers(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = temporaryPrefix(path).substr(folder.size());
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> abandoned;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (isAbandoned(folder + name, now)) abandoned.push_back(folder + name);
    }
    ::closedir(dir);
    for (const std::string& file : abandoned) ::unlink(file.c_str());
}

void AtomicFile::setStopBeforeRenameForTesting(bool stop) {
    stopBeforeRename.store(stop);
}

}  // namespace engine
