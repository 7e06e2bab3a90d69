/*
 * Judges an address by its text alone, with no name lookup. The whole string is first screened for
 * blanks and control bytes, then lowercased, and the scheme picks the rule: https needs some host,
 * http needs a host naming this machine. Both take the host from hostOf, whose empty result means
 * refusal.
 */
#include "net/ServiceAddress.h"

#include "util/LowerAscii.h"

namespace {

// A text shorter than the prefix compares unequal, so no length check is needed first.
bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// "127." followed by three more dotted numbers of at most three digits.
bool isLoopbackV4(const std::string& host) {
    if (!startsWith(host, "127.")) return false;
    int parts = 1;
    size_t digits = 0;
    for (size_t i = 4; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 3) return false;
        } else {
            return false;
        }
    }
    // The digits test refuses a trailing dot, as in "127.0.0.".
    return parts == 3 && digits > 0;
}

// The host of "scheme://authority/..." with the port cut off; "" when malformed.
std::string hostOf(const std::string& url, size_t authorityStart) {
    const size_t end = url.find_first_of("/?#", authorityStart);
    const std::string authority = url.substr(
        authorityStart, end == std::string::npos ? std::string::npos : end - authorityStart);
    // With user info, the text before '@' could pass for the host, so "localhost@other" yields
    // none.
    if (authority.empty() || authority.find('@') != std::string::npos) return "";
    // An IPv6 host has colons of its own, so it ends at the bracket: "[::1]:8080" gives "[::1]".
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return "";
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return "";
        return authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

bool ServiceAddress::isTrusted(const std::string& url) {
    // Unsigned, so that bytes from 0x80 up don't turn negative and count as control characters.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) return false;
    }
    const std::string lowered = lowerAscii(url);
    if (startsWith(lowered, "https://")) return !hostOf(lowered, 8).empty();
    if (!startsWith(lowered, "http://")) return false;
    const std::string host = hostOf(lowered, 7);
    return host == "localhost" || host == "[::1]" || isLoopbackV4(host);
}
