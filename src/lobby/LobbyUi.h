#pragma once

#include <initializer_list>
#include <string>

namespace engine {
class Node;
}  // namespace engine

// What the lobby's bars and game-server handler share: widget lookups along a path of names and
// the quit question.
class LobbyUi {
public:
    LobbyUi() = delete;

    static constexpr const char* kQuitQuestion = "Quý khách có muốn thoát khỏi Kivra không?";

    // The node at the end of `path` (one child name per level) below `from`; nullptr when a
    // level is missing.
    static engine::Node* find(engine::Node* from, std::initializer_list<const char*> path);
    template <class T>
    static T* findAs(engine::Node* from, std::initializer_list<const char*> path) {
        return dynamic_cast<T*>(find(from, path));
    }
};
