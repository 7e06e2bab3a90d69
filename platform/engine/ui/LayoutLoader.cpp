#include "engine/ui/LayoutLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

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

}  // namespace

Node* LayoutLoader::createNode(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || files->fullPathForFilename(path).empty()) {
        Log::once("LayoutLoader.missing:" + path, "LayoutLoader: missing layout file " + path);
        return nullptr;
    }
    return createNodeFromString(files->getStringFromFile(path), path);
}

ui::Widget* LayoutLoader::createWidget(const std::string& path) {
    Node* root = createNode(path);
    if (!root) return nullptr;
    auto* widget = dynamic_cast<ui::Widget*>(root);
    if (!widget) reportBroken(path, "the root is not a widget");
    return widget;
}

Node* LayoutLoader::createNodeFromString(const std::string& json, const std::string& sourceName) {
    rapidjson::Document doc;
    // Iterative: nesting in a broken file must not run the stack out.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        reportBroken(sourceName, std::string("not valid JSON (") +
                                     rapidjson::GetParseError_En(doc.GetParseError()) +
                                     " at offset " + std::to_string(doc.GetErrorOffset()) + ")");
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

}  // namespace engine
