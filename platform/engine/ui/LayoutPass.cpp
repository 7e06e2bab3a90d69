/*
 * Walks down through plain nodes and hands each widget it meets its parent's content size; below a
 * widget, the widget itself carries on.
 */
#include "engine/ui/LayoutPass.h"

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

void doLayout(Node* root) {
    if (!root) return;
    // A copy of the list, so children added or removed during the pass do not disturb the loop.
    RefVector<Node> children(root->getChildren());
    for (Node* child : children) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            widget->updateSizeAndPosition(root->getContentSize());
        } else {
            doLayout(child);
        }
    }
}

}  // namespace ui
}  // namespace engine
