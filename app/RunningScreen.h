#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
namespace ui {
class PageView;
}  // namespace ui
}  // namespace engine

class GModuleID;
class GModuleLayer;
class GSceneID;

// What is on the device's screen right now, read from the running scene the way a person would
// see it: which scene runs, which module screens are shown on it, what the message box says, and
// the widgets of a module by their layout names. Nothing here changes the screen.
class RunningScreen {
public:
    RunningScreen() = delete;

    struct Box {
        bool up = false;
        std::string title;
        std::string message;
        // The labels of the buttons that show, in layout order.
        std::vector<std::string> buttons;
    };

    static engine::Scene* scene();
    // True when the running scene is the scene of `id`.
    static bool sceneIs(const GSceneID* id);
    // The id's name of a scene of the system ("MENU_SCENE"), "scene <number>", or "" for
    // another scene.
    static std::string sceneIdName(const engine::Scene* scene);
    // The class of a node as written in the code ("MenuScene"); "" for nullptr.
    static std::string className(const engine::Node* node);

    // The initialised module layers under the running scene, in drawing order.
    static std::vector<GModuleLayer*> modules();
    static GModuleLayer* module(const GModuleID* id);
    // The registry name of the layer's id ("MENU_LAYER"), or "module <number>".
    static std::string moduleName(const GModuleLayer* layer);

    // The node at `path` (names separated by "/") below the layout root of the module `id`.
    static engine::Node* nodeIn(const GModuleID* id, const std::string& path);
    // Shown (the node and all its parents), and, for a widget, enabled for touches.
    static bool tappable(const engine::Node* node);
    // The text a Text, Label or TextField node shows ("" for anything else).
    static std::string textOf(const engine::Node* node);
    // The page a page view shows, or nullptr when it has none.
    static engine::Node* currentPage(const engine::ui::PageView* view);

    // The loading blocker is up: it takes every touch, so nothing may be tapped.
    static bool blockerUp();
    // The scene is about to be replaced (taps would reach the one that is leaving).
    static bool switching();
    static Box box();
    // "[title] "message" (buttons: ...)".
    static std::string describe(const Box& box);
};
