#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces a file's contents so that a reader, or the next start after a
// crash, finds either the old contents or the new ones, never a mix: the bytes
// go to a new temporary file beside the target (mode 0600), are flushed to the
// disk, and the temporary file is renamed over the target. The parent folder
// must exist; it is never created here.
class AtomicFile {
public:
    // False when anything fails; the target is then left as it was.
    static bool write(const std::string& path, const char* data, size_t size);

    // Test hook: while set, write() stops once the temporary file is complete
    // and before the rename, as a crash at that point would, leaves the
    // temporary file behind and returns false.
    static void setStopBeforeRenameForTesting(bool stop);
};

}  // namespace engine
