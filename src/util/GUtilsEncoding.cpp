/*
 * Escapes text for use in addresses, either byte by byte for a query value or spaces alone.
 */
#include <cstring>
#include <utility>

#include "util/GUtils.h"

namespace {

bool keptInQuery(unsigned char c) {
    // strchr also finds the terminating zero, so a zero byte is ruled out first.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("!'()*~", c) != nullptr);
}

}  // namespace

std::string GUtils::urlEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (keptInQuery(static_cast<unsigned char>(c))) {
            out += c;
        } else {
            out += '%';
            out += char2hex(c);
        }
    }
    return out;
}

std::string GUtils::char2hex(char c) {
    static const char kDigits[] = "0123456789abcdef";
    // Unsigned, because a negative char would shift to a negative index; 0xE9 gives "e9".
    const unsigned char byte = static_cast<unsigned char>(c);
    return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string GUtils::FixURLHelper(std::string text) {
    return StringReplace(std::move(text), " ", "%20");
}
