#pragma once

#include <string>
#include <string_view>

// Prepares a service reply for parsing. The service may put raw tabs, line feeds and carriage
// returns inside its texts, which JSON does not allow there; inside a JSON string each tab
// becomes " \t " (an escaped tab between two blanks), each line feed "\n" and each carriage
// return "\r" as escapes. Between tokens the same characters are plain JSON whitespace and stay,
// so a reply spread over lines, or ending with a line feed, still parses.
class ReplyText {
public:
    ReplyText() = delete;

    // A view of `text` itself when nothing needs replacing, else of `scratch`, which then holds
    // the replaced copy.
    static std::string_view escapeControlCharacters(std::string_view text, std::string& scratch);
};
