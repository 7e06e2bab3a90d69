#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sfs {

// Reads what WireWriter wrote from a byte range it does not own. A read past the end
// fails the reader for good: every later read fails too and yields zero, so a decoder
// may read a whole record and check Ok() once.
class WireReader {
public:
    WireReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The integer readers are inline: a message is dozens of them.
    std::uint8_t U8() {
        if (!Take(1)) return 0;
        return data_[pos_++];
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(BigEndian<2>()); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(BigEndian<4>()); }
    std::uint64_t U64() { return BigEndian<8>(); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    float F32();
    double F64();
    // Only 0 and 1 are booleans; any other byte fails the reader.
    bool Bool() {
        const std::uint8_t v = U8();
        if (v > 1) ok_ = false;
        return v == 1;
    }
    std::string String() {
        const std::uint32_t length = U32();
        if (!Take(length)) return std::string();
        const char* at = reinterpret_cast<const char*>(data_ + pos_);
        pos_ += length;
        return std::string(at, length);
    }
    // Into a field already in place, reusing its room.
    void StringInto(std::string& out) {
        const std::uint32_t length = U32();
        if (!Take(length)) return out.clear();
        out.assign(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
    }

    // Fails the reader unless `count` items of at least `itemBytes` each could still
    // follow, so a forged count never reserves memory the frame cannot hold.
    bool CanHold(std::uint64_t count, std::size_t itemBytes);
    // Bounds the values (list elements included) a body may decode into, whatever its
    // bytes: a million one-byte nulls would otherwise cost a million allocations.
    // Zero: no bound.
    void LimitValues(std::uint64_t most) { valuesLeft_ = most == 0 ? UINT64_MAX : most; }
    // Fails the reader once `count` more values would pass the bound.
    bool TakeValues(std::uint64_t count);
    // Fails the reader unless `count` more values would stay within the bound, taking
    // none: a container checks its count before it reserves room for its elements.
    bool CanTakeValues(std::uint64_t count);
    void Fail() { ok_ = false; }
    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && pos_ == size_; }

private:
    // True when `n` more bytes can be read; fails the reader otherwise.
    bool Take(std::size_t n) {
        if (!ok_ || size_ - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }
    template <std::size_t N>
    std::uint64_t BigEndian() {
        if (!Take(N)) return 0;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < N; ++i) v = (v << 8) | data_[pos_ + i];
        pos_ += N;
        return v;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    std::uint64_t valuesLeft_ = UINT64_MAX;
};

}  // namespace sfs
