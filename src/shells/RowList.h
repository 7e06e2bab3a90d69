#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Color3B.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

// Filling a list view from a row template: the template is taken from the layout once, and
// every load rebuilds the rows from the reply's records.
namespace RowList {

// The row widget `rowName` of `list`, made as wide as the list (its height kept), cloned and
// removed from the list; the clone is the template (autoreleased: the screen keeps it). Null
// when the list or the row is missing.
engine::ui::Widget* takeTemplate(engine::ui::ListView* list, const char* rowName);

// The text of the label `name` under `parent`, when there is one.
void setText(engine::Node* parent, const char* name, const std::string& value);

// The row of `tag` in `list`, or nullptr.
engine::ui::Widget* rowTagged(engine::ui::ListView* list, int tag);

constexpr uint8_t kShadeOpacity = 89;
// The dark background of every other row (indices 0, 2, 4, ...).
void shadeEvenRow(engine::ui::Widget* row, int index, uint8_t opacity = kShadeOpacity);
// A row's solid background colour.
void shadeRow(engine::ui::Widget* row, const engine::Color3B& colour, uint8_t opacity);

// Clears `list`, keeps `records` in `kept` (dropping the previous ones), then for each record
// in order appends a clone of `rowTemplate` tagged with its index and lets `fillRow` fill it;
// the list is laid out again at the end.
template <class Record>
void fill(engine::ui::ListView* list, engine::ui::Widget* rowTemplate,
          const engine::RefVector<Record>& records, engine::RefVector<Record>& kept,
          const std::function<void(engine::ui::Widget* row, Record* record, int index)>& fillRow) {
    if (list) list->removeAllItems();
    kept = records;
    if (!list || !rowTemplate) return;
    int index = 0;
    for (Record* record : kept) {
        engine::ui::Widget* row = rowTemplate->clone();
        if (!row) continue;
        row->setTag(index);
        list->pushBackCustomItem(row);
        fillRow(row, record, index);
        ++index;
    }
    list->refreshView();
}

}  // namespace RowList
