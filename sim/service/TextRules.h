#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

// What the service accepts as a person's text: well-formed UTF-8 (no overlong
// forms, no surrogates, nothing past U+10FFFF), no control characters (the
// bidirectional controls included), within a length counted in characters.
class TextRules {
public:
    // The number of characters, or nothing (npos) when `text` is not such a text.
    static size_t characters(const std::string& text);
    static bool fits(const std::string& text, size_t minCharacters, size_t maxCharacters);

    static constexpr size_t kNotText = static_cast<size_t>(-1);
};

}  // namespace sim
