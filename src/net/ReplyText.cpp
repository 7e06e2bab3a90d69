#include "net/ReplyText.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isReplaced(char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

// Whether a tab, line feed or carriage return occurs in [begin, end), eight bytes at a time:
// replies are mostly free of control characters.
bool holdsReplaced(const char* begin, const char* end) {
    const char* at = begin;
    for (; at + 8 <= end; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        // Non-zero when one of the eight bytes is below 0x20.
        if (((word - kOnes * 0x20) & ~word & kHighs) == 0) continue;
        for (int i = 0; i < 8; ++i) {
            if (isReplaced(at[i])) return true;
        }
    }
    for (; at < end; ++at) {
        if (isReplaced(*at)) return true;
    }
    return false;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");

// The high bit of each zero byte of `word`, exactly: no carry crosses from one byte to the next.
uint64_t zeroBytes(uint64_t word) {
    return ~(((word & ~kHighs) + ~kHighs) | word) & kHighs;
}
uint64_t bytesEqualTo(uint64_t word, char c) {
    return zeroBytes(word ^ (kOnes * static_cast<uint8_t>(c)));
}
// The high bit of each byte below 0x20, exactly.
uint64_t bytesBelowBlank(uint64_t word) {
    return ~(((word & ~kHighs) + kOnes * 0x60) | word) & kHighs;
}

// Whether `text` holds a tab, line feed or carriage return that may lie inside a string.
// Blanks before the first token and after the last one lie outside every string of a text that
// can parse at all (a string still open at the end cannot), so a reply whose only control
// characters are there, a closing line feed say, needs no replacing.
bool mayNeedReplacing(std::string_view text) {
    const char* data = text.data();
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(data[first])) ++first;
    while (last > first && isBlank(data[last - 1])) --last;
    return holdsReplaced(data + first, data + last);
}

// Writes `text` into `out` with the control characters inside its strings replaced, in one
// pass; false, with `out` left as it was, when no string holds one.
bool replaceInto(std::string_view text, std::string& out) {
    const char* data = text.data();
    const size_t size = text.size();
    size_t copied = 0;  // bytes of text already in out
    bool replacing = false;
    bool inString = false;
    for (size_t at = 0; at < size; ++at) {
        // Eight bytes at a time up to the next backslash or control byte; each quote on the way
        // opens or closes a string.
        for (uint64_t word; at + 8 <= size; at += 8) {
            std::memcpy(&word, data + at, sizeof word);
            const uint64_t quotes = bytesEqualTo(word, '"');
            const uint64_t stops = bytesEqualTo(word, '\\') | bytesBelowBlank(word);
            if (stops == 0) {
                inString ^= (__builtin_popcountll(quotes) & 1) != 0;
                continue;
            }
            const uint64_t before = (stops & (~stops + 1)) - 1;  // the bytes before the first stop
            inString ^= (__builtin_popcountll(quotes & before) & 1) != 0;
            at += static_cast<size_t>(__builtin_ctzll(stops)) / 8;
            break;
        }
        if (at >= size) break;
        const char c = data[at];
        if (c == '"') {
            inString = !inString;
        } else if (!inString) {
            continue;
        } else if (c == '\\') {
            ++at;  // an escape: the next character never ends the string
        } else if (isReplaced(c)) {
            if (!replacing) {
                out.clear();
                out.reserve(size + size / 16 + 16);
                replacing = true;
            }
            out.append(data + copied, at - copied);
            out.append(c == '\t' ? " \\t " : (c == '\n' ? "\\n" : "\\r"));
            copied = at + 1;
        }
    }
    if (!replacing) return false;
    out.append(data + copied, size - copied);
    return true;
}

}  // namespace

std::string_view ReplyText::escapeControlCharacters(std::string_view text, std::string& scratch) {
    if (mayNeedReplacing(text) && replaceInto(text, scratch)) return scratch;
    return text;
}

void ReplyText::escapeInto(std::string_view text, std::string& buffer) {
    if (mayNeedReplacing(text) && replaceInto(text, buffer)) return;
    buffer.assign(text.data(), text.size());
}
