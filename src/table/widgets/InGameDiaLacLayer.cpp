/*
 * Finds the bowl's widgets in the layout and hands them to a DiaLac, then passes it each frame's
 * update. The one-die layer changes only the bowl made and the number of dice looked up.
 */
#include "table/widgets/InGameDiaLacLayer.h"

#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "util/ChildAs.h"

namespace {

}  // namespace

bool InGameDiaLacLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    addToDestroyList = true;
    scheduleUpdate();
    engine::ui::Widget* panel = childAs<engine::ui::Widget>(root, "DiaLac");
    bowl = makeBowl();
    // The layer still counts as initialised without a bowl, which is why update checks for one.
    if (!bowl) return true;
    bowl->bowl = panel;
    bowl->fadeBackground = childAs<engine::ui::Widget>(root, "Fade_BG");
    bowl->lid = childAs<engine::ui::Widget>(panel, "Dia_Dong");
    bowl->plate = childAs<engine::ui::Widget>(panel, "Dia_Mo");
    bowl->dice = childAs(panel, "Dice");
    for (int i = 1; i <= diceCount(); ++i) {
        auto* die = childAs<engine::ui::ImageView>(bowl->dice, "Dice" + std::to_string(i));
        if (die) bowl->diceImages.push_back(die);
    }
    if (panel) bowl->homeHeightFraction = panel->getPositionPercent().y;
    return true;
}

void InGameDiaLacLayer::update(float dt) {
    if (bowl) bowl->update(dt);
}
