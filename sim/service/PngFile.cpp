/*
 * Turns raw pixels into a PNG file in memory with libpng's simplified write API, refusing pixels
 * whose count does not fit the picture's size.
 */
#include "service/PngFile.h"

#include <png.h>

namespace sim {

std::string PngFile::encode(int width, int height, int channels,
                            const std::vector<uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    const size_t expected =
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
    if (width < 1 || height < 1 || pixels.size() != expected) return {};

    std::string png;
    png_alloc_size_t size = 0;
    // The first call only measures, so that the string can be sized. The second writes and sets
    // size to the bytes used; a failure sets it to 0, which leaves the result empty.
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr)) {
        png.resize(size);
        if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) {
            size = 0;
        }
        png.resize(size);
    }
    png_image_free(&image);
    return png;
}

}  // namespace sim
