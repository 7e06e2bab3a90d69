/*
 * Turns the running scene into a line-by-line account of what changed on it. Each observe() call
 * takes a snapshot of the scene, its modules, the message box and the visible texts, prints the
 * differences from the previous snapshot, then keeps the new one for the next call. Every text
 * carries an owner, the scene or a module layer, which later decides whether its disappearance
 * deserves a line. Snapshots hold names and values as strings, so reporting something that has
 * left does not touch its node.
 */
#include "ScreenObserver.h"

#include <map>
#include <set>
#include <unordered_map>

#include "RunningScreen.h"
#include "Transcript.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "framework/GModuleLayer.h"
#include "framework/GScene.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"

namespace {

// A scroll view's children are those of its content, as the layout names them.
const engine::RefVector<engine::Node>& childrenOf(const engine::Node* node) {
    if (auto* scroll = dynamic_cast<const engine::ui::ScrollView*>(node)) {
        return scroll->getChildren();
    }
    return node->getChildren();
}

// Names that stay apart when siblings share one (copied list rows): "Item", "Item[1]", ...
std::string levelName(const engine::Node* child, std::unordered_map<std::string, int>& seen) {
    std::string name = child->getName();
    if (name.empty()) name = "(" + RunningScreen::className(child) + ")";
    // The count is read before it is raised, so the first of a name gets 0 and no suffix. Unnamed
    // siblings of one class share a bracketed class name and are numbered the same way.
    const int index = seen[name]++;
    return index == 0 ? name : name + "[" + std::to_string(index) + "]";
}

// Applies the same test as RunningScreen::modules(), so an owner met while walking the texts is
// also found among the snapshot's modules.
GModuleLayer* moduleLayer(engine::Node* node) {
    auto* layer = dynamic_cast<GModuleLayer*>(node);
    return layer && layer->getIsInit() && layer->moduleId ? layer : nullptr;
}

// The id is part of the key because an address alone can be reused: a new layer placed where a
// destroyed one was, but with another id, counts as a different module.
std::pair<const void*, const void*> ownerOf(const GModuleLayer* layer) {
    return {layer, layer->moduleId};
}

}  // namespace

ScreenObserver::ScreenObserver(Transcript& transcript) : transcript_(transcript) {}

void ScreenObserver::observe() {
    Snapshot now = take();
    // Must run before the move below, since it compares `now` with the previous frame's last_ and
    // holds pointers into it.
    report(now);
    last_ = std::move(now);
}

ScreenObserver::Snapshot ScreenObserver::take() const {
    Snapshot now;
    engine::Scene* scene = RunningScreen::scene();
    if (!scene) return now;
    // The null second half keeps the scene's key apart from any module's, whose id is never null.
    now.scene = {scene, nullptr};
    now.sceneName = RunningScreen::className(scene);
    const std::string id = RunningScreen::sceneIdName(scene);
    if (!id.empty()) now.sceneName += " (" + id + ")";
    for (GModuleLayer* layer : RunningScreen::modules()) {
        now.modules.push_back(
            {ownerOf(layer), Module{RunningScreen::moduleName(layer), layer->isVisible()}});
    }
    const RunningScreen::Box box = RunningScreen::box();
    if (box.up) now.box = RunningScreen::describe(box);
    walkTexts(scene, now.scene, RunningScreen::className(scene), now.texts);
    return now;
}

