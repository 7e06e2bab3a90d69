#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces a file's contents so that a reader, or the next start after a
// crash, finds either the old contents or the new ones, never a mix: the bytes
// go to a new temporary file beside the target (mode 0600 whatever the umask),
// are flushed to the disk, and the temporary file is renamed over the target.
// Every write first removes what killed writes of the same target left
// (removeLeftovers). The parent folder must exist; it is never created here.
// Every file the game writes goes through here.
class AtomicFile {
public:
    // False when anything fails; the target is then left as it was.
    static bool write(const std::string& path, const char* data, size_t size);

    enum class Created { Written, Exists, Failed };
    // The same, except that an existing target is never replaced: of writers
    // racing for a missing file the first one's contents stand (Exists for
    // the others).
    static Created create(const std::string& path, const char* data, size_t size);

    // Removes what writes of `path` killed halfway left beside it: files named
    // like the target followed by ".tmp-" that no writer holds locked and that
    // are a few seconds old (a writer locks its file right after making it).
    // The target itself is never touched. Writers of other files keep theirs.
    static void removeLeftovers(const std::string& path);

    // Locks a temporary file just made for `path`, so removeLeftovers() leaves
    // it while its writer lives. For writers that make their own (fd open).
    static void markInUse(int fd);

    // The name a temporary file of `path` starts with.
    static std::string temporaryPrefix(const std::string& path) { return path + ".tmp-"; }

    // Test hook: while set, write() stops once the temporary file is complete
    // and before the rename, as a crash at that point would, leaves the
    // temporary file behind and returns false.
    static void setStopBeforeRenameForTesting(bool stop);
};

}  // namespace engine
