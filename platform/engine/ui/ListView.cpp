/*
 * Keeps widgets in item order in items_, apart from the inner container's child order, and turns
 * that order into positions. Additions pass through adopt(), which records the item, attaches it
 * to the container and calls layoutItems(). Layout sizes the container first and then places the
 * items, because a vertical stack is measured down from the container's top. syncItems() drops
 * items whose parent is no longer the container, and since const getters run it too, items_ is
 * mutable.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {
namespace ui {

bool ListView::init() {
    if (!ScrollView::init()) return false;
    // The qualified call sets the direction without the layout pass that this class's own
    // setDirection() would run.
    ScrollView::setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setDirection(Direction direction) {
    if (direction != Direction::VERTICAL && direction != Direction::HORIZONTAL) return;
    ScrollView::setDirection(direction);
    layoutItems();
}

void ListView::adopt(Widget* item, ssize_t index) {
    // An item that already has a parent is ignored, not moved, so adding the same item twice has
    // no effect.
    if (!item || item->getParent()) return;
    // Items that left behind the list's back shift only an insertion before the last item: an
    // item added at the end lands after the others either way, without a pass over them.
    ssize_t count = static_cast<ssize_t>(items_.size());
    // With A, B, C stored and B already gone, index 2 means the end once B is dropped; without the
    // sync the new item would land before C.
    if (index < count) {
        syncItems();
        count = static_cast<ssize_t>(items_.size());
    }
    items_.insert(static_cast<size_t>(std::max<ssize_t>(0, std::min(index, count))), item);
    inner_->Node::addChild(item, item->getLocalZOrder());  // keeps the item's own size
    layoutItems();
}

void ListView::pushBackCustomItem(Widget* item) {
    adopt(item, static_cast<ssize_t>(items_.size()));
}

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    adopt(item, index);
}

void ListView::removeItem(ssize_t index) {
    if (Widget* item = getItem(index)) removeChild(item, true);
}

void ListView::removeLastItem() {
    // An empty list gives -1 here, which getItem() turns into null, so nothing is removed.
    removeItem(static_cast<ssize_t>(getItems().size()) - 1);
}

void ListView::removeAllItems() {
    removeAllChildrenWithCleanup(true);
}

const RefVector<Widget>& ListView::getItems() const {
    syncItems();
    return items_;
}

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0) return nullptr;
    return getItems().at(static_cast<size_t>(index));
}

ssize_t ListView::getIndex(const Widget* item) const {
    const RefVector<Widget>& items = getItems();
    size_t index = items.getIndex(item);
    return index < items.size() ? static_cast<ssize_t>(index) : -1;
}

void ListView::setItemsMargin(float margin) {
    itemsMargin_ = margin;
    layoutItems();
}

void ListView::addChild(Node* child) {
    if (child) addChild(child, child->getLocalZOrder());
}

void ListView::addChild(Node* child, int localZOrder) {
    auto* item = dynamic_cast<Widget*>(child);
    if (!item) {
        ScrollView::addChild(child, localZOrder);
        return;
    }
    if (item->getParent()) return;
    // Set before adopt(), which reads the z-order back from the item when attaching it.
    item->setLocalZOrder(localZOrder);
    adopt(item, static_cast<ssize_t>(items_.size()));
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void ListView::removeChild(Node* child, bool cleanup) {
    if (!child || child->getParent() != inner_) return;
    // Keeps the child alive until both the item list and the container have let go of it.
    child->retain();
    if (auto* item = dynamic_cast<Widget*>(child)) items_.eraseObject(item);
    ScrollView::removeChild(child, cleanup);
    child->release();
    layoutItems();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    layoutItems();
}

void ListView::syncItems() const {
    // Collected first and erased afterwards, because erasing from items_ inside the loop over it
    // would upset the iteration.
    std::vector<Widget*> gone;
    for (Widget* item : items_) {
        if (item->getParent() != inner_) gone.push_back(item);
    }
    for (Widget* item : gone) items_.eraseObject(item);
}

ListView::LayoutHold::LayoutHold(ListView* list) : list_(list) {
    if (list_) ++list_->layoutHolds_;
}

ListView::LayoutHold::~LayoutHold() {
    // Holds nest: with two active, the end of the first leaves the count at 1 and lays out
    // nothing; the end of the second brings it to 0 and runs one pass.
    if (list_ && --list_->layoutHolds_ == 0) list_->layoutItems();
}

void ListView::layoutItems() {
    if (!inner_ || layoutHolds_ > 0) return;
    syncItems();
    const bool vertical = getDirection() == Direction::VERTICAL;
    const Size view = getContentSize();
    float length = 0.f;
    for (Widget* item : items_) {
        const Size& size = item->getContentSize();
        length += vertical ? size.height : size.width;
    }
    // Margins lie between items: three items 100 long with a margin of 10 need 320. The empty
    // check matters because size() - 1 is unsigned and would wrap at zero.
    if (!items_.empty()) length += itemsMargin_ * static_cast<float>(items_.size() - 1);
    const Size inner = vertical ? Size(view.width, length) : Size(length, view.height);
    resizeInnerContainer(inner);

    float cursor = vertical ? inner.height : 0.f;  // from the top, or from the left
    for (Widget* item : items_) {
        const Size& size = item->getContentSize();
        const Vec2& anchor = item->getAnchorPoint();
        if (vertical) {
            float x = (inner.width - size.width) / 2.f + size.width * anchor.x;
            // The cursor marks the item's top edge. With a height of 320, items 100 tall, margin
            // 10 and anchor 0.5, the positions are 270, 160 and 50, so the last item ends exactly
            // at 0.
            item->setPosition(Vec2(x, cursor - size.height * (1.f - anchor.y)));
            cursor -= size.height + itemsMargin_;
        } else {
            float y = (inner.height - size.height) / 2.f + size.height * anchor.y;
            item->setPosition(Vec2(cursor + size.width * anchor.x, y));
            cursor += size.width + itemsMargin_;
        }
    }
}

void ListView::onSizeChanged() {
    if (!inner_) return;
    syncItems();
    const bool vertical = getDirection() == Direction::VERTICAL;
    const Size view = getContentSize();
    Size inner = inner_->getContentSize();
    if (vertical) {
        inner.width = view.width;
    } else {
        inner.height = view.height;
    }
    // Changes the extent across the list; the length along it is recomputed by layoutItems() at
    // the end.
    inner_->Node::setContentSize(inner);
    // Percentage items follow across the list; along it they keep their
    // length, which the items themselves decide.
    for (Widget* item : items_) {
        if (item->getSizeType() != SizeType::PERCENT) continue;
        const Vec2 percent = item->getSizePercent();
        // Starts from the custom size so the length along the list survives: in a vertical list
        // 300 wide, a percentage of 0.5 gives width 150 and leaves the height alone.
        Size size = item->getCustomSize();
        if (vertical) {
            size.width = inner.width * percent.x;
        } else {
            size.height = inner.height * percent.y;
        }
        item->setContentSize(size);
    }
    layoutItems();
}

Widget* ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copyProperties(const Widget* model) {
    ScrollView::copyProperties(model);
    // Assigned directly, so no layout runs here; adopt() lays out as the cloned items arrive.
    if (auto* list = dynamic_cast<const ListView*>(model)) itemsMargin_ = list->itemsMargin_;
}

void ListView::copyClonedChildren(const Widget* model) {
    auto* list = dynamic_cast<const ListView*>(model);
    if (!list) return;
    // Items are cloned in item order, which the container's children need not share. The second
    // loop skips widgets so that none is copied twice.
    for (Widget* item : list->getItems()) {
        if (Widget* copy = item->clone()) adopt(copy, static_cast<ssize_t>(items_.size()));
    }
    for (Node* child : list->inner_->getChildren()) {
        if (dynamic_cast<Widget*>(child)) continue;
        if (Node* copy = cloneNode(child)) inner_->Node::addChild(copy, child->getLocalZOrder());
    }
}

}  // namespace ui
}  // namespace engine
