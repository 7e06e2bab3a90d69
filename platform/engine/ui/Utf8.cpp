/*
 * Steps through UTF-8 text one character at a time, so counts and cuts do not split a valid
 * sequence. The other functions share one helper that sizes the character at a byte position and
 * falls back to one byte for malformed input, so each step moves forward.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace utf8 {
namespace {

// Byte length of the character that starts at `pos`.
size_t charLength(const std::string& text, size_t pos) {
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t len = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
    } else if (lead >= 0xE0) {
        // The lead byte only proposes a length; for C3 A9 it proposes 2, and A9 then confirms it.
        len = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    }
    // A sequence cut off by the end of the text counts byte by byte.
    if (len == 1 || pos + len > text.size()) return 1;
    for (size_t i = 1; i < len; ++i) {
        // Continuation bytes have the form 10xxxxxx.
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return len;
}

}  // namespace

size_t length(const std::string& text) {
    return length(text, 0, text.size());
}

size_t length(const std::string& text, size_t begin, size_t end) {
    size_t count = 0;
    // An end beyond the text is clamped, so the loop does not read past it.
    end = end < text.size() ? end : text.size();
    for (size_t pos = begin; pos < end; ++count) {
        // Most of the texts are ASCII: a byte below 0x80 is a character of its own.
        pos += static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : charLength(text, pos);
    }
    return count;
}

std::string prefix(const std::string& text, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < text.size(); ++n) pos += charLength(text, pos);
    return text.substr(0, pos);
}

std::string dropLast(const std::string& text) {
    size_t pos = 0;
    size_t lastStart = 0;
    while (pos < text.size()) {
        // Remembers where the latest character began; the loop stops with it on the last one.
        lastStart = pos;
        pos += charLength(text, pos);
    }
    return text.substr(0, lastStart);
}

std::string first(const std::string& text) {
    return text.empty() ? std::string() : text.substr(0, charLength(text, 0));
}

}  // namespace utf8
}  // namespace engine
