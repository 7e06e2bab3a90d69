/*
 * Finds nodes by name, drives widgets as a user would, and gathers the texts on show. The lookups
 * walk the scene graph from a given node; findNode follows an exact path through childrenOf, while
 * findByName and visibleTexts search whole subtrees through Node's own child list. Taps go through
 * the input injector.
 */
#include "engine/testing/WidgetHelpers.h"

#include "engine/scene/Node.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace testing {
namespace {

// The cast is what reaches ScrollView's own getChildren, so a path can skip the inner container's
// name.
const RefVector<Node>& childrenOf(const Node* node) {
    if (auto* scroll = dynamic_cast<const ui::ScrollView*>(node)) return scroll->getChildren();
    return node->getChildren();
}

Node* childNamed(const Node* node, const std::string& name) {
    for (Node* child : childrenOf(node)) {
        if (child->getName() == name) return child;
    }
    return nullptr;
}

// Relies on the children being sorted by local z: the first loop stops at the first child that is
// not negative, and the last loop goes on from there. With z values -1, 0 and 2, child 0 comes
// first, then this node's text, then children 1 and 2.
void collectTexts(const Node* node, std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    const RefVector<Node>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        collectTexts(children.at(i), out);
    }
    std::string text;
    if (auto* widget = dynamic_cast<const ui::Text*>(node)) {
        text = widget->getString();
    } else if (auto* label = dynamic_cast<const Label*>(node)) {
        text = label->getString();
    } else if (auto* field = dynamic_cast<const ui::TextField*>(node)) {
        text = field->getDisplayedText();
    }
    if (!text.empty()) out.push_back(text);
    for (; i < children.size(); ++i) collectTexts(children.at(i), out);
}

}  // namespace

// For "Panel/ButtonClose" the first slash is at 5, giving "Panel", and the search goes on from 6
// to the end. An empty path, or the part after a trailing slash, looks for a child with an empty
// name; it does not return the node reached so far.
Node* findNode(Node* from, const std::string& path) {
    Node* node = from;
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? slash : slash - start);
        node = childNamed(node, name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

ui::Widget* findWidget(Node* from, const std::string& path) {
    return dynamic_cast<ui::Widget*>(findNode(from, path));
}

Node* findByName(Node* from, const std::string& name) {
    if (!from) return nullptr;
    for (Node* child : from->getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

bool tapWidget(Node* node) {
    if (!node) return false;
    const Size& size = node->getContentSize();
    // The centre is in the node's own coordinates, (50, 20) for a 100 x 40 node, and tap expects
    // world ones.
    tap(node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f)));
    return true;
}

bool typeText(ui::TextField* field, const std::string& text) {
    if (!field) return false;
    field->attachWithIME();
    field->insertText(text);
    return true;
}

std::vector<std::string> visibleTexts(Node* root) {
    std::vector<std::string> texts;
    if (root) collectTexts(root, texts);
    return texts;
}

}  // namespace testing
}  // namespace engine
