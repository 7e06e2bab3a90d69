#pragma once

#include <rapidjson/document.h>

namespace engine {

// Parses a zero-terminated JSON text in place into `document`: the document's strings stay in
// `text`, which must outlive it. Nesting of arrays and objects deeper than `maxDepth` is refused
// (kParseErrorTermination) as soon as it is met, which bounds the recursion of the parse, so a
// hostile text cannot run the stack out; the recursive parse costs less than the iterative one.
rapidjson::ParseResult parseJsonInPlace(rapidjson::Document& document, char* text, unsigned maxDepth);

}  // namespace engine
