#pragma once

namespace engine {

class Node;

// Copies the drawing state every node has (identity, geometry, appearance)
// from one node to another: what a clone starts from. Children, actions,
// schedules, listeners and user data are not copied.
class NodeState {
public:
    static void copy(const Node* from, Node* to);
};

}  // namespace engine
