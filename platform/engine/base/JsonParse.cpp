/*
 * Parses JSON destructively into a rapidjson document while refusing nesting beyond a limit. The
 * document is filled through Populate, whose generator runs a Reader with DepthLimit as its
 * handler. Each event passes through that handler to the document, and a false return stops the
 * reader. The result leaves the generator through a captured reference, and a failed parse leaves
 * the document null.
 */
#include "engine/base/JsonParse.h"

#include <rapidjson/reader.h>

#include <cstdint>

namespace engine {
namespace {

// Hands every event on to the document, counting the open arrays and objects.
class DepthLimit {
public:
    DepthLimit(rapidjson::Document& document, unsigned maxDepth)
        : document_(document), maxDepth_(maxDepth) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned i) { return document_.Uint(i); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t i) { return document_.Uint64(i); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) {
        return document_.RawNumber(s, n, copy);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) {
        return document_.String(s, n, copy);
    }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return document_.Key(s, n, copy); }
    // The depth rises before the test, and arrays share it with objects. With maxDepth 2, [[1]]
    // passes, while the third bracket of [[[1]]] is refused before the document hears of it.
    bool StartObject() { return ++depth_ <= maxDepth_ && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return ++depth_ <= maxDepth_ && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

private:
    rapidjson::Document& document_;
    unsigned maxDepth_;
    unsigned depth_ = 0;
};

}  // namespace

rapidjson::ParseResult parseJsonInPlace(rapidjson::Document& document, char* text, unsigned maxDepth) {
    rapidjson::ParseResult result;
    auto parse = [&result, text, maxDepth](rapidjson::Document& target) {
        DepthLimit limit(target, maxDepth);
        rapidjson::InsituStringStream stream(text);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseInsituFlag>(stream, limit);
        return !result.IsError();
    };
    document.Populate(parse);
    // Populate takes over a new root only when the generator returns true, so after a failure the
    // document would still hold its former value.
    if (result.IsError()) document.SetNull();
    return result;
}

}  // namespace engine
