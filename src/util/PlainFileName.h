#pragma once

#include <string>

// A name that stays inside the folder it is joined to: not empty, no separator, no "..", so
// neither an absolute path nor a way up. Names from outside (the Android side) pass this
// before they become part of a path.
inline bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}
