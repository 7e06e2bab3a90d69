/*
 * Turns a layout into a window onto one inner container that holds the user's children, and
 * scrolls by moving that container. Jumps, drags and size changes pass their wanted position
 * through clampInnerPosition, so the limits are set in one place. Touches on the view and touches
 * intercepted from widgets inside it meet in handleDrag, which tells a drag from a press and
 * reports to onDragMoved and onDragEnded, the hooks a subclass can replace. init has to succeed
 * before the other methods are used, since the child and position methods use inner_ without a
 * check.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {
namespace ui {

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    // The qualified call makes the container a child of the view itself; this class's addChild
    // would try to put it into itself.
    Layout::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
}

// ---- inner container ----

Size ScrollView::fitToView(const Size& size) const {
    const Size& view = getContentSize();
    return Size(std::max(size.width, view.width), std::max(size.height, view.height));
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// The position is taken as the container's lower-left corner, with y pointing up. In a view 100
// high, a container 300 high may lie from y = -200 (its top edge showing) to 0 (its bottom edge
// showing); one 40 high is fixed at 60, which brings its top to the view's top.
Vec2 ScrollView::clampInnerPosition(const Vec2& position) const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    // A container smaller than the view sits at its top left.
    float x = inner.width <= view.width
                  ? 0.f
                  : std::min(0.f, std::max(view.width - inner.width, position.x));
    float y = inner.height <= view.height
                  ? view.height - inner.height
                  : std::min(0.f, std::max(view.height - inner.height, position.y));
    return Vec2(x, y);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // The top edge has to be read before the size changes. A container 300 high at y = -200 has
    // its top at 100; grown to 500 it moves to -400, so the growth goes downwards.
    const float top = inner_->getPositionY() + inner_->getContentSize().height;
    Size fitted = fitToView(size);
    inner_->setContentSize(fitted);
    inner_->setPosition(clampInnerPosition(Vec2(inner_->getPositionX(), top - fitted.height)));
}

void ScrollView::resizeInnerContainer(const Size& size) {
    const float top = inner_->getPositionY() + inner_->getContentSize().height;
    inner_->Node::setContentSize(size);
    inner_->setPosition(clampInnerPosition(Vec2(inner_->getPositionX(), top - size.height)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    inner_->setPosition(clampInnerPosition(position));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The size may change before init has created the container. Setting its own size again makes
    // it grow if the view has outgrown it, and clamps its position to the new view; a shrinking
    // view does not shrink it.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// ---- jumps ----

void ScrollView::jumpToTop() {
    // With y pointing up, the top is the lowest position: view 100 and container 300 give -200,
    // while the bottom is 0.
    setInnerContainerPosition(
        Vec2(inner_->getPositionX(), getContentSize().height - getInnerContainerSize().height));
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2(inner_->getPositionX(), 0.f));
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition(Vec2(0.f, inner_->getPositionY()));
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition(
        Vec2(getContentSize().width - getInnerContainerSize().width, inner_->getPositionY()));
}

void ScrollView::jumpToTopLeft() {
    // Each jump keeps the other axis as it is, so the two can be combined in either order.
    jumpToTop();
    jumpToLeft();
}

void ScrollView::jumpToTopRight() {
    jumpToTop();
    jumpToRight();
}

void ScrollView::jumpToBottomLeft() {
    jumpToBottom();
    jumpToLeft();
}

void ScrollView::jumpToBottomRight() {
    jumpToBottom();
    jumpToRight();
}

void ScrollView::jumpToPercentVertical(float percent) {
    // minY is the position that shows the top, so the percentage runs backwards from it: with minY
    // = -200, 25 percent gives -150. Percentages outside 0 to 100 end at the nearer edge through
    // the clamp.
    float minY = getContentSize().height - getInnerContainerSize().height;
    setInnerContainerPosition(Vec2(inner_->getPositionX(), minY * (1.f - percent / 100.f)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    // Here 0 percent is position 0 and minX is the right end, so no inversion is needed: with minX
    // = -200, 25 percent gives -50.
    float minX = getContentSize().width - getInnerContainerSize().width;
    setInnerContainerPosition(Vec2(minX * percent / 100.f, inner_->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    jumpToPercentVertical(percent.y);
    jumpToPercentHorizontal(percent.x);
}

void ScrollView::scrollToTop(float, bool) {
    jumpToTop();
}

void ScrollView::scrollToBottom(float, bool) {
    jumpToBottom();
}

void ScrollView::scrollToLeft(float, bool) {
    jumpToLeft();
}

void ScrollView::scrollToRight(float, bool) {
    jumpToRight();
}

void ScrollView::scrollToPercentVertical(float percent, float, bool) {
    jumpToPercentVertical(percent);
}

void ScrollView::scrollToPercentHorizontal(float percent, float, bool) {
    jumpToPercentHorizontal(percent);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float, bool) {
    jumpToPercentBothDirection(percent);
}

// ---- children ----

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // getInnerContainer hands the container out, so a caller could pass it here; that request is
    // ignored because the view cannot work without it.
    if (child != inner_) inner_->removeChild(child, cleanup);
}

void ScrollView::removeChildByTag(int tag, bool cleanup) {
    inner_->removeChildByTag(tag, cleanup);
}

void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    inner_->removeChildByName(name, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}

Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}

const RefVector<Node>& ScrollView::getChildren() const {
    return inner_->getChildren();
}

size_t ScrollView::getChildrenCount() const {
    return inner_->getChildrenCount();
}

bool ScrollView::isRendererChild(const Node* child) const {
    // Singles out the one node that init attached to the view directly, as opposed to the children
    // kept inside it.
    return child && child == inner_;
}

// ---- touches ----

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the layout turns down starts no tracking.
    if (!Layout::onTouchBegan(touch, event)) return false;
    handleDrag(TouchEventType::BEGAN, this, touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleDrag(TouchEventType::MOVED, this, touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleDrag(TouchEventType::ENDED, this, touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleDrag(TouchEventType::CANCELED, this, touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    handleDrag(type, sender, touch);
}

void ScrollView::handleDrag(TouchEventType type, Widget* sender, Touch* touch) {
    // Points are taken in the view's space, which stays put during a drag; in the inner
    // container's space they would shift with every move.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    switch (type) {
        case TouchEventType::BEGAN:
            tracking_ = true;
            dragging_ = false;
            dragStart_ = point;
            dragLast_ = point;
            break;
        case TouchEventType::MOVED:
            if (!tracking_) return;
            // Until the finger is more than kDragStartDistance from its start, the touch still
            // counts as a press. Direction NONE never becomes a drag.
            if (!dragging_ && direction_ != Direction::NONE &&
                point.distance(dragStart_) > kDragStartDistance) {
                dragging_ = true;
                // dragging_ is already set, so the pressed widget is cancelled once per drag. A
                // touch on the view itself has no inner press to cancel.
                if (sender != this) sender->cancelPressForDrag();
            }
            if (dragging_) onDragMoved(point - dragLast_);
            // Updated before the drag starts too, so the container does not jump when it does.
            // With points at 0, 6 and 12, the drag starts at 12 and moves the container by 6,
            // while the distance given to onDragEnded still counts from 0.
            dragLast_ = point;
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: {
            if (!tracking_) return;
            bool dragged = dragging_;
            // The state is cleared before the hook runs, so code called from it, such as a
            // page-turn callback, finds no drag in progress. The hook also runs for plain presses,
            // with dragged false.
            tracking_ = false;
            dragging_ = false;
            onDragEnded(dragged, point - dragStart_);
            break;
        }
    }
}

void ScrollView::onDragMoved(const Vec2& delta) {
    Vec2 move(0.f, 0.f);
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH) move.x = delta.x;
    if (direction_ == Direction::VERTICAL || direction_ == Direction::BOTH) move.y = delta.y;
    // An axis outside the direction keeps a move of 0, so a slanted drag on a vertical view
    // scrolls by its y part alone.
    setInnerContainerPosition(inner_->getPosition() + move);
}

void ScrollView::onDragEnded(bool, const Vec2&) {}

// ---- copies ----

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copyProperties(const Widget* model) {
    Layout::copyProperties(model);
    auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) return;
    direction_ = view->direction_;
    bounceEnabled_ = view->bounceEnabled_;
    inertiaScrollEnabled_ = view->inertiaScrollEnabled_;
    scrollBarEnabled_ = view->scrollBarEnabled_;
    // Size and position are copied exactly, without fitting or clamping, and after the base copy,
    // so they replace whatever a size change during that copy did to the container.
    inner_->Node::setContentSize(view->inner_->getContentSize());
    inner_->setPosition(view->inner_->getPosition());
}

void ScrollView::copyClonedChildren(const Widget* model) {
    auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) return;
    // The copies go into the container this view created in init; the model's container itself is
    // not cloned. A child that yields no clone is left out.
    for (Node* child : view->inner_->getChildren()) {
        if (Node* copy = cloneNode(child)) inner_->addChild(copy, child->getLocalZOrder());
    }
}

}  // namespace ui
}  // namespace engine
