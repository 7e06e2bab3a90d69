/*
 * Answers questions about the running scene by walking its node tree afresh on each call, with
 * nothing cached in between. Module lookups rest on one depth-first collection of initialised
 * layers, and the node, blocker and message box queries start from the layer found for an id. A
 * missing scene, layer or page gives nullptr, false or an empty result, so a caller can ask before
 * a screen exists. Returned pointers are plain ones into the live tree, so look them up again
 * rather than keep them across frames.
 */
#include "RunningScreen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Transcript.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Label.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleID.h"
#include "framework/GModuleLayer.h"
#include "framework/GScene.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"

namespace {

// Lists a layer before the layers nested in it, and searches below layers that are themselves left
// out. The node passed in is not tested, just what lies under it. Layers without a moduleId stay
// out, so a null id finds nothing in module().
void collectModules(engine::Node* node, std::vector<GModuleLayer*>& out) {
    for (engine::Node* child : node->getChildren()) {
        auto* layer = dynamic_cast<GModuleLayer*>(child);
        if (layer && layer->getIsInit() && layer->moduleId) out.push_back(layer);
        collectModules(child, out);
    }
}

}  // namespace

engine::Scene* RunningScreen::scene() {
    return engine::Director::getInstance()->getRunningScene();
}

bool RunningScreen::sceneIs(const GSceneID* id) {
    auto* running = dynamic_cast<GScene*>(scene());
    // Ids are compared by address, not by number. The null check keeps a null `id` from matching a
    // GScene that has no id of its own.
    return id && running && running->sceneId == id;
}

std::string RunningScreen::sceneIdName(const engine::Scene* scene) {
    auto* gscene = dynamic_cast<const GScene*>(scene);
    const GSceneID* id = gscene ? gscene->sceneId : nullptr;
    if (!id) return "";
    const std::pair<const GSceneID*, const char*> names[] = {
        {SceneIdDefine::SPLASH_SCENE, "SPLASH_SCENE"},
        {SceneIdDefine::MENU_SCENE, "MENU_SCENE"},
        {SceneIdDefine::HOME_SCENE, "HOME_SCENE"},
        {SceneIdDefine::INGAME_SCENE, "INGAME_SCENE"},
        {SceneIdDefine::INGAME_SCENE_1_XINGAU, "INGAME_SCENE_1_XINGAU"},
    };
    for (const auto& [known, name] : names) {
        if (known == id) return name;
    }
    // A GScene with an id outside the table is still told apart by its number: id 42 gives "scene
    // 42".
    return "scene " + std::to_string(id->id);
}

std::string RunningScreen::className(const engine::Node* node) {
    if (!node) return "";
    // Dereferencing makes typeid report the object's real class, not the Node type of the pointer.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete. If
    // it fails, the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::vector<GModuleLayer*> RunningScreen::modules() {
    std::vector<GModuleLayer*> found;
    if (engine::Scene* running = scene()) collectModules(running, found);
    return found;
}

// When several layers share the id, the first in tree order is returned.
GModuleLayer* RunningScreen::module(const GModuleID* id) {
    for (GModuleLayer* layer : modules()) {
        if (layer->moduleId == id) return layer;
    }
    return nullptr;
}

std::string RunningScreen::moduleName(const GModuleLayer* layer) {
    const ModuleIdDefine::Entry* entry = layer ? ModuleIdDefine::find(layer->moduleId) : nullptr;
    if (entry) return entry->name;
    return "module " + std::to_string(layer && layer->moduleId ? layer->moduleId->id : 0);
}

engine::Node* RunningScreen::nodeIn(const GModuleID* id, const std::string& path) {
    GModuleLayer* layer = module(id);
    return layer && layer->root ? engine::testing::findNode(layer->root, path) : nullptr;
}

bool RunningScreen::tappable(const engine::Node* node) {
    if (!node) return false;
    if (auto* widget = dynamic_cast<const engine::ui::Widget*>(node)) {
        if (!widget->isEnabled() || !widget->isTouchEnabled()) return false;
    }
    // The walk starts at the node itself and goes up to the top, so one hidden ancestor is enough
    // to refuse. The enabled and touch flags above are read from the node alone.
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

// A null node fails each cast and gives "", so box() can pass on a search that found nothing.
std::string RunningScreen::textOf(const engine::Node* node) {
    if (auto* text = dynamic_cast<const engine::ui::Text*>(node)) return text->getString();
    if (auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
    if (auto* field = dynamic_cast<const engine::ui::TextField*>(node)) {
        return field->getDisplayedText();
    }
    return "";
}

engine::Node* RunningScreen::currentPage(const engine::ui::PageView* view) {
    if (!view) return nullptr;
    const ssize_t index = view->getCurrentPageIndex();
    // Covers an empty view as well as an index outside the list, such as -1, or 3 when there are
    // three pages.
    if (index < 0 || index >= static_cast<ssize_t>(view->getItems().size())) return nullptr;
    return view->getItem(index);
}

bool RunningScreen::blockerUp() {
    // Being in the tree is the test here; the layer's own visible flag is not consulted.
    return module(ModuleIdDefine::LOADING_LAYER) != nullptr;
}

bool RunningScreen::switching() {
    return engine::Director::getInstance()->getNextScene() != nullptr;
}

RunningScreen::Box RunningScreen::box() {
    Box box;
    GModuleLayer* popup = module(ModuleIdDefine::CONFIRM_POPUP);
    // A popup without its layout root counts as no box, so `up` stays false until there is
    // something to read.
    if (!popup || !popup->root) return box;
    box.up = true;
    engine::Node* back = engine::testing::findNode(popup->root, "BackGround");
    box.title = textOf(engine::testing::findNode(back, "Title"));
    box.message = textOf(engine::testing::findNode(back, "TextContain/MessageText"));
    for (const char* name : {"ButtonYes", "ButtonNo"}) {
        engine::Node* button = engine::testing::findNode(back, name);
        if (!button || !button->isVisible()) continue;
        box.buttons.push_back(textOf(engine::testing::findNode(button, "Text")));
    }
    return box;
}

std::string RunningScreen::describe(const Box& box) {
    std::string text = "[" + box.title + "] " + Transcript::quote(box.message);
    if (!box.buttons.empty()) {
        text += " (buttons:";
        for (const std::string& button : box.buttons) text += " " + Transcript::quote(button);
        text += ")";
    }
    return text;
}
