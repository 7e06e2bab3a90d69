#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Small PNG files of 8-bit greyscale (1 channel) or RGB (3 channels) pixels.
class PngFile {
public:
    // `pixels` holds width * height * channels bytes, row by row; gives the
    // file's bytes, or nothing when the pixels do not fill the picture.
    static std::string encode(int width, int height, int channels,
                              const std::vector<uint8_t>& pixels);
};

}  // namespace sim
