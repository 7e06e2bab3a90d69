/*
 * Tests a folder by using it: creates it, writes a probe file into it and removes that file,
 * returning at the first step that fails.
 */
#include "WritableFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

std::string WritableFolder::prepare(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder(path);
    fs::create_directories(folder, error);
    if (error) return path + ": " + error.message();
    if (!fs::is_directory(folder, error)) return path + ": not a folder";
    // The process id keeps two running processes off each other's probe.
    const fs::path probe = folder / (".tolvane-probe-" + std::to_string(getpid()));
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "probe";
        // Pushes the buffered bytes out now, so that a failed write shows in the stream's state
        // below.
        out.flush();
        if (!out) {
            fs::remove(probe, error);
            return path + ": a file cannot be written there";
        }
    }
    if (!fs::remove(probe, error) || error) return path + ": a file there cannot be removed";
    return "";
}
