/*
 * Turns one row of a list view into a reusable template and finds, fills and shades the rows
 * cloned from it. takeTemplate() has to run before the list is first cleared, because the template
 * starts as one of the list's own items. A null list or a missing label is passed over without
 * effect.
 */
#include "shells/RowList.h"

#include "engine/base/Color3B.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "util/ChildAs.h"

namespace RowList {

engine::ui::Widget* takeTemplate(engine::ui::ListView* list, const char* rowName) {
    if (!list) return nullptr;
    engine::ui::Widget* row = nullptr;
    for (engine::ui::Widget* item : list->getItems()) {
        if (item->getName() == rowName) {
            row = item;
            break;
        }
    }
    if (!row) return nullptr;
    const engine::Vec2 percent = row->getSizePercent();
    row->setSizePercent(engine::Vec2(1.f, percent.y));
    // The percentage is relative to the parent, so the size is worked out while the row is still
    // in the list.
    row->updateSizeAndPosition();
    engine::ui::Widget* rowTemplate = row->clone();
    // Removed only after cloning, since the list may hold the last reference to the row.
    list->removeChild(row, true);
    return rowTemplate;
}

void setText(engine::Node* parent, const char* name, const std::string& value) {
    auto* label = childAs<engine::ui::Text>(parent, name);
    if (label) label->setString(value);
}

engine::ui::Widget* rowTagged(engine::ui::ListView* list, int tag) {
    if (!list) return nullptr;
    for (engine::ui::Widget* item : list->getItems()) {
        if (item->getTag() == tag) return item;
    }
    return nullptr;
}

void shadeEvenRow(engine::ui::Widget* row, int index, uint8_t opacity) {
    // Index 0 is shaded, 1 keeps the template's own look, 2 is shaded again.
    if (index % 2 != 0) return;
    shadeRow(row, engine::Color3B::BLACK, opacity);
}

void shadeRow(engine::ui::Widget* row, const engine::Color3B& colour, uint8_t opacity) {
    auto* panel = dynamic_cast<engine::ui::Layout*>(row);
    if (!panel) return;
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(colour);
    panel->setBackGroundColorOpacity(opacity);
}

}  // namespace RowList
