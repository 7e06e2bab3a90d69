// A picture's first bytes through the picture header reader: a picture it reports has a real size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/ui/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ImageHeader header = engine::ImageHeader::read(data, size);
    if (header.isPicture() && (header.width < 1 || header.height < 1)) std::abort();
    if (!header.isPicture() && (header.width != 0 || header.height != 0)) std::abort();
    return 0;
}
