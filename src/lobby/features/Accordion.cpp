/*
 * Opens and closes list rows so that expanding one closes the others. Every change of state goes
 * through setRowOpen, which sets the height, the header's tap, the two buttons and the body
 * together. No open index is stored: the body's visibility is the state, and isOpen reads it.
 * setList must come before expand, which does nothing without a list.
 */
#include "lobby/features/Accordion.h"

#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

}  // namespace

void Accordion::buildClosed(engine::ui::Widget* row, int index) {
    if (!row) return;
    row->setTag(index);
    engine::ui::Widget* header = childAs<engine::ui::Widget>(row, parts_.header);
    if (header) {
        header->setTag(index);
        header->setTouchEnabled(true);
    }
    engine::ui::Widget* expandButton = childAs<engine::ui::Widget>(header, "ButtonExpand");
    engine::ui::Widget* collapseButton = childAs<engine::ui::Widget>(header, "ButtonCollapse");
    for (engine::ui::Widget* button : {expandButton, collapseButton}) {
        if (button) button->setTag(index);
    }
    // The buttons read their index from the tag at tap time, while the header's handler captures
    // it in setRowOpen.
    Tap::onTap(expandButton, [this](engine::ui::Widget* sender) { expand(sender->getTag()); });
    Tap::onTap(collapseButton, [this](engine::ui::Widget* sender) { collapse(sender->getTag()); });
    setRowOpen(row, index, false);
}

void Accordion::expand(int index) {
    if (!list_) return;
    // A copy: opening a row may reach back into the screen.
    const engine::RefVector<engine::ui::Widget> rows(list_->getItems());
    // Rows are handled in list order, so the open hook can run while a later row is still open.
    for (engine::ui::Widget* row : rows) {
        if (row->getTag() == index) {
            openRow(row, index);
        } else {
            closeRow(row, row->getTag());
        }
    }
}

void Accordion::collapse(int index) {
    closeRow(RowList::rowTagged(list_, index), index);
}

bool Accordion::isOpen(int index) const {
    engine::Node* body = bodyOf(RowList::rowTagged(list_, index));
    // A row that is not found, or has no body, counts as closed.
    return body && body->isVisible();
}

void Accordion::openRow(engine::ui::Widget* row, int index) {
    if (!row) return;
    // Runs before the height is worked out, so a hook that fills the body is seen by heightOf_.
    if (onOpen_) onOpen_(index);
    setRowOpen(row, index, true);
}

void Accordion::closeRow(engine::ui::Widget* row, int index) {
    if (row) setRowOpen(row, index, false);
}

void Accordion::setRowOpen(engine::ui::Widget* row, int index, bool open) {
    const float height = row->getContentSize().height;
    // The height changes only when the state really does. With closedHeight 80 and openHeight 300,
    // opening takes a row from 80 to 300; opening it again finds 300 and leaves it, without asking
    // heightOf_.
    if (open && height <= parts_.closedHeight) {
        const float openHeight = heightOf_ ? heightOf_(row) : parts_.openHeight;
        row->setContentSize(engine::Size(row->getContentSize().width, openHeight));
    } else if (!open && height > parts_.closedHeight) {
        row->setContentSize(engine::Size(row->getContentSize().width, parts_.closedHeight));
    }
    engine::ui::Widget* header = childAs<engine::ui::Widget>(row, parts_.header);
    if (header) {
        if (open) {
            Tap::onTap(header, [this, index](engine::ui::Widget*) { collapse(index); });
        } else {
            Tap::onTap(header, [this, index](engine::ui::Widget*) { expand(index); });
        }
        // Set after the resize, as the header's place depends on the row's new height.
        header->setPositionPercent(engine::Vec2(0.f, 1.f));
    }
    if (engine::Node* expandButton = childAs<engine::ui::Widget>(header, "ButtonExpand")) {
        expandButton->setVisible(!open);
    }
    if (engine::Node* collapseButton = childAs<engine::ui::Widget>(header, "ButtonCollapse")) {
        collapseButton->setVisible(open);
    }
    if (engine::Node* body = bodyOf(row)) body->setVisible(open);
    // The list has to lay out its rows again after one changes height.
    if (list_) list_->refreshView();
}

engine::Node* Accordion::bodyOf(engine::ui::Widget* row) const {
    if (!row) return nullptr;
    engine::Node* body = childAs(row, parts_.body);
    if (!body && !parts_.otherBody.empty()) body = childAs(row, parts_.otherBody);
    return body;
}
