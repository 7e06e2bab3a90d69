/*
 * Converts bytes to base64 text and back through a 24-bit group: three bytes become four
 * characters, and the reverse. Both loops emit whole groups and leave the remainder to a tail
 * step. The decoding table is built from the encoding alphabet at compile time, so the two
 * directions cannot disagree.
 */
#include "util/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each byte in the alphabet, -1 for every byte outside it ("=" included).
constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
    return table;
}

constexpr std::array<int8_t, 256> kDecodeTable = makeDecodeTable();

}  // namespace

std::string base64_encode(const unsigned char* bytes, unsigned length) {
    std::string out;
    if (bytes == nullptr) return out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    unsigned i = 0;
    // Written as a subtraction because i never passes length, while i + 3 could wrap for a length
    // near the unsigned maximum.
    for (; length - i >= 3; i += 3) {
        const uint32_t group =
            uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += kAlphabet[(group >> 6) & 0x3F];
        out += kAlphabet[group & 0x3F];
    }
    const unsigned rest = length - i;
    if (rest > 0) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (rest == 2) group |= uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string base64_decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        const int value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value < 0) break;
        group = group << 6 | uint32_t(value);
        if (++count == 4) {
            out += char(group >> 16);
            out += char((group >> 8) & 0xFF);
            out += char(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    if (count == 2) {
        // Two characters hold 12 bits, the low 4 of them filler: "TQ" gives 19 and 16, so group is
        // 1232 and 1232 >> 4 is 77, the byte 'M'.
        out += char((group >> 4) & 0xFF);
    } else if (count == 3) {
        // Three characters hold 18 bits: two bytes above 2 filler bits.
        out += char((group >> 10) & 0xFF);
        out += char((group >> 2) & 0xFF);
    }
    return out;
}
