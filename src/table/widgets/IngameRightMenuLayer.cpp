/*
 * Wires the right drawer's entries to the modules they open on the running scene. The table mode
 * picks between the one-die and three-dice versions of a page and decides whether the history
 * entry is offered. The handlers share one path that shows the module and then closes the drawer.
 */
#include "table/widgets/IngameRightMenuLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

// The right drawer names the table node here, where the left one names the layers node; null
// without a table.
engine::Node* IngameRightMenuLayer::movedNode() const {
    MenuTable* owner = table();
    return owner ? owner->tableNode() : nullptr;
}

void IngameRightMenuLayer::build() {
    // The panel in this drawer's layout is named "LeftPanel" too, so the lookup must keep that
    // name.
    engine::Node* panel = childAs(root, "LeftPanel");
    auto button = [panel](const char* name) { return childAs<engine::ui::Widget>(panel, name); };
    Tap::onTap(button("ButtonTutorial"), this, &IngameRightMenuLayer::onTutorialHandle);
    Tap::onTap(button("ButtonRule"), this, &IngameRightMenuLayer::onRuleHandle);
    engine::ui::Widget* history = button("ButtonHistory");
    if (mode().oneDie) {
        Tap::onTap(history, this, &IngameRightMenuLayer::onHistoryHandle);
    } else if (history) {
        // The layout is shared; the three-dice table has no history entry here.
        history->setVisible(false);
    }
}

// The module is shown on the running scene, not under the drawer, so it isn't a child of the panel
// that then moves out.
void IngameRightMenuLayer::showOnRunningScene(GModuleID* id) {
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(), id, false);
    MoveOutAction();
}

void IngameRightMenuLayer::onRuleHandle(engine::Ref*) {
    showOnRunningScene(mode().oneDie ? ModuleIdDefine::INGAME_RULE_1_XINGAU_LAYER : ModuleIdDefine::INGAME_RULE_LAYER);
}

void IngameRightMenuLayer::onTutorialHandle(engine::Ref*) {
    showOnRunningScene(mode().oneDie ? ModuleIdDefine::INGAME_HELP_1_XINGAU_LAYER : ModuleIdDefine::INGAME_HELP_LAYER);
}

void IngameRightMenuLayer::onHistoryHandle(engine::Ref*) { showOnRunningScene(ModuleIdDefine::HISTORY_BET_LAYER); }
