/*
 * Accepts a link when either the service address check or the local store-scheme check passes.
 */
#include "login/StoreLink.h"

#include <cctype>
#include <cstring>

#include "net/ServiceAddress.h"

namespace {

const char* const kStoreScheme = "market://";

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isStoreLink(const std::string& link) {
    const std::size_t schemeLength = std::strlen(kStoreScheme);
    // The bare scheme, with nothing after its nine characters, is refused.
    if (!startsWithNoCase(link, kStoreScheme) || link.size() == schemeLength) return false;
    for (unsigned char c : link) {
        if (c <= ' ' || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

bool StoreLink::canOpen(const std::string& link) {
    return ServiceAddress::isTrusted(link) || isStoreLink(link);
}
