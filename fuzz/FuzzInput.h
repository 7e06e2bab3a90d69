#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// Takes typed choices off the front of a fuzz input; once it is used up every choice reads 0, so
// any input builds something finite.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }

    uint8_t byte() { return empty() ? 0 : data_[at_++]; }

    // A choice in 0 .. count - 1.
    size_t pick(size_t count) { return count == 0 ? 0 : byte() % count; }

    int32_t int32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | byte();
        return static_cast<int32_t>(value);
    }

    // Up to `limit` bytes, its length first.
    std::string text(size_t limit) {
        size_t length = std::min<size_t>(byte(), std::min(limit, size_ - std::min(at_, size_)));
        std::string out(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
