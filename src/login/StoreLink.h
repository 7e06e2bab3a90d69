#pragma once

#include <string>

// Decides whether the store link of a forced update may be opened: a secure web address (as
// ServiceAddress takes them), or a link of the Android store's own scheme ("market://" followed
// by its details). Anything else a server sends (other schemes, blanks or control characters)
// is refused.
class StoreLink {
public:
    StoreLink() = delete;

    static bool canOpen(const std::string& link);
};
