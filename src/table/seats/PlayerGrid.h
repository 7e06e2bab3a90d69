#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// The rows of five player cells of the table's player lists: a row is a clone of the list's
// template, its cells "Player1" to "Player5"; cells after the last player are hidden.
class PlayerGrid {
public:
    static constexpr int kCellsPerRow = 5;

    PlayerGrid(engine::ui::ListView* list, engine::RefPtr<engine::ui::Widget> rowTemplate);

    // The cell of player `index` (from 0, in order), adding a row when one begins; null when
    // the list or its template is missing.
    engine::ui::Widget* cell(int index);
    // Hides the cells of the last row after player `count` - 1.
    void finish(int count);

    // What a cell shows; a value left out leaves the layout's widget as it is.
    struct CellValues {
        std::optional<std::string> name;
        std::optional<std::int64_t> coins;
        std::optional<std::int32_t> vipLevel;
    };
    // The name, the short money and the VIP marks, shown only from VIP level 1.
    static void fillCell(engine::Node* cell, const CellValues& values);

private:
    engine::ui::ListView* list_;
    engine::RefPtr<engine::ui::Widget> template_;
    engine::ui::Widget* lastRow_ = nullptr;
    int rows_ = 0;
};
