#pragma once

#include <string>

namespace test_support {

// A folder of one test's own under the system's temporary folder, removed with everything in it
// when the object goes. Its name is made unique by the system, never from the test's name:
// suites run side by side, in this checkout and in others on the same machine.
class ScratchFolder {
public:
    // Throws when the folder cannot be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Absolute, without a trailing "/".
    const std::string& path() const { return path_; }
    // The path of `relative` below the folder.
    std::string file(const std::string& relative) const;
    // Writes `contents` at `relative` below the folder (making its parents) and returns its path.
    std::string write(const std::string& relative, const std::string& contents) const;

private:
    std::string path_;
};

}  // namespace test_support
