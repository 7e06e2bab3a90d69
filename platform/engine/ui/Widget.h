#pragma once

#include <functional>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// The base of every widget: a node that can take touches and follow its
// parent's size.
//
// Touches: a touch-enabled widget listens at scene-graph priority (topmost
// drawn first) while it is in the running scene. A touch begins on it when it
// lands inside the widget (and inside every clipping ancestor) while the
// widget and all its ancestors are visible and every ancestor widget is
// enabled. Such a touch is claimed and, with swallowing on (the default),
// reaches nothing beneath. The one touch callback gets BEGAN, MOVED, then
// ENDED when the finger is lifted inside the widget, CANCELED when it is
// lifted outside or the touch is cancelled. A touch that a scroll view around
// the widget turns into a drag ends CANCELED too.
//
// Layout: a size or position of type PERCENT is a fraction of the parent's
// content size. It is applied when set (if the widget has a parent), when the
// widget is added to a parent widget, when it is laid out
// (updateSizeAndPosition, or doLayout over a subtree) and whenever a parent
// widget's content size changes.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class PositionType { ABSOLUTE, PERCENT };
    // Where a picture comes from: a file, or a frame of the sprite-frame cache.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    // A picture as it was asked for.
    struct ResourceData {
        std::string file;
        TextureResType type = TextureResType::LOCAL;
    };

    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ENGINE_CREATE_FUNC(Widget)

    ~Widget() override;

    bool init() override;

    bool isWidget() const final { return true; }
    // `node` as a widget, or nullptr when it is not one.
    static Widget* from(Node* node) {
        return node && node->isWidget() ? static_cast<Widget*>(node) : nullptr;
    }
    static const Widget* from(const Node* node) {
        return node && node->isWidget() ? static_cast<const Widget*>(node) : nullptr;
    }

    // ---- touches ----
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Replaces the touch callback (an empty function removes it).
    void addTouchEventListener(const TouchCallback& callback) { touchCallback_ = callback; }
    // Called after the touch callback when a touch ends inside the widget.
    void addClickEventListener(const ClickCallback& callback) { clickCallback_ = callback; }
    // A disabled widget, and everything under it, takes no touch.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Bright or dull is only a look; a dull widget still takes touches.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    virtual void setBrightStyle(BrightStyle style) { brightStyle_ = style; }
    BrightStyle getBrightStyle() const { return brightStyle_; }
    // True while a finger is down on the widget and inside it.
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool isHighlighted() const { return highlighted_; }

    // Whether the world point lies on the widget's content rectangle (edges
    // included).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when a clipping ancestor cuts the point off.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The widget and all its ancestors are visible.
    bool isVisibleOnScreen() const;
    // Every ancestor widget is enabled.
    bool isAncestorsEnabled() const;
    // The world position of the anchor point.
    Vec2 getWorldPosition() const;
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // A scroll container around the widget has turned the touch into a drag:
    // the touch now ends CANCELED.
    void cancelPressForDrag() { pressCancelled_ = true; }

    // The listener's handlers (public so subclasses and tests can follow the
    // touch path; the event dispatcher calls them).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A touch that began on `sender`, a widget inside this one, handed up to
    // the nearest scroll container; nothing by default.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // ---- layout ----
    void setSizeType(SizeType type);
    SizeType getSizeType() const { return sizeType_; }
    // Also makes the size type PERCENT, and applies at once under a parent.
    void setSizePercent(const Vec2& percent);
    // The fraction of the parent's size: the stored one for PERCENT, the
    // current size over the parent's for ABSOLUTE (0 without a parent).
    Vec2 getSizePercent() const;
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return positionType_; }
    // Also makes the position type PERCENT, and applies at once under a parent.
    void setPositionPercent(const Vec2& percent);
    Vec2 getPositionPercent() const;
    // Applies the percentages against the parent's content size (nothing
    // without a parent).
    void updateSizeAndPosition();
    void updateSizeAndPosition(const Size& parentSize);

    // When ignored (set), the widget keeps its content's natural size (a
    // text's, a picture's) and a size given by setContentSize only takes
    // effect once adaptation is turned off.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The size asked for by setContentSize or a percentage.
    const Size& getCustomSize() const { return customSize_; }

    void setContentSize(const Size& size) override;
    using Node::setPosition;
    // A widget child takes its percentages against this widget at once.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void setPosition(const Vec2& position) override;

    // ---- copies ----
    // A deep copy: this widget's class and state (name, tag, z-order,
    // geometry, percentages, visibility, opacity, colour, touch flags, texts,
    // pictures) and a copy of every widget, sprite, label and plain node
    // below it, in child order. Callbacks, listeners, actions and schedules
    // are not copied, nor are children of other node types.
    Widget* clone() const;

    void onEnter() override;
    void onExit() override;

    // Copies `child` as clone() does for the children of a widget: widgets,
    // sprites, labels and plain nodes; nullptr for any other kind of node.
    static Node* cloneNode(const Node* child);

protected:
    Widget();

    // clone(): a fresh instance of the same class, its own state, its children.
    virtual Widget* createCloneInstance() const;
    virtual void copyProperties(const Widget* model);
    virtual void copyClonedChildren(const Widget* model);

    // The content's own size (a text's or a picture's); used while adapting.
    virtual Size getNaturalSize() const { return customSize_; }
    // Re-reads the natural size; subclasses call it when their content changes.
    void updateNaturalSize();
    // Sets the content size without touching the stored percentages, then
    // reacts through onSizeChanged.
    void applyContentSize(const Size& size);
    // After every content size change: lays out the percentage children.
    virtual void onSizeChanged();
    // A child the widget made to show itself (a button's title); not copied
    // by clone and not laid out.
    virtual bool isRendererChild(const Node* child) const;
    // A child that follows this widget's size: a widget that is not one of its renderers.
    bool isLaidOutChild(const Node* child) const;

    // A touch ended inside the widget, after the callbacks ran; for subclasses
    // (a check box flips, a text field takes the keyboard).
    virtual void onReleasedInside() {}

private:
    void layOutAddedChild(Node* child);
    void registerTouchListener();
    void unregisterTouchListener();
    // Hands a touch phase to the nearest scroll container above.
    void propagateTouch(TouchEventType type, Touch* touch);
    void fireTouchEvent(TouchEventType type);
    void finishTouch(Touch* touch, bool cancelled);

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    BrightStyle brightStyle_ = BrightStyle::NORMAL;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;

    SizeType sizeType_ = SizeType::ABSOLUTE;
    PositionType positionType_ = PositionType::ABSOLUTE;
    Vec2 sizePercent_;
    Vec2 positionPercent_;
    bool ignoreSize_ = false;
    Size customSize_;
};

}  // namespace ui
}  // namespace engine
