/*
 * Writes floats as their bits, grows the buffer and fills in lengths afterwards.
 */
#include "sfs/tcp/WireWriter.h"

#include <algorithm>
#include <cstring>

namespace sfs {

void WireWriter::F32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void WireWriter::F64(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
}

void WireWriter::Grow(std::size_t n) {
    constexpr std::size_t kLeastRoom = 64;
    // Doubling keeps repeated appends cheap: a full buffer of 64 bytes grows to 128 for one more
    // byte.
    bytes_.resize(std::max({bytes_.capacity(), 2 * bytes_.size(), size_ + n, kLeastRoom}));
}

void WireWriter::PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

}  // namespace sfs
