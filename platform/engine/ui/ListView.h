#pragma once

#include <sys/types.h>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

// A scroll view whose widgets are items in a row or a column, in item order,
// `itemsMargin` apart, each centred across the list. The inner container is
// exactly as long as the items (it can be shorter than the view; it then sits
// at the top or the left) and as wide as the view. The items are laid out
// again at once after every change (under a LayoutHold, once as it ends);
// refreshView and forceDoLayout do it on demand (after items changed size, or
// were removed from outside the list).
//
// Item percentages are fractions of the inner container, applied when they
// are set or the item is laid out. Adding and stacking items does not apply
// them again; a change of the list's own size applies them across the list
// only (a percentage width of a vertical list follows the list's width),
// since along the list the container is as long as the items.
class ListView : public ScrollView {
public:
    ENGINE_CREATE_FUNC(ListView)

    bool init() override;

    // VERTICAL (the default) or HORIZONTAL; other directions are ignored.
    void setDirection(Direction direction) override;

    void pushBackCustomItem(Widget* item);
    // At `index` (clamped to 0 ... the item count).
    void insertCustomItem(Widget* item, ssize_t index);
    // Out-of-range indexes are ignored. Removal cleans the item up.
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    const RefVector<Widget>& getItems() const;
    // nullptr when out of range.
    Widget* getItem(ssize_t index) const;
    // -1 when `item` is not an item of this list.
    ssize_t getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin_; }

    // Holds the layout of a list while many items are added to it (a file being loaded), so
    // that each addition does not lay out every item again: the items are laid out once, as
    // the last hold ends. Holding a null list holds nothing.
    class LayoutHold {
    public:
        explicit LayoutHold(ListView* list);
        ~LayoutHold();
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;

    private:
        RefPtr<ListView> list_;
    };

    void refreshView() { layoutItems(); }
    void forceDoLayout() { layoutItems(); }
    void requestRefreshView() { layoutItems(); }

    // A widget added as a child becomes the last item (or goes at its z-order
    // among the container's children, which does not change item order).
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    ListView() = default;

    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;

private:
    // Forgets items that left the inner container behind the list's back.
    void syncItems() const;
    void layoutItems();
    void adopt(Widget* item, ssize_t index);

    mutable RefVector<Widget> items_;
    float itemsMargin_ = 0.f;
    int layoutHolds_ = 0;  // while above 0, the items are not laid out
};

}  // namespace ui
}  // namespace engine
