/*
 * Paints digits from a small bitmap font into a one-byte-per-pixel buffer, has PngFile encode it
 * and returns the file as base64 text.
 */
#include "service/CaptchaImage.h"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <vector>

#include "service/PngFile.h"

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
// Five rows of 8 pixels make 40, so the margin above is (80 - 40) / 2 = 20.
constexpr int kTop = (CaptchaImage::kHeight - 5 * kCell) / 2;
constexpr uint8_t kPaper = 0xd8;
constexpr uint8_t kInk = 0x30;

}  // namespace

std::string CaptchaImage::pngBase64(const std::string& digits) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight, kPaper);
    // The last glyph has no gap after it: four digits take 4 * 32 - 8 = 120 pixels and start at 5,
    // five take 152 and start at -11.
    const int textWidth = static_cast<int>(digits.size()) * (3 * kCell + kGap) - kGap;
    int left = (kWidth - textWidth) / 2;
    for (char c : digits) {
        if (c >= '0' && c <= '9') {
            const auto& glyph = kGlyphs[static_cast<size_t>(c - '0')];
            for (int y = 0; y < 5 * kCell; ++y) {
                for (int x = 0; x < 3 * kCell; ++x) {
                    const int px = left + x;
                    // Text wider than the picture loses its outer edges; unchecked, such a px
                    // would index into a neighbouring row or outside the buffer.
                    if (px < 0 || px >= kWidth) continue;
                    // 4 >> column tests bits 4, 2, 1 from left to right, so each set bit becomes
                    // an 8 x 8 block.
                    if (glyph[y / kCell] & (4 >> (x / kCell))) {
                        pixels[static_cast<size_t>((kTop + y) * kWidth + px)] = kInk;
                    }
                }
            }
        }
        left += 3 * kCell + kGap;
    }

    const std::string png = PngFile::encode(kWidth, kHeight, 1, pixels);
    std::string text(sodium_base64_encoded_len(png.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(png.data()),
                      png.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the encoder's terminating zero
    return text;
}

}  // namespace sim
