#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string_view>

// The one way a JSON text from outside the game becomes a document: service replies, files of
// the writable folder, the store's receipts, the Android side's messages. The text is bounded in
// size and nesting (a text nested too deep is refused before the parse goes past the limit), so
// neither a huge nor a deeply nested text can exhaust the memory or the stack, here or in any
// later walk of the document (copying, writing it out, freeing it).
class JsonReader {
public:
    JsonReader() = delete;

    // Levels of arrays and objects a text may have; every text the game reads has fewer than ten.
    static constexpr size_t kMaxDepth = 64;
    // The longest text read, the same as the cap on a service reply.
    static constexpr size_t kMaxBytes = 4u << 20;

    // True when the text is within both limits (it may still not be JSON).
    static bool withinLimits(std::string_view text);

    // False, with the document left null, for a text over a limit or one that is not JSON.
    static bool parse(rapidjson::Document& document, std::string_view text);
    // The same, parsing in place: the document's strings stay in `text`, which must outlive it
    // and end with a zero character at text[size].
    static bool parseInsitu(rapidjson::Document& document, char* text, size_t size);
};