void ScreenObserver::walkTexts(engine::Node* node, const Owner& owner, const std::string& path,
                               std::vector<Text>& out) const {
    // A hidden node cuts off its whole subtree, so texts below it drop out of the snapshot even if
    // their own visible flag is set.
    if (!node->isVisible()) return;
    const std::string text = RunningScreen::textOf(node);
    if (!text.empty()) out.push_back(Text{owner, path, text});

    // The layout root adds no level of its own: a "Title" directly below the root of MENU_LAYER is
    // keyed "MENU_LAYER/Title", without the root's name in between.
    const engine::Node* layoutRoot = nullptr;
    if (auto* layer = moduleLayer(node)) layoutRoot = layer->root;
    if (auto* gscene = dynamic_cast<GScene*>(node)) layoutRoot = gscene->root;

    // A page view shows one page; the others are off to the side.
    engine::Node* onlyChild = nullptr;
    if (auto* pages = dynamic_cast<engine::ui::PageView*>(node)) {
        onlyChild = RunningScreen::currentPage(pages);
        if (!onlyChild) return;
    }

    std::unordered_map<std::string, int> seen;
    for (engine::Node* child : childrenOf(node)) {
        // Named before the page test, so skipped pages still use up their index. The second of
        // three pages called "Page" is "Page[1]" whichever pages came before it on screen.
        const std::string level = levelName(child, seen);
        if (onlyChild && child != onlyChild) continue;
        if (GModuleLayer* layer = moduleLayer(child)) {
            // The message box is reported whole, as a box.
            if (layer->moduleId == ModuleIdDefine::CONFIRM_POPUP) continue;
            // A nested module starts a new path from its own name and becomes the owner of the
            // texts below it, wherever it hangs in the tree.
            walkTexts(child, ownerOf(layer), RunningScreen::moduleName(layer), out);
            continue;
        }
        // Paths start below a layout's root, as the code names its widgets.
        walkTexts(child, owner, child == layoutRoot ? path : path + "/" + level, out);
    }
}

void ScreenObserver::report(const Snapshot& now) {
    const bool sceneChanged = now.scene != last_.scene;
    if (sceneChanged) transcript_.line("scene", now.scene.first ? now.sceneName : "(none)");

    std::map<Owner, const Module*> before;
    for (const auto& [owner, module] : last_.modules) before[owner] = &module;
    std::map<Owner, bool> visibleNow;
    for (const auto& [owner, module] : now.modules) {
        visibleNow[owner] = module.visible;
        auto found = before.find(owner);
        if (found == before.end()) {
            // The owner's first half was stored from a GModuleLayer pointer, so the cast back is
            // exact. It is followed just for layers of the current snapshot, which are still in
            // the tree.
            const auto* layer = static_cast<const GModuleLayer*>(owner.first);
            std::string line = "+ " + module.name + " (" + RunningScreen::className(layer) + ")";
            if (!module.visible) line += ", invisible";
            transcript_.line("module", line);
        } else if (found->second->visible != module.visible) {
            transcript_.line("module",
                             module.name + (module.visible ? " visible again" : " set invisible"));
        }
    }
    // Modules that leave with their scene are not listed one by one.
    if (!sceneChanged) {
        // Uses the stored name, because a layer that has left may already be destroyed.
        for (const auto& [owner, module] : last_.modules) {
            if (!visibleNow.count(owner)) transcript_.line("module", "- " + module.name);
        }
    }

    // A closing box prints nothing, but it empties the stored text, so the same message shown
    // again later gets a new line.
    if (now.box != last_.box && !now.box.empty()) transcript_.line("box", now.box);

    std::unordered_map<std::string, const std::string*> valueBefore;
    for (const Text& text : last_.texts) valueBefore[text.key] = &text.value;
    std::set<std::string> keysNow;
    for (const Text& text : now.texts) {
        keysNow.insert(text.key);
        auto found = valueBefore.find(text.key);
        // Prints new keys and changed values; a text that stays the same from frame to frame is
        // silent.
        if (found == valueBefore.end() || *found->second != text.value) {
            transcript_.line("text", text.key + " = " + Transcript::quote(text.value));
        }
    }
    if (sceneChanged) return;
    for (const Text& text : last_.texts) {
        if (keysNow.count(text.key)) continue;
        // Texts that leave with their screen, or hide with it, are not listed one by one.
        const auto owner = visibleNow.find(text.owner);
        // If a module is hidden, its flag here is false and its vanished texts stay unlisted; if
        // one label hides inside a module still set visible, that label is reported as gone. The
        // scene's own texts always qualify, as the scene has not changed at this point.
        const bool ownerShown =
            text.owner == now.scene || (owner != visibleNow.end() && owner->second);
        if (ownerShown) transcript_.line("text", text.key + " (gone)");
    }
}
