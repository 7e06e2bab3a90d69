/*
 * Builds and drives one drop list out of nodes already in the layout. build splits the hidden item
 * text into items_ and clones one row for each, tagging the row with its index. choose turns a
 * tapped row back into its text through that tag and puts it on the face, which text and chosen
 * then read. The face's text is thus the stored choice; there is no separate index.
 */
#include "shop/DropList.h"

#include <algorithm>

#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

}  // namespace

bool DropList::build(engine::Node* border, int tag, const Tap::Action& openTap,
                     const Tap::Action& itemTap) {
    // Only a missing border counts as failure; parts missing further down leave a list that still
    // answers true but does less.
    if (!border) return false;
    tag_ = tag;
    engine::Node* closed = childAs(border, "CloseBorder");
    face_ = childAs<engine::ui::Text>(closed, "Text");
    if (auto* button = childAs<engine::ui::Widget>(closed, "Button")) {
        button->setTag(tag);
        Tap::onTap(button, openTap);
    }
    openBorder_ = childAs(border, "OpenBorder");
    list_ = childAs<engine::ui::ListView>(openBorder_, "ListView");
    if (list_) list_->setTag(tag);

    items_.clear();
    if (auto* itemList = childAs<engine::ui::Text>(border, "ItemList")) {
        items_ = GUtils::SplitString(itemList->getString(), "\n");
    }
    // The reference keeps the template alive while the rows are cloned from it.
    engine::RefPtr<engine::ui::Widget> itemTemplate = RowList::takeTemplate(list_, "Item");
    if (!list_ || !itemTemplate) return true;
    for (size_t i = 0; i < items_.size(); ++i) {
        engine::ui::Widget* item = itemTemplate->clone();
        if (!item) continue;
        item->setTag(static_cast<int>(i));
        item->setTouchEnabled(true);
        Tap::onTap(item, itemTap);
        if (auto* label = childAs<engine::ui::Text>(item, "Text")) label->setString(items_[i]);
        list_->pushBackCustomItem(item);
    }
    list_->refreshView();
    return true;
}

void DropList::open() {
    if (openBorder_) openBorder_->setVisible(true);
}

void DropList::close() {
    if (openBorder_ && openBorder_->isVisible()) openBorder_->setVisible(false);
}

bool DropList::isOpen() const {
    return openBorder_ && openBorder_->isVisible();
}

bool DropList::choose(engine::ui::Widget* item) {
    if (!list_ || !item) return false;
    const auto& rows = list_->getItems();
    // Rows of different lists carry the same tags, so the widget itself has to be found among this
    // list's rows before its tag means anything here.
    if (std::find(rows.begin(), rows.end(), item) == rows.end()) return false;
    const int index = item->getTag();
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return false;
    if (face_) face_->setString(items_[static_cast<size_t>(index)]);
    chosen_ = true;
    close();
    return true;
}

std::string DropList::text() const {
    return face_ ? face_->getString() : "";
}

bool DropList::chosen() const {
    const std::string shown = text();
    // Both conditions are needed: the flag rules out a face nobody has set, and the search rules
    // out a text that is not among the present items.
    return chosen_ && std::find(items_.begin(), items_.end(), shown) != items_.end();
}
