/*
 * Rebuilds floats from their integer bits and checks counts against the bytes and values left,
 * failing the reader when they do not fit.
 */
#include "sfs/tcp/WireReader.h"

#include <cstring>

namespace sfs {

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

bool WireReader::CanHold(std::uint64_t count, std::size_t itemBytes) {
    // Dividing cannot overflow as count times size could: 10 bytes left hold two 4-byte items, not
    // three.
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
