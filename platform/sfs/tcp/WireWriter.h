#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace sfs {

// Appends big-endian integers, IEEE floats by their bits and length-prefixed strings
// to a byte buffer, the encoding of everything that crosses a TCP connection.
class WireWriter {
public:
    WireWriter() = default;
    // Writes behind the first `written` bytes of `start` (all of them unless told), taking
    // over its room: what lies past them is written over.
    explicit WireWriter(std::vector<std::uint8_t>&& start, std::size_t written = SIZE_MAX)
        : bytes_(std::move(start)), size_(std::min(written, bytes_.size())) {}

    // Inline, each value stored straight into room already there: a message is dozens of
    // them.
    void U8(std::uint8_t v) { *Room(1) = v; }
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
        if (!v.empty()) std::memcpy(Room(v.size()), v.data(), v.size());
    }

    // Overwrites four bytes already written, for a length known only afterwards.
    void PatchU32(std::size_t at, std::uint32_t v);
    std::size_t Size() const { return size_; }
    // What was written, and no more.
    std::vector<std::uint8_t>& Bytes() {
        bytes_.resize(size_);
        return bytes_;
    }

private:
    // `n` bytes of room behind what was written, now counted as written.
    std::uint8_t* Room(std::size_t n) {
        if (bytes_.size() - size_ < n) Grow(n);
        std::uint8_t* at = bytes_.data() + size_;
        size_ += n;
        return at;
    }
    // Makes room for `n` more bytes, using all the capacity the buffer already has first.
    void Grow(std::size_t n);
    template <class T>
    void AppendBigEndian(T v) {
        std::uint8_t* at = Room(sizeof(T));
        for (std::size_t i = 0; i < sizeof(T); ++i)
            at[i] = static_cast<std::uint8_t>(v >> (8 * (sizeof(T) - 1 - i)));
    }

    // Bytes past `size_` are room, not yet written.
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
};

}  // namespace sfs
