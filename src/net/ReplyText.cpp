#include "net/ReplyText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__) && !defined(TOLVANE_PORTABLE_BYTE_MASKS)
#include <emmintrin.h>
#endif

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isReplaced(char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

// Sixteen bytes at a time as one vector (SSE2 on x86-64, NEON on ARM), four of them to a chunk
// of sixty-four read as one bit a byte: replies are mostly free of control characters, and a
// chunk's quotes, backslashes and controls are then a few operations on words.
constexpr size_t kBlock = 16;
constexpr size_t kChunk = 64;
typedef uint8_t Bytes __attribute__((vector_size(kBlock)));
typedef int8_t Marks __attribute__((vector_size(kBlock)));  // 0xff at each marked byte, else 0

Bytes blockAt(const char* at) {
    Bytes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

Marks replacedIn(Bytes bytes) {
    return (bytes == '\t') | (bytes == '\n') | (bytes == '\r');
}

// One bit for each byte of a block, the first byte's the lowest.
uint64_t bitsOf(Marks marks) {
#if defined(__SSE2__) && !defined(TOLVANE_PORTABLE_BYTE_MASKS)
    __m128i vector;
    std::memcpy(&vector, &marks, sizeof vector);
    return static_cast<uint16_t>(_mm_movemask_epi8(vector));
#else
    // A multiply gathers the low bit of each byte of a word into its top byte, in order.
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kGather = 0x0102040810204080ULL;
    uint64_t words[2];
    static_assert(sizeof words == sizeof marks, "a block is two words");
    std::memcpy(words, &marks, sizeof words);
    return (((words[0] & kOnes) * kGather) >> 56) |
           ((((words[1] & kOnes) * kGather) >> 56) << 8);
#endif
}

// Whether a tab, line feed or carriage return occurs in [begin, end).
bool holdsReplaced(const char* begin, const char* end) {
    const char* at = begin;
    for (; at + kChunk <= end; at += kChunk) {
        const Marks marks = replacedIn(blockAt(at)) | replacedIn(blockAt(at + kBlock)) |
                            replacedIn(blockAt(at + 2 * kBlock)) |
                            replacedIn(blockAt(at + 3 * kBlock));
        if (bitsOf(marks) != 0) return true;
    }
    for (; at + kBlock <= end; at += kBlock) {
        if (bitsOf(replacedIn(blockAt(at))) != 0) return true;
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

// A chunk's quotes, backslashes and replaced characters, one bit a byte, the first byte's the
// lowest.
struct ChunkMarks {
    uint64_t quotes = 0;
    uint64_t backslashes = 0;
    uint64_t replaced = 0;

    explicit ChunkMarks(const char* at) {
        for (size_t block = 0; block < kChunk / kBlock; ++block) {
            const Bytes bytes = blockAt(at + block * kBlock);
            const size_t shift = block * kBlock;
            quotes |= bitsOf(bytes == '"') << shift;
            backslashes |= bitsOf(bytes == '\\') << shift;
            replaced |= bitsOf(replacedIn(bytes)) << shift;
        }
    }
};

// Bit i of the result: whether bits 0 to i of `bits` are odd in number.
uint64_t prefixParity(uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

// Where the reading stands between two chunks.
struct StringState {
    bool inString = false;
    bool escaped = false;  // the next byte follows a backslash inside a string
};

// The replaced characters of a chunk that lie inside strings, as bits; `state` moves past the
// chunk. A quote opens or closes a string; inside one, a backslash escapes the byte after it,
// which then neither ends the string nor is replaced.
uint64_t replacedInsideStrings(ChunkMarks marks, StringState& state) {
    if (state.escaped) {
        marks.quotes &= ~1ULL;
        marks.backslashes &= ~1ULL;
        marks.replaced &= ~1ULL;
        state.escaped = false;
    }
    if (marks.backslashes == 0 && marks.replaced == 0) {
        state.inString ^= __builtin_parityll(marks.quotes) != 0;
        return 0;
    }
    uint64_t inside = prefixParity(marks.quotes) ^ (state.inString ? ~0ULL : 0);
    // Backslashes are rare: each is looked at in turn, as the state up to it is known.
    for (uint64_t rest = marks.backslashes; rest != 0; rest &= rest - 1) {
        const uint64_t bit = rest & (~rest + 1);
        if ((inside & bit) == 0) continue;  // outside strings a backslash is a plain byte
        if (bit >> 63) {
            state.escaped = true;
            break;
        }
        const uint64_t next = bit << 1;
        if (marks.quotes & next) inside ^= ~(next - 1);  // an escaped quote toggles nothing
        rest &= ~next;
        marks.replaced &= ~next;
    }
    state.inString = (inside >> 63) != 0;
    return marks.replaced & inside;
}

// Room for one chunk's replaced copy (every byte a tab at most) and for a whole chunk written
// past its end.
constexpr size_t kChunkRoom = 4 * kChunk + kChunk;

// Where a replaced text is written: a buffer sized ahead and written through a pointer. A piece
// of a chunk is copied as a whole chunk of fixed size, which is a few vector moves where a copy
// of the piece's own length would be a call; what lies past the piece is written over next.
class Output {
public:
    Output(ReplyText::Scratch& scratch, size_t expected)
        : scratch_(scratch), capacity_(expected + kChunkRoom) {
        scratch_.grow(capacity_, 0);
    }
    void append(const char* data, size_t size) {
        std::memcpy(room(size), data, size);
        size_ += size;
    }
    // The first `length` bytes of `chunk` with each byte at a bit of `hits` replaced; the
    // chunk's storage holds two chunks' bytes, so a piece's whole-chunk copy stays inside it.
    void appendChunk(const char* chunk, size_t length, uint64_t hits) {
        char* const begin = room(kChunkRoom);
        char* out = begin;
        size_t from = 0;
        for (; hits != 0; hits &= hits - 1) {
            const size_t at = static_cast<size_t>(__builtin_ctzll(hits));
            std::memcpy(out, chunk + from, kChunk);
            out += at - from;
            const Escape& escape = escapeOf(chunk[at]);
            std::memcpy(out, escape.text, sizeof escape.text);
            out += escape.size;
            from = at + 1;
        }
        std::memcpy(out, chunk + from, kChunk);
        out += length - from;
        size_ += static_cast<size_t>(out - begin);
    }
    std::string_view finish() {
        room(1)[0] = '\0';
        return {scratch_.data(), size_};
    }

private:
    struct Escape {
        char text[4];
        size_t size;
    };
    static const Escape& escapeOf(char c) {
        static const Escape kTab{{' ', '\\', 't', ' '}, 4};
        static const Escape kLineFeed{{'\\', 'n', 0, 0}, 2};
        static const Escape kReturn{{'\\', 'r', 0, 0}, 2};
        return c == '\t' ? kTab : c == '\n' ? kLineFeed : kReturn;
    }
    // Room for `size` more bytes.
    char* room(size_t size) {
        if (size_ + size > capacity_) {
            capacity_ = std::max(2 * capacity_, size_ + size);
            scratch_.grow(capacity_, size_);
        }
        return scratch_.data() + size_;
    }

    ReplyText::Scratch& scratch_;
    size_t capacity_;
    size_t size_ = 0;
};

// The replaced copy of `text`, written into `scratch` in one pass; nothing, with `scratch` left
// as it was, when no string holds a control character to replace.
std::optional<std::string_view> replaceInto(std::string_view text, ReplyText::Scratch& scratch) {
    const char* data = text.data();
    const size_t size = text.size();
    StringState state;
    std::optional<Output> replaced;
    // Reads the chunk at `at` of the text, stored at `chunk` with two chunks' bytes readable.
    const auto read = [&](const char* chunk, size_t at, size_t length) {
        const uint64_t hits = replacedInsideStrings(ChunkMarks(chunk), state);
        if (!replaced) {
            if (hits == 0) return;
            replaced.emplace(scratch, size + size / 16 + 16);
            replaced->append(data, at);
        }
        replaced->appendChunk(chunk, length, hits);
    };
    size_t at = 0;
    for (; at + 2 * kChunk <= size; at += kChunk) read(data + at, at, kChunk);
    // The last chunks, read from a copy with room past the text, where the bytes mark nothing.
    char rest[3 * kChunk] = {};
    std::memcpy(rest, data + at, size - at);
    for (size_t in = 0; at + in < size; in += kChunk) {
        read(rest + in, at + in, std::min(kChunk, size - at - in));
    }
    if (!replaced) return std::nullopt;
    return replaced->finish();
}

}  // namespace

char* ReplyText::Scratch::grow(size_t size, size_t kept) {
    if (size > capacity_) {
        // Left uninitialised: every byte that is read later is written first.
        std::unique_ptr<char[]> bytes(new char[size]);
        if (kept > 0) std::memcpy(bytes.get(), bytes_.get(), kept);
        bytes_ = std::move(bytes);
        capacity_ = size;
    }
    return bytes_.get();
}

std::string_view ReplyText::escapeControlCharacters(std::string_view text, Scratch& scratch) {
    if (!mayNeedReplacing(text)) return text;
    return replaceInto(text, scratch).value_or(text);
}
