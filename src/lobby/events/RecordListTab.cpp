/*
 * Draws dated amounts and their total from rows that the layout provides as samples. buildContent
 * sizes the list and its rows, then takes Item and Sum out and keeps them as templates.
 * GetInfoCallback clones them later, one Item for a record and one Sum for the total, so building
 * has to come first.
 */
#include "lobby/events/RecordListTab.h"

#include "engine/ui/ListView.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"

using namespace EventRows;

namespace {

void placeColumns(engine::Node* row, float width) {
    setWidth(row, width);
    placeAt(row, "STT", 0.07f, 0.5f);
    placeAt(row, "Date", 0.4f, 0.5f);
    placeAt(row, "Coin", 0.8f, 0.5f);
}

}  // namespace

void RecordListTab::buildContent() {
    if (!list_) return;
    const Look config = look();
    if (config.listWidthShare > 0.f) fullWidth(list_, config.listWidthShare);
    // Read after the optional resize, because the header, row and total all take this width.
    const float width = list_->getContentSize().width;
    engine::ui::Widget* status = childAs<engine::ui::Widget>(list_, "Status");
    placeColumns(childAs<engine::ui::Widget>(list_, "Item"), width);
    placeColumns(status, width);
    if (engine::ui::Widget* sum = childAs<engine::ui::Widget>(list_, "Sum")) {
        setWidth(sum, width);
        placeAt(sum, "Sum", 0.4f, 0.5f);
        placeAt(sum, "Coin", 0.8f, 0.5f);
    }
    if (config.ownHeader && status) {
        setText(status, "STT", "STT");
        setText(status, "Date", "Ngày");
        setText(status, "Coin", "Số tiền nhận");
        // Removing the header drops the list's reference to it; this one keeps the widget alive
        // until it is pushed back.
        engine::RefPtr<engine::ui::Widget> keep(status);
        list_->removeChild(status, false);
        list_->pushBackCustomItem(status);
    }
    // Taken out only after sizing and placing, so that clones start with the right width and
    // columns.
    rowTemplate_ = takeOut(list_, "Item");
    totalTemplate_ = takeOut(list_, "Sum");
}

void RecordListTab::GetInfoCallback(const RecordContent& content) {
    if (!content.ok) {
        showError(look().failureTitle, content.message);
        return;
    }
    if (!list_) return;
    list_->setVisible(true);
    int index = 0;
    for (const RecordContent::Row& record : content.rows) {
        engine::ui::Widget* row = rowTemplate_ ? rowTemplate_->clone() : nullptr;
        // Without a row template the records are skipped, but the total below is still added.
        if (!row) break;
        list_->pushBackCustomItem(row);
        RowList::shadeEvenRow(row, index, kShadeOpacity);
        setText(row, "STT", number(index + 1));
        setText(row, "Date", record.date);
        setText(row, "Coin", moneyText(record.amount));
        ++index;
    }
    if (engine::ui::Widget* total = totalTemplate_ ? totalTemplate_->clone() : nullptr) {
        list_->pushBackCustomItem(total);
        // A reply without rows shows 0, whatever total came with it.
        setText(total, "Coin", moneyText(content.rows.empty() ? 0 : content.total));
    }
    list_->refreshView();
    list_->setVisible(true);
}
