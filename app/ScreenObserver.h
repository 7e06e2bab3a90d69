#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

class Transcript;

// Watches the running scene from outside, once per frame, and writes what changed since the
// last look: the scene switching (its class and id), module screens shown and hidden (and set
// invisible or visible again), the message box's title, text and buttons, and every text that a
// person sees appearing or changing. Only the page a page view shows is read, and password
// fields read as they show (masked). Nothing in the system is hooked: everything is read from
// the scene graph.
class ScreenObserver {
public:
    explicit ScreenObserver(Transcript& transcript);

    void observe();

private:
    // A module layer or the scene: its node and its module id (null for the scene). The id
    // counts too, since a layer built right after another one went may take its address.
    using Owner = std::pair<const void*, const void*>;
    struct Module {
        std::string name;
        bool visible = true;
    };
    struct Text {
        Owner owner;      // whose layout holds the text
        std::string key;  // owner name and path, as printed
        std::string value;
    };
    struct Snapshot {
        Owner scene;
        std::string sceneName;
        // In drawing order.
        std::vector<std::pair<Owner, Module>> modules;
        std::string box;  // "" when no box is up
        std::vector<Text> texts;
    };

    Snapshot take() const;
    // The texts shown at and below `node`, whose path below its owner's layout root is `path`.
    void walkTexts(engine::Node* node, const Owner& owner, const std::string& path,
                   std::vector<Text>& out) const;
    void report(const Snapshot& now);

    Transcript& transcript_;
    Snapshot last_;
};
