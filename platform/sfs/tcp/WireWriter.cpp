#include "sfs/tcp/WireWriter.h"

#include <cstring>

namespace sfs {

namespace {

// Appended as one range: a single capacity check per integer rather than one per byte.
template <class T>
void AppendBigEndian(std::vector<std::uint8_t>& bytes, T v) {
    std::uint8_t b[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        b[i] = static_cast<std::uint8_t>(v >> (8 * (sizeof(T) - 1 - i)));
    bytes.insert(bytes.end(), b, b + sizeof(T));
}

}  // namespace

void WireWriter::U16(std::uint16_t v) {
    AppendBigEndian(bytes_, v);
}

void WireWriter::U32(std::uint32_t v) {
    AppendBigEndian(bytes_, v);
}

void WireWriter::U64(std::uint64_t v) {
    AppendBigEndian(bytes_, v);
}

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

void WireWriter::String(const std::string& v) {
    U32(static_cast<std::uint32_t>(v.size()));
    bytes_.insert(bytes_.end(), v.begin(), v.end());
}

void WireWriter::PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

}  // namespace sfs
