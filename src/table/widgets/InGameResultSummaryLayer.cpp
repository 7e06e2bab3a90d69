/*
 * Builds the result panel through the makeSummary hook, binds it to the layout's "Root" widget and
 * passes dt on while a panel exists.
 */
#include "table/widgets/InGameResultSummaryLayer.h"

#include "engine/ui/Widget.h"
#include "framework/ModuleIdDefine.h"
#include "util/ChildAs.h"

bool InGameResultSummaryLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    ModuleIdDefine::applyLists(this, id);
    resultSummary = makeSummary();
    if (resultSummary) resultSummary->bindRoot(childAs<engine::ui::Widget>(root, "Root"));
    return true;
}

void InGameResultSummaryLayer::update(float dt) {
    if (resultSummary) resultSummary->update(dt);
}
