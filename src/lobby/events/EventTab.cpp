/*
 * Gives the event tabs their common frame: the title buttons, the content list and the two ways
 * out. build finds the list, lets the tab prepare it through buildContent and then hides it, so a
 * tab has to show the list itself once it has rows. The EventRows functions are layout and text
 * helpers for those rows.
 */
#include "lobby/events/EventTab.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/popups/MessageBox.h"
#include "lobby/LobbyTopControlLayer.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

FeatureScreen::Options EventTab::options() const {
    return {Show::SLIDE, Load::PLAIN, Close::RETURN, {}};
}

std::vector<engine::Node*> EventTab::openers() const {
    return {hub()};
}

void EventTab::build() {
    bindTap("TitleBorder/ButtonBack", &EventTab::ButtonBackHandle);
    bindTap("TitleBorder/ButtonClose", &EventTab::ButtonCloseHandle);
    list_ = childAs<engine::ui::ListView>(root, "ListView");
    // list_ is set before this call because the tabs take their row templates from it here.
    buildContent();
    if (list_) list_->setVisible(false);
}

void EventTab::ButtonBackHandle(engine::Ref*) {
    // onHide is virtual, so a tab that overrides it, as AwardListTab does, also decides what Back
    // does.
    onHide();
}

void EventTab::ButtonCloseHandle(engine::Ref*) {
    if (!acceptsReplies()) return;
    LobbyTopControlLayer* bar = LobbyTopControlLayer::existingInstance();
    if (bar && !bar->isVisible()) bar->setVisible(true);
    // This tab is among the screens destroyed; it must outlive its own handler.
    engine::RefPtr<EventTab> keep(this);
    GModuleManager::hideDestroyListModule();
}

void EventTab::showError(const char* title, const std::string& message) {
    MessageBox::notice(title, message);
}

namespace EventRows {

engine::ui::Widget* takeOut(engine::ui::ListView* list, const char* name) {
    engine::ui::Widget* row = childAs<engine::ui::Widget>(list, name);
    if (!row) return nullptr;
    // The copy is made first, as removing the child can free it.
    engine::ui::Widget* copy = row->clone();
    list->removeChild(row, true);
    return copy;
}

void placeAt(engine::Node* parent, const char* name, float x, float y) {
    if (engine::ui::Widget* child = childAs<engine::ui::Widget>(parent, name)) {
        child->setPositionPercent(engine::Vec2(x, y));
        child->updateSizeAndPosition();
    }
}

void fullWidth(engine::ui::Widget* widget, float share) {
    if (!widget) return;
    // Only the width share changes: 0.5 gives half the parent's width and 1 all of it.
    widget->setSizePercent(engine::Vec2(share, widget->getSizePercent().y));
    widget->updateSizeAndPosition();
}

void setWidth(engine::Node* node, float width) {
    if (node) node->setContentSize(engine::Size(width, node->getContentSize().height));
}

std::string number(long long value) {
    return std::to_string(value);
}

std::string twoLines(const std::string& text) {
    return GUtils::StringReplace(text, " ", "\n");
}

}  // namespace EventRows
