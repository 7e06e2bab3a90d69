#include "net/ReplyText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isReplaced(char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

// Sixteen bytes at a time as one vector (SSE2 on x86-64, NEON on ARM): replies are mostly free
// of control characters, and most blocks hold nothing to stop at.
constexpr size_t kBlock = 16;
typedef uint8_t Bytes __attribute__((vector_size(kBlock)));
typedef int8_t Marks __attribute__((vector_size(kBlock)));  // 0xff at each marked byte, else 0

Bytes blockAt(const char* at) {
    Bytes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

// The marks of a block as two words, its first eight bytes in `low`.
struct Words {
    uint64_t low;
    uint64_t high;

    explicit Words(Marks marks) {
        uint64_t words[2];
        static_assert(sizeof words == sizeof marks, "a block is two words");
        std::memcpy(words, &marks, sizeof words);
        low = words[0];
        high = words[1];
    }
    bool any() const { return (low | high) != 0; }
};

Marks replacedIn(Bytes bytes) {
    return (bytes == '\t') | (bytes == '\n') | (bytes == '\r');
}

// Whether the marked bytes of `marks` are odd in number.
bool oddCount(Words marks) {
    return __builtin_parityll((marks.low ^ marks.high) & kOnes) != 0;
}

// Whether a tab, line feed or carriage return occurs in [begin, end).
bool holdsReplaced(const char* begin, const char* end) {
    const char* at = begin;
    for (; at + kBlock <= end; at += kBlock) {
        if (Words(replacedIn(blockAt(at))).any()) return true;
    }
    for (; at < end; ++at) {
        if (isReplaced(*at)) return true;
    }
    return false;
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

// Moves `at` through whole blocks up to the block holding the next backslash or control byte
// (or up to the last part block), flipping `inString` at each quote on the way; then `at` is at
// that stop, or at a byte that the caller reads on its own.
void skipToStop(const char* data, size_t size, size_t& at, bool& inString) {
    for (; at + kBlock <= size; at += kBlock) {
        const Bytes bytes = blockAt(data + at);
        const Words quotes(bytes == '"');
        const Words stops((bytes == '\\') | (bytes < ' '));
        if (!stops.any()) {
            inString ^= oddCount(quotes);
            continue;
        }
        // The quotes before the first stop: those of its word before it, and all of the low word
        // when the stop is in the high one (parity alone matters, so the two words may be xor-ed).
        const bool inLow = stops.low != 0;
        const uint64_t word = inLow ? stops.low : stops.high;
        const uint64_t before = (word & (~word + 1)) - 1;  // the bytes of that word before it
        const uint64_t quotesBefore =
            inLow ? quotes.low & before : quotes.low ^ (quotes.high & before);
        inString ^= __builtin_parityll(quotesBefore & kOnes) != 0;
        at += (inLow ? 0 : 8) + static_cast<size_t>(__builtin_ctzll(word)) / 8;
        return;
    }
}

// Where a replaced text is written: a buffer sized ahead and written through a pointer, one
// piece for each run between two replaced characters.
class Output {
public:
    Output(std::string& out, size_t expected) : out_(out) {
        out_.clear();
        out_.resize(expected);
    }
    // Room for `size` more bytes.
    char* reserve(size_t size) {
        if (size_ + size > out_.size()) out_.resize(std::max(2 * out_.size(), size_ + size));
        return &out_[size_];
    }
    void append(const char* data, size_t size) {
        std::memcpy(reserve(size), data, size);
        size_ += size;
    }
    void appendEscape(char c) {
        char* at = reserve(4);
        if (c == '\t') {
            std::memcpy(at, " \\t ", 4);
            size_ += 4;
        } else {
            at[0] = '\\';
            at[1] = c == '\n' ? 'n' : 'r';
            size_ += 2;
        }
    }
    void finish() { out_.resize(size_); }

private:
    std::string& out_;
    size_t size_ = 0;
};

// Writes `text` into `out` with the control characters inside its strings replaced, in one
// pass; false, with `out` left as it was, when no string holds one.
bool replaceInto(std::string_view text, std::string& out) {
    const char* data = text.data();
    const size_t size = text.size();
    size_t copied = 0;  // bytes of text already in out
    std::optional<Output> replaced;
    bool inString = false;
    for (size_t at = 0; at < size; ++at) {
        skipToStop(data, size, at, inString);
        if (at >= size) break;
        const char c = data[at];
        if (c == '"') {
            inString = !inString;
        } else if (!inString) {
            continue;
        } else if (c == '\\') {
            ++at;  // an escape: the next character never ends the string
        } else if (isReplaced(c)) {
            if (!replaced) replaced.emplace(out, size + size / 16 + 16);
            replaced->append(data + copied, at - copied);
            replaced->appendEscape(c);
            copied = at + 1;
        }
    }
    if (!replaced) return false;
    replaced->append(data + copied, size - copied);
    replaced->finish();
    return true;
}

}  // namespace

std::string_view ReplyText::escapeControlCharacters(std::string_view text, std::string& scratch) {
    if (mayNeedReplacing(text) && replaceInto(text, scratch)) return scratch;
    return text;
}
