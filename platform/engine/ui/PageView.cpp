/*
 * Keeps a list of pages beside the scroll view's inner container and works out page sizes, page
 * positions and the scroll offset from that list, the view size and the current index. Pages enter
 * through adopt, whether they come from the page methods, addChild or cloning, and layoutPages
 * then places them, clamps the index and calls showCurrentPage. A drag moves the container freely
 * until onDragEnded picks a page and snaps to it. The container can lose a page without pages_
 * knowing, so syncPages weeds out such entries before a layout or an index clamp.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

namespace engine {
namespace ui {

bool PageView::init() {
    if (!ScrollView::init()) return false;
    ScrollView::setDirection(Direction::HORIZONTAL);
    return true;
}

void PageView::setDirection(Direction direction) {
    if (direction == Direction::HORIZONTAL) ScrollView::setDirection(direction);
}

void PageView::adopt(Widget* page, ssize_t index) {
    if (!page || page->getParent()) return;
    syncPages();
    ssize_t count = static_cast<ssize_t>(pages_.size());
    ssize_t at = std::max<ssize_t>(0, std::min(index, count));
    pages_.insert(static_cast<size_t>(at), page);
    // The qualified call goes straight to the inner container; a plain addChild would pick this
    // class's override and come back into adopt.
    ScrollView::addChild(page);
    // An insert at or before the current page pushes that page one place on: with page 1 current,
    // inserting at 0 or 1 makes it 2, while inserting at 2 leaves it 1.
    if (currentPage_ < 0) {
        currentPage_ = 0;
    } else if (at <= currentPage_ && count > 0) {
        ++currentPage_;  // the page shown stays shown
    }
    layoutPages();
}

void PageView::addPage(Widget* page) {
    adopt(page, static_cast<ssize_t>(pages_.size()));
}

void PageView::insertPage(Widget* page, ssize_t index) {
    adopt(page, index);
}

void PageView::removePage(Widget* page) {
    removeChild(page, true);
}

void PageView::removePageAtIndex(ssize_t index) {
    if (Widget* page = getItem(index)) removeChild(page, true);
}

void PageView::removeAllPages() {
    removeAllChildrenWithCleanup(true);
}

const RefVector<Widget>& PageView::getItems() const {
    syncPages();
    return pages_;
}

Widget* PageView::getItem(ssize_t index) const {
    // The cast below would turn a negative index into a huge one, so it is answered here.
    if (index < 0) return nullptr;
    return getItems().at(static_cast<size_t>(index));
}

void PageView::setCurrentPageIndex(ssize_t index) {
    syncPages();
    if (pages_.empty()) {
        currentPage_ = -1;
    } else {
        currentPage_ = std::max<ssize_t>(0, std::min(index, ssize_t(pages_.size()) - 1));
    }
    showCurrentPage();
}

void PageView::scrollToPage(ssize_t index) {
    setCurrentPageIndex(index);
    fireTurning();
}

void PageView::setCustomScrollThreshold(float threshold) {
    customThreshold_ = threshold;
    usingCustomThreshold_ = true;
}

float PageView::getTurningThreshold() const {
    return usingCustomThreshold_ ? customThreshold_ : getContentSize().width / 2.f;
}

void PageView::fireTurning() {
    if (!eventCallback_) return;
    EventCallback callback = eventCallback_;  // the callback may replace itself
    callback(this, EventType::TURNING);
}

void PageView::addChild(Node* child) {
    if (child) addChild(child, child->getLocalZOrder());
}

void PageView::addChild(Node* child, int localZOrder) {
    Widget* page = from(child);
    if (!page) {
        ScrollView::addChild(child, localZOrder);
        return;
    }
    if (page->getParent()) return;
    // adopt takes no z-order, so the page has to carry it before it is added.
    page->setLocalZOrder(localZOrder);
    adopt(page, static_cast<ssize_t>(getItems().size()));
}

void PageView::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void PageView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void PageView::removeChild(Node* child, bool cleanup) {
    if (!child || child->getParent() != inner_) return;
    // Erasing from pages_ and detaching from the container may give up the last references, so the
    // child is held until both are done.
    child->retain();
    if (auto* page = dynamic_cast<Widget*>(child)) {
        size_t index = pages_.getIndex(page);
        if (index < pages_.size()) {
            pages_.erase(index);
            // Removing an earlier page shifts the current one down. If the current page itself
            // goes, the index stays and the next page moves into it; layoutPages clamps the index
            // when there is no next page.
            if (static_cast<ssize_t>(index) < currentPage_) --currentPage_;
        }
    }
    ScrollView::removeChild(child, cleanup);
    child->release();
    layoutPages();
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
    pages_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    layoutPages();
}

// Drops pages that left the container by another way, such as removeChildByTag, which acts on the
// inner container directly. They are collected first because erasing inside the range loop would
// invalidate its iterators. currentPage_ is not adjusted here.
void PageView::syncPages() const {
    std::vector<Widget*> gone;
    for (Widget* page : pages_) {
        if (page->getParent() != inner_) gone.push_back(page);
    }
    for (Widget* page : gone) pages_.eraseObject(page);
}

void PageView::layoutPages() {
    if (!inner_) return;
    syncPages();
    const Size view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* page = pages_.at(i);
        page->setContentSize(view);
        const Vec2& anchor = page->getAnchorPoint();
        // The anchor is added so that the page's edges, not its anchor point, meet the slot: in a
        // view 300 wide, page 2 with anchor x 0.5 goes to x = 750 and covers 600 to 900.
        page->setPosition(
            Vec2(view.width * (static_cast<float>(i) + anchor.x), view.height * anchor.y));
    }
    // The container needs its new width before showCurrentPage, whose position is clamped against
    // it.
    resizeInnerContainer(Size(view.width * static_cast<float>(pages_.size()), view.height));
    if (pages_.empty()) {
        currentPage_ = -1;
    } else {
        currentPage_ = std::max<ssize_t>(0, std::min(currentPage_, ssize_t(pages_.size()) - 1));
    }
    showCurrentPage();
}

void PageView::showCurrentPage() {
    float x = currentPage_ > 0 ? -getContentSize().width * static_cast<float>(currentPage_) : 0.f;
    setInnerContainerPosition(Vec2(x, inner_->getPositionY()));
}

void PageView::onSizeChanged() {
    // The offset depends on the view's width, so it is worked out again: with page 2 current,
    // going from 300 to 400 wide moves the container from -600 to -800.
    layoutPages();
}

void PageView::onDragMoved(const Vec2& delta) {
    setInnerContainerPosition(inner_->getPosition() + Vec2(delta.x, 0.f));
}

void PageView::onDragEnded(bool dragged, const Vec2& distance) {
    if (!dragged) return;
    syncPages();
    const float threshold = getTurningThreshold();
    const ssize_t last = static_cast<ssize_t>(pages_.size()) - 1;
    // Dragging left (negative x) leads to the next page, and one drag turns one page at most. The
    // comparison is strict: with a threshold of 150, -151 turns and -150 snaps back.
    if (distance.x < -threshold && currentPage_ < last) {
        ++currentPage_;
    } else if (distance.x > threshold && currentPage_ > 0) {
        --currentPage_;
    }
    showCurrentPage();
    fireTurning();
}

Widget* PageView::createCloneInstance() const {
    return PageView::create();
}

void PageView::copyProperties(const Widget* model) {
    ScrollView::copyProperties(model);
    if (auto* view = dynamic_cast<const PageView*>(model)) {
        customThreshold_ = view->customThreshold_;
        usingCustomThreshold_ = view->usingCustomThreshold_;
    }
}

void PageView::copyClonedChildren(const Widget* model) {
    auto* view = dynamic_cast<const PageView*>(model);
    if (!view) return;
    for (Widget* page : view->getItems()) {
        if (Widget* copy = page->clone()) adopt(copy, static_cast<ssize_t>(pages_.size()));
    }
    // The index comes last because each layout clamps it to the pages adopted so far.
    setCurrentPageIndex(view->currentPage_);
}

}  // namespace ui
}  // namespace engine
