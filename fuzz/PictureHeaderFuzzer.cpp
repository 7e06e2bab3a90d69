// A picture's first bytes through the PNG header reader: a size it gives is a real one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/ui/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = -1;
    int height = -1;
    if (engine::PngHeader::readSize(data, size, width, height) && (width < 1 || height < 1)) {
        std::abort();
    }
    return 0;
}
