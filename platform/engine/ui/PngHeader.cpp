/*
 * Checks the fixed start of a PNG file and takes the two big-endian side lengths from it without
 * decoding the image.
 */
#include "engine/ui/PngHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian32(const unsigned char* bytes) {
    // Each byte is widened before the shift; as a promoted int, a high byte of 0x80 or more would
    // not fit after moving 24 bits. Bytes 0, 0, 1, 0 give 256.
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
           uint32_t(bytes[3]);
}

}  // namespace

bool PngHeader::readSize(const unsigned char* data, size_t size, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data == nullptr || size < kSize) return false;
    if (std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
    if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    const uint32_t w = bigEndian32(data + 16);
    const uint32_t h = bigEndian32(data + 20);
    // The upper bound keeps the casts to int exact.
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine
