/*
 * Implements touch handling, percentage layout and deep copying for widgets. A touch passes the
 * checks in onTouchBegan, then each phase updates the highlight, goes to the nearest scroll view
 * above and finally reaches the callbacks. On the layout side, a size change runs through
 * applyContentSize and onSizeChanged into the child widgets, which recompute themselves and repeat
 * the process further down. The listener exists only while the widget is touch-enabled and in the
 * running scene, so entering, leaving and destruction must keep it in step.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <typeinfo>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NodeState.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace ui {
namespace {

// A fraction of the parent's size per axis; an empty axis gives 0.
Vec2 fractionOf(float x, float y, const Size& parent) {
    // For example, x = 50 in a parent 200 wide gives 0.25. The zero check avoids a division that
    // would put infinity or NaN into the stored percentages.
    return Vec2(parent.width != 0.f ? x / parent.width : 0.f,
                parent.height != 0.f ? y / parent.height : 0.f);
}

void cloneChildrenInto(const Node* from, Node* to) {
    for (Node* child : from->getChildren()) {
        // Recurses through cloneNode, which copies the grandchildren. A child that cannot be
        // copied is skipped together with everything below it.
        if (Node* copy = Widget::cloneNode(child)) to->addChild(copy, child->getLocalZOrder());
    }
}

}  // namespace

Widget::Widget() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Widget::~Widget() {
    // The listener's handlers capture this widget's pointer, so the listener must be removed
    // before the widget is gone.
    unregisterTouchListener();
}

bool Widget::init() {
    return Node::init();
}

// ---- touches ----

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        unregisterTouchListener();
    } else if (isRunning()) {
        registerTouchListener();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // A live listener is updated at once; otherwise registerTouchListener passes the flag on.
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    brightStyle_ = bright ? BrightStyle::NORMAL : BrightStyle::NONE;
}

void Widget::registerTouchListener() {
    if (touchListener_ && touchListener_->isRegistered()) return;
    // A fresh listener every time: one removed during a dispatch may still
    // sit in the dispatcher's list until the dispatch ends, and one the
    // dispatcher dropped (an engine reset) is gone for good.
    unregisterTouchListener();
    touchListener_ = EventListenerTouchOneByOne::create();
    // The widget's own reference keeps touchListener_ valid even after the dispatcher drops the
    // listener. unregisterTouchListener releases it.
    touchListener_->retain();
    touchListener_->setSwallowTouches(swallowTouches_);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Widget::unregisterTouchListener() {
    if (!touchListener_) return;
    EventListenerTouchOneByOne* listener = touchListener_;
    // Cleared before the removal, so a nested call finds nothing left to release.
    touchListener_ = nullptr;
    // A widget can outlive the Director; the dispatcher is then left alone, but the widget's
    // reference is still given back.
    if (Director::hasInstance()) getEventDispatcher()->removeEventListener(listener);
    listener->release();
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerTouchListener();
}

void Widget::onExit() {
    unregisterTouchListener();
    highlighted_ = false;
    Node::onExit();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return false;
    // The point is tested in the widget's own space, where the rectangle starts at the origin
    // whatever the anchor or the ancestors' transforms.
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(node);
        // Only layouts with clipping on can reject the point; other ancestors are passed over.
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isVisibleOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(node);
        // Plain nodes have no enabled state and are skipped. The widget's own flag is not looked
        // at here; onTouchBegan checks it separately.
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

Vec2 Widget::getWorldPosition() const {
    return convertToWorldSpace(getAnchorPointInPoints());
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    highlighted_ = false;
    pressCancelled_ = false;
    const Vec2 point = touch->getLocation();
    // Returning false leaves the touch unclaimed, so no later phase and no callback follows for
    // it.
    if (!touchEnabled_ || !enabled_ || !isVisibleOnScreen() || !isAncestorsEnabled() ||
        !hitTest(point) || !isClippingParentContainsPoint(point)) {
        return false;
    }
    touchBeganPosition_ = point;
    touchMovePosition_ = point;
    retain();  // a callback may remove this widget; it goes at the end of the frame
    setHighlighted(true);
    propagateTouch(TouchEventType::BEGAN, touch);
    fireTouchEvent(TouchEventType::BEGAN);
    autorelease();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePosition_ = touch->getLocation();
    retain();
    // Sliding out drops the highlight and sliding back restores it, unless a drag has cancelled
    // the press, which holds until the next touch begins.
    setHighlighted(!pressCancelled_ && hitTest(touchMovePosition_));
    propagateTouch(TouchEventType::MOVED, touch);
    fireTouchEvent(TouchEventType::MOVED);
    autorelease();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    finishTouch(touch, false);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    finishTouch(touch, true);
}

void Widget::finishTouch(Touch* touch, bool cancelled) {
    touchEndPosition_ = touch->getLocation();
    retain();
    // Decided before the scroll view and the callbacks run, so nothing they move or cancel changes
    // how this touch ends.
    const bool inside = !cancelled && !pressCancelled_ && hitTest(touchEndPosition_);
    setHighlighted(false);
    // The scroll view gets ENDED for every lifted finger, even one outside the widget, while the
    // widget's own callback gets CANCELED in that case.
    propagateTouch(cancelled ? TouchEventType::CANCELED : TouchEventType::ENDED, touch);
    if (inside) {
        fireTouchEvent(TouchEventType::ENDED);
        if (clickCallback_) {
            ClickCallback callback = clickCallback_;  // the callback may replace itself
            callback(this);
        }
        // Runs last, so subclasses react after both callbacks have finished.
        onReleasedInside();
    } else {
        fireTouchEvent(TouchEventType::CANCELED);
    }
    autorelease();
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    TouchCallback callback = touchCallback_;  // the callback may replace itself
    callback(this, type);
}

void Widget::propagateTouch(TouchEventType type, Touch* touch) {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* container = dynamic_cast<ScrollView*>(node)) {
            // Held during the call, since handling the touch may remove the container from the
            // scene.
            container->retain();
            container->interceptTouchEvent(type, this, touch);
            container->autorelease();
            // Only the nearest scroll view is told; any further out hears nothing from here.
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch*) {}

// ---- layout ----

void Widget::setSizeType(SizeType type) {
    if (type == SizeType::PERCENT && sizeType_ != SizeType::PERCENT) {
        // Must run before sizeType_ changes: getSizePercent derives the fraction from the current
        // size only while the type is still ABSOLUTE. A width of 50 under a parent 200 wide is
        // stored as 0.25.
        sizePercent_ = getSizePercent();  // switching keeps the present size
    }
    sizeType_ = type;
}

void Widget::setSizePercent(const Vec2& percent) {
    sizeType_ = SizeType::PERCENT;
    sizePercent_ = percent;
    // Without a parent the fraction is only stored; it takes effect once the widget is added to a
    // parent widget.
    if (getParent()) updateSizeAndPosition(getParent()->getContentSize());
}

Vec2 Widget::getSizePercent() const {
    if (sizeType_ == SizeType::PERCENT) return sizePercent_;
    if (!getParent()) return Vec2::ZERO;
    const Size& size = getContentSize();
    return fractionOf(size.width, size.height, getParent()->getContentSize());
}

void Widget::setPositionType(PositionType type) {
    if (type == PositionType::PERCENT && positionType_ != PositionType::PERCENT) {
        // Read before the type changes, as in setSizeType.
        positionPercent_ = getPositionPercent();
    }
    positionType_ = type;
}

void Widget::setPositionPercent(const Vec2& percent) {
    positionType_ = PositionType::PERCENT;
    positionPercent_ = percent;
    if (getParent()) updateSizeAndPosition(getParent()->getContentSize());
}

Vec2 Widget::getPositionPercent() const {
    if (positionType_ == PositionType::PERCENT) return positionPercent_;
    if (!getParent()) return Vec2::ZERO;
    return fractionOf(getPosition().x, getPosition().y, getParent()->getContentSize());
}

void Widget::updateSizeAndPosition() {
    if (getParent()) updateSizeAndPosition(getParent()->getContentSize());
}

void Widget::updateSizeAndPosition(const Size& parentSize) {
    if (sizeType_ == SizeType::PERCENT) {
        // A parent of 200 x 100 with fractions (0.5, 0.2) gives 100 x 20. The result is recorded
        // as the custom size even when the natural size wins on the next line.
        customSize_ = Size(parentSize.width * sizePercent_.x, parentSize.height * sizePercent_.y);
        applyContentSize(ignoreSize_ ? getNaturalSize() : customSize_);
    } else {
        onSizeChanged();  // the subtree follows even when this size stays
    }
    if (positionType_ == PositionType::PERCENT) {
        // Calls the Node version because Widget::setPosition would derive the percentage again
        // from the result; under a parent of zero width that would overwrite the stored fraction
        // with 0.
        Node::setPosition(
            Vec2(parentSize.width * positionPercent_.x, parentSize.height * positionPercent_.y));
    }
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    // Turning adaptation off with no custom size yet freezes the present size, so the widget does
    // not collapse to 0 x 0.
    if (!ignore && ignoreSize_ && customSize_ == Size::ZERO) customSize_ = getContentSize();
    ignoreSize_ = ignore;
    applyContentSize(ignore ? getNaturalSize() : customSize_);
}

void Widget::updateNaturalSize() {
    if (ignoreSize_) applyContentSize(getNaturalSize());
}

void Widget::setContentSize(const Size& size) {
    customSize_ = size;
    if (sizeType_ == SizeType::PERCENT && getParent()) {
        // Keeps the fraction in line with the explicit size, so the next layout against the same
        // parent gives that size again. A width of 60 in 240 becomes 0.25.
        sizePercent_ = fractionOf(size.width, size.height, getParent()->getContentSize());
    }
    // While adaptation is ignored, the requested size is only remembered in customSize_.
    applyContentSize(ignoreSize_ ? getNaturalSize() : size);
}

void Widget::applyContentSize(const Size& size) {
    Node::setContentSize(size);
    onSizeChanged();
}

bool Widget::isLaidOutChild(const Node* child) const {
    return !isRendererChild(child) && from(child);
}

void Widget::onSizeChanged() {
    // The copy below keeps the children alive through their updates; a widget whose children
    // are all renderers or plain nodes (a button and its title) has nothing to update.
    const RefVector<Node>& current = getChildren();
    if (std::none_of(current.begin(), current.end(),
                     [this](const Node* child) { return isLaidOutChild(child); })) {
        return;
    }
    // Taken by value, so every child is laid out against the same size even if an update changes
    // this widget.
    const Size size = getContentSize();
    RefVector<Node> children(current);
    for (Node* child : children) {
        if (isRendererChild(child)) continue;
        if (Widget* widget = from(child)) widget->updateSizeAndPosition(size);
    }
}

bool Widget::isRendererChild(const Node*) const {
    return false;
}

void Widget::addChild(Node* child) {
    // The node is attached first because the layout step needs the child's parent to be set; the
    // other overloads keep the same order.
    Node::addChild(child);
    layOutAddedChild(child);
}

void Widget::addChild(Node* child, int localZOrder) {
    Node::addChild(child, localZOrder);
    layOutAddedChild(child);
}

void Widget::addChild(Node* child, int localZOrder, int tag) {
    Node::addChild(child, localZOrder, tag);
    layOutAddedChild(child);
}

void Widget::addChild(Node* child, int localZOrder, const std::string& name) {
    Node::addChild(child, localZOrder, name);
    layOutAddedChild(child);
}

void Widget::layOutAddedChild(Node* child) {
    Widget* widget = from(child);
    // Lays out the child only if it really ended up under this widget.
    if (widget && widget->getParent() == this && !isRendererChild(widget)) {
        widget->updateSizeAndPosition(getContentSize());
    }
}

void Widget::setPosition(const Vec2& position) {
    Node::setPosition(position);
    if (positionType_ == PositionType::PERCENT && getParent()) {
        // A percentage-positioned widget that is moved by hand stays at the new place on the next
        // layout, because its fraction moves with it.
        positionPercent_ = fractionOf(position.x, position.y, getParent()->getContentSize());
    }
}

// ---- copies ----

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    // The children come after the properties, since adding them lays them out against the copy's
    // size, which must already be set.
    copy->copyClonedChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() const {
    // A subclass has to override this, or its clone would be a plain Widget.
    return Widget::create();
}

void Widget::copyProperties(const Widget* model) {
    NodeState::copy(model, this);
    setTouchEnabled(model->touchEnabled_);
    setSwallowTouches(model->swallowTouches_);
    enabled_ = model->enabled_;
    bright_ = model->bright_;
    brightStyle_ = model->brightStyle_;
    // The layout fields are written directly because setters such as setSizePercent would trigger
    // a layout and change the others midway.
    sizeType_ = model->sizeType_;
    positionType_ = model->positionType_;
    sizePercent_ = model->sizePercent_;
    positionPercent_ = model->positionPercent_;
    ignoreSize_ = model->ignoreSize_;
    customSize_ = model->customSize_;
    // The Node version is used because Widget::setContentSize would overwrite the customSize_ just
    // copied and might apply the natural size instead.
    Node::setContentSize(model->getContentSize());
}

void Widget::copyClonedChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        // Renderers belong to the widget that made them and are not treated as content to copy.
        if (model->isRendererChild(child)) continue;
        if (Node* copy = cloneNode(child)) addChild(copy, child->getLocalZOrder());
    }
}

Node* Widget::cloneNode(const Node* child) {
    // Returns at once because Widget::clone already copies the children; falling through would add
    // them twice.
    if (auto* widget = dynamic_cast<const Widget*>(child)) return widget->clone();
    Node* copy = nullptr;
    if (auto* sprite = dynamic_cast<const Sprite*>(child)) {
        copy = sprite->clone();
    } else if (auto* label = dynamic_cast<const Label*>(child)) {
        copy = label->clone();
    } else if (typeid(*child) == typeid(Node)) {
        copy = Node::create();
        if (copy) NodeState::copy(child, copy);
    }
    // Sprites, labels and plain nodes get their children here.
    if (copy) cloneChildrenInto(child, copy);
    return copy;
}

}  // namespace ui
}  // namespace engine
