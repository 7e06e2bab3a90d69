#pragma once

#include <cstddef>
#include <string>

namespace engine {
namespace utf8 {

// Character counts for what a person types and reads. A character is one code
// point; a stray byte that starts no valid sequence counts as one character,
// so broken text is measured without being rejected.

size_t length(const std::string& text);
// The characters in bytes [begin, end) of `text`.
size_t length(const std::string& text, size_t begin, size_t end);
// The first `count` characters of `text`.
std::string prefix(const std::string& text, size_t count);
// `text` without its last character (empty stays empty).
std::string dropLast(const std::string& text);
// The first character of `text`, or "" for an empty text.
std::string first(const std::string& text);

}  // namespace utf8
}  // namespace engine
