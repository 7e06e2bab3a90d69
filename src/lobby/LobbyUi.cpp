/*
 * Follows child names down from a node, giving null once a step is missing.
 */
#include "lobby/LobbyUi.h"

#include "engine/scene/Node.h"

engine::Node* LobbyUi::find(engine::Node* from, std::initializer_list<const char*> path) {
    engine::Node* node = from;
    for (const char* name : path) {
        if (!node) return nullptr;
        node = node->getChildByName(name);
    }
    return node;
}
