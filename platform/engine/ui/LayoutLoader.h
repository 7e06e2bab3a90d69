#pragma once

#include <string>

namespace engine {

class Node;

namespace ui {
class Widget;
}

// Builds node trees from layout files: the project's own JSON format (one
// tree of typed nodes with names, tags, geometry, looks, texts, pictures and
// children in order), documented with a full example in assets/README.md.
// Files are found through the file utilities' search paths, under the names
// the game uses ("resStudio/scene/GlobalModule/ConfirmPopup.csb").
//
// A missing file, text that is not JSON, or a tree that breaks the format
// (unknown type or key, a value of the wrong kind) gives nullptr, never a
// half-built tree, and is reported once per file in the engine log. Pictures
// that are missing do not fail the load; the caches report them.
class LayoutLoader {
public:
    // The root node, autoreleased; nullptr on failure.
    static Node* createNode(const std::string& path);
    // The same root when it is a widget; nullptr (reported once) otherwise.
    static ui::Widget* createWidget(const std::string& path);
    // From layout text; `sourceName` names it in log lines and log keys.
    static Node* createNodeFromString(const std::string& json, const std::string& sourceName);
};

}  // namespace engine
