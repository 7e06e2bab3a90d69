#pragma once

#include <cstddef>

namespace engine {

// The pixel size in the header of a PNG file: its signature, then the IHDR
// chunk. Reads only the first kSize bytes.
class PngHeader {
public:
    static constexpr size_t kSize = 24;

    // False (width and height untouched) for anything but a PNG header with
    // sides of 1 to 2^31 - 1 pixels.
    static bool readSize(const unsigned char* data, size_t size, int& width, int& height);
};

}  // namespace engine
