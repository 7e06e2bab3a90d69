#pragma once

namespace engine {

class Node;

namespace ui {

// The widget layout pass: lays out the widgets under `root` against their
// parents' content sizes (percentage sizes and positions), all the way down.
// A widget re-lays its own children whenever its size changes; the pass is
// what a plain node (a layout file's root, a scene) needs after its size was
// set.
void doLayout(Node* root);

}  // namespace ui
}  // namespace engine
