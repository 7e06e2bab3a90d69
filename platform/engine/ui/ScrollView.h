#pragma once

#include <string>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// A clipping view onto a larger inner container. Children added to the view
// go into the inner container, and the child getters (by name, by tag, the
// list, the count) read the inner container's children; through a plain Node
// pointer the view's only child is the inner container itself.
//
// Scrolling is state only: the inner container's position, kept within
// bounds (at the top the inner container's top edge meets the view's; a
// container smaller than the view stays at the view's top left). Jumps
// and scrolls both move at once; bounce, inertia and scroll bars are flags. A
// finger dragged along the view's direction, on the view or on a widget in
// it, moves the inner container; once a drag starts (past kDragStartDistance)
// the touch on that widget ends CANCELED.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static constexpr float kDragStartDistance = 10.f;

    ENGINE_CREATE_FUNC(ScrollView)

    bool init() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view; the top edge stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Kept within bounds.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // 0 is the top, 100 the bottom.
    void jumpToPercentVertical(float percent);
    // 0 is the left, 100 the right.
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // The same moves; the time and attenuation are accepted and not used.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);

    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaScrollEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaScrollEnabled_; }
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }

    // Children live in the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeChildByName(const std::string& name, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByName(const std::string& name) const override;
    Node* getChildByTag(int tag) const override;
    const RefVector<Node>& getChildren() const;
    size_t getChildrenCount() const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ScrollView() = default;

    void onSizeChanged() override;
    bool isRendererChild(const Node* child) const override;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;

    // A drag moved by `delta` (view points): moves the inner container along
    // the direction.
    virtual void onDragMoved(const Vec2& delta);
    // The finger lifted; `dragged` tells whether it was a drag, `distance`
    // how far it went from where it began.
    virtual void onDragEnded(bool dragged, const Vec2& distance);

    // Sets the inner container's size exactly (it may be smaller than the
    // view) without laying out its children again, for views that size it
    // from their children; the top edge stays and the position is clamped.
    void resizeInnerContainer(const Size& size);
    Vec2 clampInnerPosition(const Vec2& position) const;

    Layout* inner_ = nullptr;  // a child, owned by the scene graph

private:
    void handleDrag(TouchEventType type, Widget* sender, Touch* touch);
    Size fitToView(const Size& size) const;

    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool inertiaScrollEnabled_ = true;
    bool scrollBarEnabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 dragStart_;
    Vec2 dragLast_;
};

}  // namespace ui
}  // namespace engine
