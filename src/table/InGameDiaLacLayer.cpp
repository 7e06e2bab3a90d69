/*
 * Finds the bowl's widgets by name in the loaded layout, hands them to the object from makeBowl(),
 * and then drives that object from the frame update. Lookups pass null along, so a missing panel
 * leaves its children null instead of crashing here.
 */
#include "table/InGameDiaLacLayer.h"

#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

engine::ui::Widget* widgetIn(engine::Node* parent, const std::string& name) {
    return parent ? dynamic_cast<engine::ui::Widget*>(parent->getChildByName(name)) : nullptr;
}

}  // namespace

bool InGameDiaLacLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    addToDestroyList = true;
    scheduleUpdate();
    engine::ui::Widget* panel = widgetIn(root, "DiaLac");
    bowl = makeBowl();
    // Without a bowl the layer still initialises, and update() then does nothing.
    if (!bowl) return true;
    bowl->bowl = panel;
    bowl->fadeBackground = widgetIn(root, "Fade_BG");
    bowl->lid = widgetIn(panel, "Dia_Dong");
    bowl->plate = widgetIn(panel, "Dia_Mo");
    bowl->dice = panel ? panel->getChildByName("Dice") : nullptr;
    for (int i = 1; i <= diceCount(); ++i) {
        auto* die = dynamic_cast<engine::ui::ImageView*>(
            widgetIn(bowl->dice, "Dice" + std::to_string(i)));
        // A die missing from the layout is skipped, so the list never holds null.
        if (die) bowl->diceImages.push_back(die);
    }
    if (panel) bowl->homeHeightFraction = panel->getPositionPercent().y;
    return true;
}

void InGameDiaLacLayer::update(float dt) {
    if (bowl) bowl->update(dt);
}
