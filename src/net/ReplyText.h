#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// Prepares a service reply for parsing. The service may put raw tabs, line feeds and carriage
// returns inside its texts, which JSON does not allow there; inside a JSON string each tab
// becomes " \t " (an escaped tab between two blanks), each line feed "\n" and each carriage
// return "\r" as escapes. Between tokens the same characters are plain JSON whitespace and stay,
// so a reply spread over lines, or ending with a line feed, still parses.
class ReplyText {
public:
    ReplyText() = delete;

    // Where a replaced copy is written. Its bytes are written once and never cleared first (a
    // long reply is about a megabyte); a copy ends with a zero byte, as an in-place parse needs.
    class Scratch {
    public:
        char* data() const { return bytes_.get(); }
        // Room for `size` bytes, the first `kept` of them as they were.
        char* grow(size_t size, size_t kept);

    private:
        std::unique_ptr<char[]> bytes_;
        size_t capacity_ = 0;
    };

    // A view of `text` itself when nothing needs replacing, else of `scratch`, which then holds
    // the replaced copy.
    static std::string_view escapeControlCharacters(std::string_view text, Scratch& scratch);
};
