#pragma once

#include <cstddef>

namespace engine {

// What the first bytes of a picture say about it: its format and pixel size. A PNG is known by
// its signature and IHDR chunk, a JPEG by its start-of-image marker and the first frame header
// among its segments. Anything else, cut short or of zero size, reads as not a picture.
struct ImageHeader {
    enum class Format { NONE, PNG, JPEG };

    Format format = Format::NONE;
    int width = 0;
    int height = 0;

    bool isPicture() const { return format != Format::NONE; }

    static ImageHeader read(const unsigned char* bytes, size_t size);
    static ImageHeader read(const char* bytes, size_t size) {
        return read(reinterpret_cast<const unsigned char*>(bytes), size);
    }
};

}  // namespace engine
