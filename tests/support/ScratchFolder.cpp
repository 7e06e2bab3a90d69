/*
 * Makes a uniquely named temporary folder on construction, builds paths and files below it, and
 * deletes the whole tree on destruction.
 */
#include "support/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_support {

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tolvane-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer, which then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no scratch folder at " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::file(const std::string& relative) const {
    return path_ + "/" + relative;
}

std::string ScratchFolder::write(const std::string& relative, const std::string& contents) const {
    const fs::path at = fs::path(path_) / relative;
    std::error_code ignored;
    fs::create_directories(at.parent_path(), ignored);
    std::ofstream(at, std::ios::binary) << contents;
    return at.string();
}

}  // namespace test_support
