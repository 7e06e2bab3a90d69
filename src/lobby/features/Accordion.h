#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// A list of rows of which one at a time stands open. A row has a header (always shown) holding
// "ButtonExpand" and "ButtonCollapse", and a body shown only while the row is open; tapping the
// header or a button opens or closes it. Rows are found by their tag, the row's index.
class Accordion {
public:
    struct Parts {
        std::string header;
        std::string body;
        float closedHeight = 0.f;
        float openHeight = 0.f;
        // The body of rows of a second kind, looked for when a row has no `body`.
        std::string otherBody;
    };
    // The height an opening row takes, for rows whose bodies differ in size.
    using HeightOf = std::function<float(engine::ui::Widget* row)>;
    // Runs when row `index` is about to open (every expand, also of an open row).
    using OpenHook = std::function<void(int index)>;

    explicit Accordion(Parts parts) : parts_(std::move(parts)) {}

    void setList(engine::ui::ListView* list) { list_ = list; }
    void setOnOpen(OpenHook hook) { onOpen_ = std::move(hook); }
    void setOpenHeight(HeightOf heightOf) { heightOf_ = std::move(heightOf); }

    // Sets up a freshly filled row closed, its header and buttons tagged `index` and bound.
    void buildClosed(engine::ui::Widget* row, int index);
    // The expand handler: opens row `index` and closes every other row.
    void expand(int index);
    // The collapse handler: closes row `index` only.
    void collapse(int index);
    bool isOpen(int index) const;

private:
    void openRow(engine::ui::Widget* row, int index);
    void closeRow(engine::ui::Widget* row, int index);
    // Shows the body and the right button, binds the header, sets the height, pins the header.
    void setRowOpen(engine::ui::Widget* row, int index, bool open);
    engine::Node* bodyOf(engine::ui::Widget* row) const;

    Parts parts_;
    engine::ui::ListView* list_ = nullptr;  // part of the screen's layout
    OpenHook onOpen_;
    HeightOf heightOf_;
};
