#include "engine/ui/LayoutLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstring>
#include <string>
#include <utility>

#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

void reportBroken(const std::string& source, const std::string& problem) {
    Log::once("LayoutLoader.broken:" + source, "LayoutLoader: " + source + ": " + problem);
}

Node* loadFrom(std::string text, const std::string& sourceName);

}  // namespace

Node* LayoutLoader::createNode(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string text = files->getStringFromFile(path);
    // No text is a missing file or an empty one: only then is the path looked up a second time.
    if (text.empty() && files->fullPathForFilename(path).empty()) {
        Log::once("LayoutLoader.missing:" + path, "LayoutLoader: missing layout file " + path);
        return nullptr;
    }
    return loadFrom(std::move(text), path);
}

ui::Widget* LayoutLoader::createWidget(const std::string& path) {
    Node* root = createNode(path);
    if (!root) return nullptr;
    auto* widget = dynamic_cast<ui::Widget*>(root);
    if (!widget) reportBroken(path, "the root is not a widget");
    return widget;
}

Node* LayoutLoader::createNodeFromString(const std::string& json, const std::string& sourceName) {
    return loadFrom(json, sourceName);
}

namespace {

// Parses `text` in place: the document's strings stay in it instead of each being copied out.
Node* loadFrom(std::string text, const std::string& sourceName) {
    // A text of JSON holds no zero byte, which would end it early here.
    if (const void* zero = std::memchr(text.data(), '\0', text.size())) {
        reportBroken(sourceName, "not valid JSON (a zero byte at offset " +
                                     std::to_string(static_cast<const char*>(zero) - text.data()) + ")");
        return nullptr;
    }
    rapidjson::Document doc;
    // A node is an object in its parent's array of children, and its values go two levels
    // further: nesting beyond that is refused while parsing, before it can run the stack out.
    constexpr unsigned kJsonDepth = 2 * ui::LayoutReader::kMaxDepth + 2;
    const rapidjson::ParseResult parsed = parseJsonInPlace(doc, &text[0], kJsonDepth);
    if (parsed.Code() == rapidjson::kParseErrorTermination) {
        reportBroken(sourceName, "not valid JSON for a layout: nested deeper than " +
                                     std::to_string(ui::LayoutReader::kMaxDepth) +
                                     " levels of nodes allow");
        return nullptr;
    }
    if (parsed.IsError()) {
        reportBroken(sourceName, std::string("not valid JSON (") +
                                     rapidjson::GetParseError_En(parsed.Code()) + " at offset " +
                                     std::to_string(parsed.Offset()) + ")");
        return nullptr;
    }
    ui::LayoutReader reader;
    std::string problem;
    if (!reader.check(doc, problem)) {
        reportBroken(sourceName, problem);
        return nullptr;
    }
    return reader.build();
}

}  // namespace
}  // namespace engine
