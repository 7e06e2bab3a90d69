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

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    float F32();
    double F64();
    // Only 0 and 1 are booleans; any other byte fails the reader.
    bool Bool();
    std::string String();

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
    bool Take(std::size_t n);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    std::uint64_t valuesLeft_ = UINT64_MAX;
};

}  // namespace sfs
