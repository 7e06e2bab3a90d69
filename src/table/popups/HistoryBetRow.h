#pragma once

#include "table/popups/HistoryBetRecord.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

// Fills one row of the play history from its record: the house's part, the user's bets, the
// time and the dice, each part as tall as its rows of door pictures.
namespace HistoryBetRow {

// `shaded`: every second row is darkened.
void fill(engine::ui::Widget* row, const HistoryBetRecord& record, bool shaded);

// Rows of door pictures for `pictures` of them, at least one.
int pictureRows(int pictures);

}  // namespace HistoryBetRow
