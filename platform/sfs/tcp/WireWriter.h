#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sfs {

// Appends big-endian integers, IEEE floats by their bits and length-prefixed strings
// to a byte buffer, the encoding of everything that crosses a TCP connection.
class WireWriter {
public:
    // Inline, and each integer appended as one range: a message is dozens of them.
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v) { AppendBigEndian(v); }
    void U32(std::uint32_t v) { AppendBigEndian(v); }
    void U64(std::uint64_t v) { AppendBigEndian(v); }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
    void F32(float v);
    void F64(double v);
    void Bool(bool v) { U8(v ? 1 : 0); }
    // A 32-bit byte count, then the bytes as they are.
    void String(const std::string& v) {
        U32(static_cast<std::uint32_t>(v.size()));
        bytes_.insert(bytes_.end(), v.begin(), v.end());
    }

    // Overwrites four bytes already written, for a length known only afterwards.
    void PatchU32(std::size_t at, std::uint32_t v);
    std::size_t Size() const { return bytes_.size(); }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    template <class T>
    void AppendBigEndian(T v) {
        std::uint8_t b[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i)
            b[i] = static_cast<std::uint8_t>(v >> (8 * (sizeof(T) - 1 - i)));
        bytes_.insert(bytes_.end(), b, b + sizeof(T));
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace sfs
