#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {

// The text of the settings store's file: one JSON object whose members are
// the keys, each value a JSON string. Reading never recurses on the input:
// anything nested (an array, an inner object) or any value that is not a
// string fails at once, however deep the text goes.
class SettingsText {
public:
    using Values = std::map<std::string, std::string>;

    // The values of a whole, valid text; false (and `out` untouched) for
    // anything else. A key given twice keeps its last value.
    static bool read(const char* data, size_t size, Values& out);
    static std::string write(const Values& values);
};

}  // namespace engine
