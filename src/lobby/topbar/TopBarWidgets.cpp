/*
 * Null-tolerant helpers for the top bar's widgets, together with the routine that lifts a
 * design-time item out of a list as a template.
 */
#include "lobby/topbar/TopBarWidgets.h"

#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace TopBarWidgets {

void setText(engine::Node* node, const std::string& text) {
    // A node of another class is passed over just like a null one.
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) label->setString(text);
}

void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setActive(engine::ui::Widget* widget, bool active) {
    if (!widget) return;
    widget->setBright(active);
    widget->setEnabled(active);
}

engine::RefPtr<engine::ui::Widget> takeTemplate(engine::ui::Widget* list) {
    auto* item = childAs<engine::ui::Widget>(list, "Item");
    if (!item) return nullptr;
    // Cloned before the removal, since taking the original out of the list may free it. The RefPtr
    // then keeps the copy alive, although it has no parent.
    engine::RefPtr<engine::ui::Widget> copy(item->clone());
    if (auto* pages = dynamic_cast<engine::ui::PageView*>(list)) {
        pages->removePage(item);
    } else if (auto* items = dynamic_cast<engine::ui::ListView*>(list)) {
        items->removeItem(items->getIndex(item));
    }
    return copy;
}

std::string coins(long amount) {
    return GUtils::ConvertMoneyToFormatString(amount) + " Xu";
}

std::string shortCoins(long amount) {
    return GUtils::ConvertMoneyToShortString(amount) + " Xu";
}

}  // namespace TopBarWidgets
