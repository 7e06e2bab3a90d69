#pragma once

#include <string>
#include <vector>

namespace android {

// The picture the peer files for the camera and the gallery: a complete,
// decodable 2 by 2 RGB PNG.
class PlaceholderPng {
public:
    static const std::vector<unsigned char>& bytes();
    // Writes (or overwrites) the file; false when it cannot be written whole.
    static bool write(const std::string& path);
};

}  // namespace android
