#include "sfs/tcp/WireReader.h"

#include <cstring>

namespace sfs {

bool WireReader::Take(std::size_t n) {
    if (!ok_ || size_ - pos_ < n) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t WireReader::U8() {
    if (!Take(1)) return 0;
    return data_[pos_++];
}

std::uint16_t WireReader::U16() {
    if (!Take(2)) return 0;
    std::uint16_t v = static_cast<std::uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
    pos_ += 2;
    return v;
}

std::uint32_t WireReader::U32() {
    if (!Take(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | data_[pos_++];
    return v;
}

std::uint64_t WireReader::U64() {
    if (!Take(8)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | data_[pos_++];
    return v;
}

float WireReader::F32() {
    const std::uint32_t bits = U32();
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double WireReader::F64() {
    const std::uint64_t bits = U64();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool WireReader::Bool() {
    const std::uint8_t v = U8();
    if (v > 1) ok_ = false;
    return v == 1;
}

std::string WireReader::String() {
    const std::uint32_t length = U32();
    if (!Take(length)) return std::string();
    std::string v(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return v;
}

bool WireReader::CanHold(std::uint64_t count, std::size_t itemBytes) {
    if (ok_ && itemBytes > 0 && count <= (size_ - pos_) / itemBytes) return true;
    if (itemBytes == 0 && ok_) return true;
    ok_ = false;
    return false;
}

bool WireReader::TakeValues(std::uint64_t count) {
    if (!CanTakeValues(count)) return false;
    valuesLeft_ -= count;
    return true;
}

bool WireReader::CanTakeValues(std::uint64_t count) {
    if (ok_ && count <= valuesLeft_) return true;
    ok_ = false;
    return false;
}

}  // namespace sfs
