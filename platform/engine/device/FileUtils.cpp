/*
 * Turns file names into full paths by trying an ordered list of folders, and reads whole files
 * through that lookup. Writing, removing and creating folders skip the search and use the path as
 * given. Folders enter the object through asFolder(), whose absolute form with a trailing slash
 * lets the lookup simply append a name. One mutex guards the search list, the writable folder and
 * its created flag; the lookup works on a copy of the list, so disk checks run without the lock.
 * Failures are reported through return values, with filesystem errors taken as error codes.
 */
#include "engine/device/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/device/AtomicFile.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// An empty dir means the current folder. With /home/u current, "a/../b" becomes "/home/u/b/". The
// clean-up is purely textual and does not resolve symbolic links.
std::string asFolder(const std::string& dir) {
    std::error_code ec;
    std::string path = dir.empty() ? fs::current_path(ec).string() : dir;
    if (!FileUtils::isAbsolutePath(path)) path = fs::absolute(path, ec).string();
    path = fs::path(path).lexically_normal().string();
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The first variable is taken without checking that its folder exists; the second counts only if
// it has an assets folder. Otherwise the current folder is used.
std::string defaultAssetsFolder() {
    std::string assets = envOrEmpty("TOLVANE_ASSETS_DIR");
    if (!assets.empty()) return asFolder(assets);
    std::string source = envOrEmpty("TOLVANE_SOURCE_DIR");
    std::error_code ec;
    if (!source.empty() && fs::is_directory(source + "/assets", ec)) {
        return asFolder(source + "/assets");
    }
    return asFolder("");
}

// Whole contents of a regular file; empty when missing or unreadable.
template <class Bytes>
Bytes readWhole(const std::string& path) {
    Bytes out;
    std::error_code ec;
    // Opening a directory for reading can succeed on POSIX systems, so anything but a regular file
    // is turned away first.
    if (path.empty() || !fs::is_regular_file(path, ec)) return out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return out;
    char buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.insert(out.end(), buffer, buffer + n);
    }
    // fread returns 0 both at the end and on an error; on an error the part already read is
    // dropped, so callers never get a truncated file.
    if (std::ferror(file)) out.clear();
    std::fclose(file);
    return out;
}

// Only names the folder; getWritablePath() creates it.
std::string defaultWritableFolder() {
    std::string home = envOrEmpty("HOME");
    return home.empty() ? asFolder("") : asFolder(home + "/.tolvane");
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();  // never destroyed: usable during exit
    return instance;
}

FileUtils::FileUtils()
    : writablePath_(defaultWritableFolder()), searchPaths_{defaultAssetsFolder()} {}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Creation waits for the first request, so a default replaced by setWritablePath() before then
    // is never made on disk. It is tried once, and the path is returned whether or not that
    // worked.
    if (!writablePathCreated_) {
        std::error_code ec;
        fs::create_directories(writablePath_, ec);
        writablePathCreated_ = true;
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    // Path and disk work is done before locking, so other threads wait only for the assignment.
    std::string folder = asFolder(dir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = folder;
    writablePathCreated_ = true;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // The new list is built in full first, so other threads see either the old list or the new
    // one. Order is kept, and so are duplicates.
    std::vector<std::string> folders;
    for (const auto& p : paths) folders.push_back(asFolder(p));
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = std::move(folders);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string folder = asFolder(path);
    std::lock_guard<std::mutex> lock(mutex_);
    // Removing the folder first makes adding a known one a move: with A, B listed, adding B at the
    // front gives B, A. The match is on the normalized text, so different spellings of one path
    // can meet.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), folder),
                       searchPaths_.end());
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), folder);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Earlier folders win, and an absolute name is only checked, never searched for. Directories match
// too, which isDirectoryExist() relies on. Empty means not found.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    std::error_code ec;
    if (isAbsolutePath(filename)) return fs::exists(filename, ec) ? filename : "";
    for (const auto& folder : getSearchPaths()) {
        std::string candidate = folder + filename;
        if (fs::exists(candidate, ec)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    std::string path = fullPathForFilename(dirPath);
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::error_code ec;
    fs::create_directories(dirPath, ec);
    // Asks for the end state because create_directories() returns false for a folder that already
    // exists; that case counts as success here.
    return fs::is_directory(dirPath, ec);
}

// A missing file resolves to an empty path and reads as empty, just like a file with no bytes; use
// isFileExist() to tell them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return readWhole<std::string>(fullPathForFilename(filename));
}

std::vector<char> FileUtils::getDataFromFile(const std::string& filename) const {
    return readWhole<std::vector<char>>(fullPathForFilename(filename));
}

// A relative path is taken from the current folder, not the search folders, and the parent folder
// must already exist.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return !fullPath.empty() && AtomicFile::write(fullPath, data.data(), data.size());
}

bool FileUtils::writeDataToFile(const std::vector<char>& data, const std::string& fullPath) const {
    return !fullPath.empty() && AtomicFile::write(fullPath, data.data(), data.size());
}

// False also when there was nothing to remove.
bool FileUtils::removeFile(const std::string& fullPath) const {
    return !fullPath.empty() && std::remove(fullPath.c_str()) == 0;
}

}  // namespace engine
