#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Small PNG files written without a compressor: 8-bit greyscale (1 channel) or
// RGB (3 channels) pixels, row by row, in stored deflate blocks.
class PngFile {
public:
    // `pixels` holds width * height * channels bytes; gives the file's bytes.
    static std::string encode(int width, int height, int channels,
                              const std::vector<uint8_t>& pixels);
};

}  // namespace sim
