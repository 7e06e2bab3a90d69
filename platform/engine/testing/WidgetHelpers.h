#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;

namespace ui {
class TextField;
class Widget;
}  // namespace ui

namespace testing {

// Finds a node by a path of names from `from`, one level per name
// ("Panel/ButtonClose": the child "Panel" of `from`, then its child
// "ButtonClose"; the first match in child order at each level). A scroll
// view's level is the content of its inner container. nullptr when a level
// is missing.
Node* findNode(Node* from, const std::string& path);
// The same, as a widget (nullptr when the node found is not one).
ui::Widget* findWidget(Node* from, const std::string& path);
template <class T>
T* findWidgetAs(Node* from, const std::string& path) {
    return dynamic_cast<T*>(findNode(from, path));
}
// The first node named `name` below `from` (depth first, in child order).
Node* findByName(Node* from, const std::string& name);

// A touch began and ended at the node's centre, through the director's event
// dispatcher, so whatever lies on top there receives it. False for nullptr.
bool tapWidget(Node* node);
// Attaches the keyboard to the field and types `text` as the keyboard would
// (the field's maximum length applies). False for nullptr.
bool typeText(ui::TextField* field, const std::string& text);

// The texts a person sees under `root` (root included), in drawing order:
// depth first, a node after its children of negative z and before the
// others. Hidden subtrees are skipped, and so are empty texts. Texts, labels
// (button titles among them) and text fields (what they show: the masked
// text, or the placeholder) count.
std::vector<std::string> visibleTexts(Node* root);

}  // namespace testing
}  // namespace engine
