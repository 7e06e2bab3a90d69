/*
 * Lays players out in rows cloned from a template while the caller asks for one cell after
 * another. The last row and the row count carry the position between calls, so indexes must rise
 * from 0 without gaps, and finish comes after the last cell.
 */
#include "table/seats/PlayerGrid.h"

#include <string>

#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

std::string cellName(int slot) { return "Player" + std::to_string(slot + 1); }

}  // namespace

PlayerGrid::PlayerGrid(engine::ui::ListView* list, engine::RefPtr<engine::ui::Widget> rowTemplate)
    : list_(list), template_(std::move(rowTemplate)) {
    if (list_) list_->removeAllItems();
}

engine::ui::Widget* PlayerGrid::cell(int index) {
    if (!list_ || !template_) return nullptr;
    // Index 4 still belongs to row 0; index 5 gives row 1, which reaches rows_ = 1 and so adds a
    // row.
    if (index / kCellsPerRow >= rows_) {
        lastRow_ = template_->clone();
        list_->pushBackCustomItem(lastRow_);
        ++rows_;
    }
    return childAs<engine::ui::Widget>(lastRow_, cellName(index % kCellsPerRow));
}

void PlayerGrid::finish(int count) {
    if (!lastRow_ || count <= 0) return;
    // Cells in use in the last row, 1 to 5: seven players give 6 % 5 + 1 = 2, ten give 5 and hide
    // nothing.
    const int used = (count - 1) % kCellsPerRow + 1;
    for (int slot = used; slot < kCellsPerRow; ++slot) {
        if (engine::Node* rest = childAs(lastRow_, cellName(slot))) rest->setVisible(false);
    }
    list_->forceDoLayout();
}

void PlayerGrid::fillCell(engine::Node* cell, const CellValues& values) {
    if (!cell) return;
    // The layout sizes the name, which keeps that size.
    auto* text = childAs<engine::ui::Text>(cell, "Name");
    if (text && values.name) text->setString(*values.name);
    auto* cash = childAs<engine::ui::Text>(cell, "Cash");
    if (cash && values.coins)
        cash->setString(GUtils::ConvertMoneyToShortString(static_cast<long>(*values.coins)));
    if (!values.vipLevel) return;
    const bool vip = *values.vipLevel >= 1;
    if (engine::Node* icon = childAs(cell, "IconVip")) icon->setVisible(vip);
    if (engine::Node* border = childAs(cell, "BorderVip")) border->setVisible(vip);
}
