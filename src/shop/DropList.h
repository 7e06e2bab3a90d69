#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "util/Tap.h"

// One drop list of a form: a closed face ("CloseBorder" with its "Button" and "Text"), an open
// panel ("OpenBorder" > "ListView", whose "Item" is the item template) and the items, one a
// line, in the hidden text "ItemList". The face shows the layout's prompt until an item is
// chosen.
class DropList {
public:
    // Finds the parts under `border`, tags them and fills the list; `openTap` is bound to the
    // face's button, `itemTap` to every item. False when `border` is missing.
    bool build(engine::Node* border, int tag, const Tap::Action& openTap,
               const Tap::Action& itemTap);

    void open();
    void close();
    bool isOpen() const;
    // Shows `item`'s text on the face and closes the list; false when `item` is not one of its.
    bool choose(engine::ui::Widget* item);

    // The face's text: the chosen item, or the prompt.
    std::string text() const;
    // An item was chosen: the face shows exactly one of the items (the prompt is none of them).
    bool chosen() const;
    const std::vector<std::string>& items() const { return items_; }
    int tag() const { return tag_; }

private:
    engine::ui::Text* face_ = nullptr;    // part of the layout
    engine::Node* openBorder_ = nullptr;  // part of the layout
    engine::ui::ListView* list_ = nullptr;
    std::vector<std::string> items_;
    bool chosen_ = false;
    int tag_ = -1;
};
