/*
 * Opens the screen in a fixed order, layer, touches, then the subclass's build, and hides it by
 * module id.
 */
#include "table/popups/TableRuleScreen.h"

#include "framework/GModuleManager.h"
#include "util/SwallowingTouches.h"

bool TableRuleScreen::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    touchListener_ = swallowTouchesFor(this, true);
    build();
    return true;
}

void TableRuleScreen::onHide() {
    if (getIsInit()) GModuleManager::hideModuleID(moduleId);
}

// True claims the touch; a one-by-one listener gets no end for a touch it refused.
bool TableRuleScreen::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void TableRuleScreen::onTouchMoved(engine::Touch*, engine::Event*) {}

void TableRuleScreen::onTouchEnded(engine::Touch*, engine::Event*) { onHide(); }
