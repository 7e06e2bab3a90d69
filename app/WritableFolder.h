#pragma once

#include <string>

// The device's writable folder as the runner needs it: there, a folder, and one the runner can
// write into and delete from (the settings store, the saved login and its key live there). A
// session that played on without it would save nothing and report nothing.
class WritableFolder {
public:
    WritableFolder() = delete;

    // Creates the folder when needed and checks that a file can be written there and removed.
    // Empty when it can be used; otherwise why not.
    static std::string prepare(const std::string& path);
};
