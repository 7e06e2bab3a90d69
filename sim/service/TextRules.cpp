/*
 * Decodes a string byte by byte as UTF-8 and counts its code points, giving up with kNotText at
 * the first malformed or forbidden one. The lead byte fixes how long a sequence is, the bytes
 * after it fill in the code point, and range checks then judge the finished value. The length
 * check builds on that count, so a text that is not acceptable never fits, whatever the limits
 * are.
 */
#include "service/TextRules.h"

namespace sim {

namespace {

// The marks, embeddings, overrides and isolates that change the order text is shown in:
// a name holding one could show as another's, or turn the text after it around.
bool bidiControl(uint32_t point) {
    return point == 0x061C || point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069);
}

}  // namespace

size_t TextRules::characters(const std::string& text) {
    size_t count = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t point = 0;
        size_t length = 0;
        if (c < 0x80) {
            point = c;
            length = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            point = c & 0x1F;
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // A three-byte lead carries four payload bits: E2 82 AC gives 0x2, then 0x82, then
            // 0x20AC, the euro sign.
            point = c & 0x0F;
            length = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            point = c & 0x07;
            length = 4;
        } else {
            // Covers stray continuation bytes (80 to BF), C0 and C1, which could only begin
            // overlong forms, and F5 upwards, which would pass U+10FFFF.
            return kNotText;
        }
        // Must come before the loop, which reads up to text[i + length - 1].
        if (i + length > n) return kNotText;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return kNotText;
            point = (point << 6) | (next & 0x3F);
        }
        // Two-byte forms need no test here, since leads below C2 are already refused.
        const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
        const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
        const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
        if (overlong || surrogate || point > 0x10FFFF || control || bidiControl(point)) return kNotText;
        i += length;
        ++count;
    }
    return count;
}

bool TextRules::fits(const std::string& text, size_t minCharacters, size_t maxCharacters) {
    const size_t count = characters(text);
    // kNotText is the largest size_t, so without the first test an unlimited maxCharacters would
    // let a refused text through.
    return count != kNotText && count >= minCharacters && count <= maxCharacters;
}

}  // namespace sim
