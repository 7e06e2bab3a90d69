#pragma once

#include <string>
#include <vector>

#include "shells/FeatureScreen.h"
#include "shells/RowList.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// A tab of a lobby event: it slides in over the lobby while its hub waits hidden, loads once
// half a second after it is shown, goes Back to the hub (sliding out) or closes the whole event
// at once. The content list "ListView" stays hidden until a reply fills it.
class EventTab : public FeatureScreen {
public:
    static constexpr uint8_t kShadeOpacity = 99;

    void ButtonBackHandle(engine::Ref* sender);
    // Back to the lobby: the top bar again, and every screen of the event (and the
    // announcements that opened it) gone at once.
    void ButtonCloseHandle(engine::Ref* sender);
    // On its way back to the hub; the hub's buttons wait until it is gone.
    virtual bool isLeaving() const { return isClosing(); }

protected:
    Options options() const override;
    std::vector<engine::Node*> openers() const override;
    void build() final;

    // The family's hub, when it is built.
    virtual engine::Node* hub() const = 0;
    // Finds and prepares the content; the content list is hidden afterwards.
    virtual void buildContent() {}

    // The reply's refusal in the shared box.
    static void showError(const char* title, const std::string& message);

    engine::ui::ListView* list_ = nullptr;  // part of the layout
};

// Small helpers of the event tabs' rows.
namespace EventRows {

using RowList::setText;
// A clone of the list's child `name` (autoreleased: the tab keeps it), the child removed; null
// when missing.
engine::ui::Widget* takeOut(engine::ui::ListView* list, const char* name);
void placeAt(engine::Node* parent, const char* name, float x, float y);
// Width as a share of the parent's, the height percentage kept; laid out again.
void fullWidth(engine::ui::Widget* widget, float share = 1.f);
// The content size of `widget` set to `width`, its height kept.
void setWidth(engine::Node* node, float width);
// "%d".
std::string number(long long value);
// Date and time on two lines.
std::string twoLines(const std::string& text);

}  // namespace EventRows
