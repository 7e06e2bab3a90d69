#pragma once

#include <string>
#include <string_view>

// `text` with A-Z lowered and every other byte as it is: schemes, hosts and addresses compare
// this way whatever the process's locale.
inline std::string lowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}
