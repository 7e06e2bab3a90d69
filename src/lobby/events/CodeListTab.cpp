/*
 * Keeps the whole list of codes in memory and shows one page of it at a time, so turning a page
 * sends no request. A good, non-empty reply sets the page count, starts at page 1 and reveals the
 * two buttons. The button handlers only move the page number and draw again through
 * updateListInfoUI, which refills the rows already in the list.
 */
#include "lobby/events/CodeListTab.h"

#include <algorithm>

#include "engine/ui/ListView.h"
#include "framework/popups/MessageBox.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"

using namespace EventRows;

namespace {

const engine::Color3B kEvenRow(12, 112, 166);
constexpr uint8_t kEvenOpacity = 200;
const char* const kColumnNames[] = {"Text1", "Text2", "Text3"};

void setButton(engine::ui::Widget* button, bool on) {
    if (!button) return;
    button->setBright(on);
    button->setEnabled(on);
}

}  // namespace

void CodeListTab::buildContent() {
    next_ = childAs<engine::ui::Widget>(root, "ButtonNextBlock");
    previous_ = childAs<engine::ui::Widget>(root, "ButtonBackBlock");
    bindTap("ButtonNextBlock", &CodeListTab::ButtonNextBlockHandle);
    bindTap("ButtonBackBlock", &CodeListTab::ButtonBackBlockHandle);
    if (next_) next_->setVisible(false);
    if (previous_) previous_->setVisible(false);
    if (listWidthShare() > 0.f) fullWidth(list_, listWidthShare());
    rowTemplate_ = RowList::takeTemplate(list_, "Item");
}

void CodeListTab::GetInfoCallback(const std::vector<std::string>& codes, bool ok,
                                  const std::string& message) {
    if (!ok) {
        showError(MessageBox::kTitleError, message);
        return;
    }
    // An empty first reply leaves the list and buttons hidden and the page count at 0, which keeps
    // both button handlers idle.
    if (codes.empty()) return;
    codes_ = codes;
    // Rounds up so that a part page counts: 90 codes give 179 / 90 = 1 page, 91 give 180 / 90 = 2.
    pageCount_ = static_cast<int>((codes_.size() + kPageSize - 1) / kPageSize);
    currentPage_ = 1;
    if (next_) next_->setVisible(true);
    if (previous_) previous_->setVisible(true);
    updateListInfoUI();
}

void CodeListTab::updateListInfoUI() {
    if (!list_ || currentPage_ < 1 || currentPage_ > pageCount_) return;
    list_->setVisible(true);
    if (auto* page = childAs(root, "PageText")) {
        setText(page->getParent(), "PageText", number(currentPage_) + "/" + number(pageCount_));
    }
    const int count = static_cast<int>(codes_.size());
    const int first = (currentPage_ - 1) * kPageSize;
    // The last page may be short: with 200 codes, page 3 starts at 180 and ends at 180 + min(90,
    // 20) = 200.
    const int last = first + std::min(kPageSize, count - first);
    int rows = 0;
    engine::ui::Widget* row = nullptr;
    for (int index = first; index < last; ++index) {
        const int k = index - first;
        const int r = k / kColumns;
        const int c = k % kColumns;
        // A row is fetched or cloned only at its first column; the codes of the other two columns
        // use the same pointer.
        if (c == 0) {
            row = list_->getItem(r);
            if (row) {
                row->setVisible(true);
            } else if (rowTemplate_) {
                row = rowTemplate_->clone();
                list_->pushBackCustomItem(row);
            }
            if (row) {
                if (r % 2 == 0) {
                    RowList::shadeRow(row, kEvenRow, kEvenOpacity);
                } else {
                    RowList::shadeRow(row, engine::Color3B::BLACK, kShadeOpacity);
                }
            }
            rows = r + 1;
        }
        if (!row) continue;
        setText(row, kColumnNames[c], codes_[static_cast<size_t>(index)]);
        // A reused row may have had this cell hidden as the end of a short page, so it is shown
        // again.
        if (engine::ui::Widget* text = childAs<engine::ui::Widget>(row, kColumnNames[c]))
            text->setVisible(true);
        if (index == last - 1) {
            // Of 200 codes the last has k = 19 on page 3, so row 6, column 1: Text3 is hidden
            // here, and the loop after this one trims the list to 7 rows.
            for (int rest = c + 1; rest < kColumns; ++rest) {
                if (engine::ui::Widget* text =
                        childAs<engine::ui::Widget>(row, kColumnNames[rest])) {
                    text->setVisible(false);
                }
            }
        }
    }
    while (static_cast<int>(list_->getItems().size()) > rows) list_->removeLastItem();
    list_->refreshView();
    setButton(next_, currentPage_ < pageCount_);
    setButton(previous_, currentPage_ > 1);
}

void CodeListTab::ButtonNextBlockHandle(engine::Ref*) {
    if (pageCount_ == 0) return;
    // Steps first, then clamps: on page 3 of 3 the number becomes 4, goes back to 3 and nothing is
    // redrawn.
    if (++currentPage_ > pageCount_) {
        currentPage_ = pageCount_;
        return;
    }
    updateListInfoUI();
}

void CodeListTab::ButtonBackBlockHandle(engine::Ref*) {
    // Without this check a tap before the codes arrive would leave the current page at 1 of 0.
    if (pageCount_ == 0) return;
    if (--currentPage_ < 1) {
        currentPage_ = 1;
        return;
    }
    updateListInfoUI();
}
