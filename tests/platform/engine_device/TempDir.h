#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Absolute, ending with "/".
    const std::string& path() const { return path_; }
    // Writes a file below the folder (parents created) and returns its path.
    std::string write(const std::string& relative, const std::string& contents) const;

private:
    std::string path_;
};
