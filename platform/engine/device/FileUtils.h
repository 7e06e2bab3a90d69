#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// File access for the engine and the game: the writable folder (settings,
// caches, screenshots), the search paths under which assets are found, and
// reading and writing whole files. Nothing here throws or crashes on a missing
// or unreadable file: reads give an empty result and writes report false.
// Safe to call from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Absolute, ending with "/". Unless set, a folder under the user's home
    // ($HOME/.tolvane/), or the current folder when there is no home; the
    // folder is created on first use.
    std::string getWritablePath() const;
    // A relative folder is taken from the current folder. The folder is
    // created when missing (best effort: a later write reports the failure).
    void setWritablePath(const std::string& dir);

    // Relative asset names are looked up in these folders, first match wins.
    // By default one folder: $TOLVANE_ASSETS_DIR, else $TOLVANE_SOURCE_DIR/assets
    // when it exists, else the current folder. Each entry is kept absolute and
    // ending with "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    // A folder already listed moves to the front or the back.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // The first search path holding `filename` joined with it; an absolute
    // name as it is; "" when nothing exists under that name.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    static bool isAbsolutePath(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& dirPath) const;

    // Whole contents of the file found by fullPathForFilename; empty when
    // missing or unreadable. Bytes come back unchanged, zero bytes included.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<char> getDataFromFile(const std::string& filename) const;

    // Replace the file at `fullPath` atomically (see AtomicFile); the folder
    // must exist. False when the file could not be written.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<char>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

private:
    FileUtils();

    mutable std::mutex mutex_;
    mutable std::string writablePath_;
    mutable bool writablePathCreated_ = false;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
