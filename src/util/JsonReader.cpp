#include "util/JsonReader.h"

#include "engine/base/JsonParse.h"

namespace {

// Counts nesting the way the parser will meet it: brackets inside strings do not count. Where
// the text stops being JSON the parser stops too, so its depth never exceeds the one seen here.
bool nestingWithin(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace

bool JsonReader::withinLimits(std::string_view text) {
    return text.size() <= kMaxBytes && nestingWithin(text, kMaxDepth);
}

bool JsonReader::parse(rapidjson::Document& document, std::string_view text) {
    document.SetNull();
    if (!withinLimits(text)) return false;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (!document.HasParseError()) return true;
    document.SetNull();
    return false;
}

// The depth is counted by the parse itself, which stops at the first level too many: no pass
// of its own over the text, and the recursion it bounds costs less than the iterative parse.
bool JsonReader::parseInsitu(rapidjson::Document& document, char* text, size_t size) {
    document.SetNull();
    if (size > kMaxBytes) return false;
    return !engine::parseJsonInPlace(document, text, kMaxDepth).IsError();
}
