#pragma once

#include <string>
#include <string_view>

namespace sim {

// `text` with A-Z lowered and every other byte as it is: header names, content types and user
// names compare this way whatever the process's locale (a name's UTF-8 bytes stay as they are).
inline std::string lowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

}  // namespace sim
