#include "service/CaptchaImage.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace sim {

namespace {

// 3 x 5 glyphs, one row of three bits per line, most significant bit left.
constexpr std::array<std::array<uint8_t, 5>, 10> kGlyphs = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 2, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};
constexpr int kCell = 8;  // pixels per glyph cell
constexpr int kGap = 8;   // pixels between glyphs
constexpr int kTop = (CaptchaImage::kHeight - 5 * kCell) / 2;
constexpr uint8_t kPaper = 0xd8;
constexpr uint8_t kInk = 0x30;

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0xffffffffu) {
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    putU32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putU32(out, crc32(out.data() + typeAt, out.size() - typeAt) ^ 0xffffffffu);
}

// A zlib stream of stored (uncompressed) blocks: small pictures need no more.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t len = std::min<size_t>(raw.size() - at, 0xffff);
        const bool last = at + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + len);
        at += len;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putU32(z, (b << 16) | a);
    return z;
}

}  // namespace

std::string CaptchaImage::pngBase64(const std::string& digits) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight, kPaper);
    const int textWidth = static_cast<int>(digits.size()) * (3 * kCell + kGap) - kGap;
    int left = (kWidth - textWidth) / 2;
    for (char c : digits) {
        if (c >= '0' && c <= '9') {
            const auto& glyph = kGlyphs[static_cast<size_t>(c - '0')];
            for (int y = 0; y < 5 * kCell; ++y) {
                for (int x = 0; x < 3 * kCell; ++x) {
                    const int px = left + x;
                    if (px < 0 || px >= kWidth) continue;
                    if (glyph[y / kCell] & (4 >> (x / kCell))) {
                        pixels[static_cast<size_t>((kTop + y) * kWidth + px)] = kInk;
                    }
                }
            }
        }
        left += 3 * kCell + kGap;
    }

    std::vector<uint8_t> raw;  // each scanline: filter byte 0, then its pixels
    raw.reserve(static_cast<size_t>(kWidth + 1) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels.begin() + y * kWidth, pixels.begin() + (y + 1) * kWidth);
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putU32(header, kWidth);
    putU32(header, kHeight);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit greyscale, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibStored(raw));
    putChunk(png, "IEND", {});

    std::string text(sodium_base64_encoded_len(png.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), png.data(), png.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the encoder's terminating zero
    return text;
}

}  // namespace sim
