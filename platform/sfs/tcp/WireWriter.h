#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfs {

// Appends big-endian integers, IEEE floats by their bits and length-prefixed strings
// to a byte buffer, the encoding of everything that crosses a TCP connection.
class WireWriter {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void U64(std::uint64_t v);
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
    void F32(float v);
    void F64(double v);
    void Bool(bool v) { U8(v ? 1 : 0); }
    // A 32-bit byte count, then the bytes as they are.
    void String(const std::string& v);

    // Overwrites four bytes already written, for a length known only afterwards.
    void PatchU32(std::size_t at, std::uint32_t v);
    std::size_t Size() const { return bytes_.size(); }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace sfs
