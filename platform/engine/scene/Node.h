#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color3B.h"
#include "engine/base/CreateFunc.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

// A scene-graph node. Nothing is drawn; every node keeps the state drawing
// would use (position, anchor, size, scale, rotation, opacity, colour,
// visibility, z-order) so tests can read what a person would see.
//
// Children hold a reference each and are ordered by local z-order, then by the
// order in which they were added (or last re-ordered). A node that is not part
// of the running scene keeps its actions, schedules and scene-graph touch
// listeners paused; they resume when it enters the running scene.
//
// Constructors touch no engine service; the director's services are looked up
// the first time they are needed.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ENGINE_CREATE_FUNC(Node)

    ~Node() override;

    virtual bool init();

    // True for widgets: laying out asks it of every child, where a run-time type search costs
    // more than the rest of the step.
    virtual bool isWidget() const { return false; }

    // Scene graph. Adding a child that already has a parent is refused (and
    // logged); adding to a running node makes the child enter at once.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Direct children only; the first match in child order.
    // Virtual so that views with an inner container (scroll and list views) answer for
    // their content even through a plain Node pointer.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Sorted by z-order, then arrival.
    const RefVector<Node>& getChildren() const {
        sortAllChildren();
        return children_;
    }
    size_t getChildrenCount() const { return children_.size(); }
    // Room for `count` children, so that adding a known number grows the list once.
    void reserveChildren(size_t count) { children_.reserve(count); }
    Node* getParent() const { return parent_; }
    // The scene this node stands in, or nullptr.
    Scene* getScene() const;

    // Removal makes a running child exit; with cleanup its actions and
    // schedules (and those of its subtree) are stopped for good. The parent's
    // reference is released last, which may destroy the child.
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    // Removes those of `children` that are this node's own, each exiting and cleaned up in the
    // order given as a removal of each in turn would do, and closes up the list of children
    // once: hundreds of chips leave a board in one frame. Until then getChildren() still lists
    // the ones already removed. `children` holds them through it.
    void removeChildren(const RefVector<Node>& children, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves a child to a new z-order; it goes last among its new equals.
    virtual void reorderChild(Node* child, int localZOrder);
    // Stops actions and schedules of this node and of its whole subtree.
    virtual void cleanup();

    // Lifecycle, driven by the running scene. Overrides call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // Identity.
    const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // Geometry, in the parent's coordinates.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // In fractions of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (when x and y differ, read them separately).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    // When set, the position names the bottom-left corner instead of the
    // anchor point (scale and rotation still pivot on the anchor).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // The content rectangle in the parent's coordinates.
    virtual Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, with node points measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    // The opacity after the cascade from ancestors that cascade opacity.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Actions (run by the director's action manager).
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules (run by the director's scheduler, keyed by this node).
    // Per-frame update() at the given priority (lower runs first).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // A callback every `interval` seconds (0: every frame), forever.
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    // A callback every frame.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    // `repeat` extra runs after the first (Scheduler::REPEAT_FOREVER for no end),
    // the first after `delay` seconds (after `interval` when delay is 0).
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every timer and the per-frame update.
    void unscheduleAllCallbacks();

    // Pauses or resumes this node's actions, schedules and scene-graph
    // listeners (enter and exit do it for the subtree).
    virtual void pause();
    virtual void resume();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    Node() = default;

    // Re-sorts the children when an add or a z change left them unsorted.
    void sortAllChildren() const;

    // First, beside the object's header: actions move and scale nodes every
    // frame, and a step should touch one cache line of the node.
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool ignoreAnchorPointForPosition_ = false;

    Node* parent_ = nullptr;
    mutable RefVector<Node> children_;
    mutable bool reorderChildDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    std::string name_;
    int tag_ = INVALID_TAG;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    bool visible_ = true;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacityEnabled_ = false;
    Color3B realColor_;
    Color3B displayedColor_;
    bool cascadeColorEnabled_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;

private:
    friend class ActionManager;

    void addChildInternal(Node* child, int localZOrder, int tag, const std::string& name,
                          bool setTag);
    void detachChild(Node* child, bool cleanup);
    // The child's exit (on a running node) and clean-up, as every removal does them; whether it
    // is still this node's child afterwards.
    bool takeLeave(Node* child, bool cleanup);

    // Where the action manager last kept this node's actions; it checks the place is still
    // this node's before it trusts it.
    size_t actionSlot_ = SIZE_MAX;
    // Removed by removeChildren, its entry in the parent's list not yet closed up.
    bool leaving_ = false;
};

}  // namespace engine
