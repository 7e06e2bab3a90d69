/*
 * Keeps a tree of nodes and carries lifecycle, appearance and transforms through it. Adding a
 * child to a running node enters it and removing it exits it; entering resumes and exiting pauses
 * the node's actions, schedules and listeners, which are kept by the director's services.
 * Callbacks may change the tree in the middle of a walk, so the lifecycle walks use held snapshots
 * and check the parent again before going on to a child. Opacity and colour are pushed down when
 * they change, while transforms are computed up the parent chain on request. Sorting is put off by
 * a dirty flag.
 */
#include "engine/scene/Node.h"

#include <boost/container/small_vector.hpp>
#include <cmath>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Arrival order across all nodes, so equal z-orders keep the order of adding.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

constexpr float kPi = 3.14159265358979323846f;

// The children as they are now, each held, so that visiting one may add or remove others. Most
// nodes have none or a few (a chip has its one picture), which are held without the heap.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const RefVector<Node>& children)
        : children_(children.begin(), children.end()) {
        for (Node* child : children_) child->retain();
    }
    ~ChildSnapshot() {
        for (Node* child : children_) child->release();
    }
    // A copy would release the children a second time without having retained them.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    auto begin() const { return children_.begin(); }
    auto end() const { return children_.end(); }

private:
    // Up to four pointers fit inline; a fifth child moves the list to the heap.
    boost::container::small_vector<Node*, 4> children_;
};

}  // namespace

Node::~Node() {
    // Without this test, getInstance() would create a director just to remove nothing from it.
    if (Director::hasInstance()) {
        Director* director = Director::getInstance();
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // A child held elsewhere outlives this node, so its parent link is cut before the list is
    // emptied. No exit callbacks run here.
    for (Node* child : children_) child->parent_ = nullptr;
    children_.clear();
    safeRelease(userObject_);
}

bool Node::init() {
    return true;
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

// ---- scene graph ----

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChildInternal(child, localZOrder, child->tag_, child->name_, false);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A null child is turned away by addChildInternal(); the test here only avoids reading a name
    // through null.
    addChildInternal(child, localZOrder, tag, child ? child->name_ : std::string(), true);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChildInternal(child, localZOrder, child ? child->tag_ : INVALID_TAG, name, false);
}

// The common end of the addChild overloads. The child is fully linked, with its order, tag, name
// and parent set, before it is entered, because onEnter may look at any of these.
void Node::addChildInternal(Node* child, int localZOrder, int tag, const std::string& name,
                            bool setTag) {
    if (!child) return;
    // A node has one parent at a time, so moving it means removing it first. A refused child keeps
    // its z-order, tag and name.
    if (child->parent_ || child == this) {
        Log::once("node-add-twice", "Node::addChild: the child already has a parent; ignored");
        return;
    }
    // A child of no lower z than the last comes last in order anyway: a board of hundreds of
    // chips is not sorted again for each chip added.
    if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) reorderChildDirty_ = true;
    children_.pushBack(child);
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    if (setTag) child->tag_ = tag;
    child->name_ = name;
    child->parent_ = this;
    if (running_) {
        child->onEnter();
        // If this node's own transition is still under way, the child gets this call later, along
        // with its siblings, from onEnterTransitionDidFinish().
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
    // A parent that does not cascade counts as opaque and white, which leaves the child's own
    // values as they are.
    child->updateDisplayedOpacity(cascadeOpacityEnabled_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColorEnabled_ ? displayedColor_ : Color3B::WHITE);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        // The first match wins; further children with the same tag are not reached.
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::sortAllChildren() const {
    // Many changes between two sorts cost a single sort. The method is const because it alters
    // only the order of the children, not which ones there are.
    if (!reorderChildDirty_) return;
    children_.stableSort([](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        // Arrival breaks ties: z 0 arrival 7, z 0 arrival 9 and z -1 arrival 12 come out as 12, 7,
        // 9.
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderChildDirty_ = false;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // Null when the topmost ancestor is not a Scene, as in a tree not yet attached; a scene asked
    // for its own scene returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Only a direct child qualifies; a grandchild or a node of another parent is ignored.
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Removes many children with one sweep of the list instead of one erase for each. Every child
// first goes through its exit and is marked as leaving, and the marked entries are then erased
// together.
void Node::removeChildren(const RefVector<Node>& children, bool cleanup) {
    bool left = false;
    for (Node* child : children) {
        // takeLeave() returns false if the exit callbacks already took the child away, and it is
        // then left unmarked. The parent test also skips children that an earlier child's exit has
        // removed.
        if (child->parent_ != this || !takeLeave(child, cleanup)) continue;
        child->parent_ = nullptr;
        child->leaving_ = true;
        left = true;
    }
    if (!left) return;
    // Each leaving child's first entry is the one it had: one added here again meanwhile keeps
    // its new entry, and one that went on to another parent leaves no entry here.
    children_.eraseIf([this](Node* child) {
        // The exchange clears the mark while reading it, so a second entry of the same child is
        // judged by its parent alone and the flag is ready for the next removal.
        return std::exchange(child->leaving_, false) || child->parent_ != this;
    });
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children added by exit callbacks are not in the snapshot, so they stay.
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot) {
        // An exit callback of an earlier child may have removed or moved this one.
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child stays alive through its exit even if the exit drops other
    // references to it.
    child->retain();
    // Unlinks only a child that is still here, since its own exit may have removed it or given it
    // to another parent.
    if (takeLeave(child, cleanup)) {
        child->parent_ = nullptr;
        children_.eraseObject(child);
    }
    child->release();
}

// Runs the exit half of a removal without unlinking, so that detachChild() and removeChildren()
// can each erase in their own way. The result says whether the child still belongs to this node
// after its callbacks. The caller must make sure that the child stays alive throughout.
bool Node::takeLeave(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Follows the exit, so the exit callbacks still find actions and schedules, paused. Without
    // cleanup these are kept and resume when the child next enters.
    if (cleanup) child->cleanup();
    return child->parent_ == this;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A new arrival number places the child after its equals: a child set to z 2 goes behind the
    // others at z 2, even if it was at 2 before.
    child->orderOfArrival_ = nextOrderOfArrival();
    reorderChildDirty_ = true;
}

void Node::setLocalZOrder(int localZOrder) {
    if (parent_) {
        // Goes through the parent because the parent's list is what needs sorting. A node without
        // a parent just stores the value, which addChild(child) uses later.
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot) child->cleanup();
}

// ---- lifecycle ----

void Node::onEnter() {
    // Cleared first, so a child added while this node enters waits for the second call together
    // with its siblings.
    transitionFinished_ = false;
    // Set before the walk, so a child that a callback adds is entered by addChildInternal()
    // itself. The running_ test in the loop keeps a child removed and added again meanwhile from
    // entering twice.
    running_ = true;
    // Actions and schedules made before the node entered were added paused; this starts them.
    resume();
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the walk, so a child added by an exit callback is not entered.
    running_ = false;
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::setUserObject(Ref* object) {
    // Retaining first matters when the same object is set again: releasing first could drop its
    // last reference.
    safeRetain(object);
    safeRelease(userObject_);
    userObject_ = object;
}

// ---- geometry ----

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}

AffineTransform Node::getNodeToParentTransform() const {
    // parent point = position + R * S * (node point - anchor), where the
    // position is the anchor's place (or the corner's when the anchor is
    // ignored for the position).
    Vec2 anchor = getAnchorPointInPoints();
    // With the anchor ignored, position (10, 20), size 100 x 50 and a middle anchor give the
    // origin (60, 45): the corner is placed at the position, yet scaling and rotation still turn
    // on the middle.
    Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    float radians = rotation_ * kPi / 180.f;
    float cosR = std::cos(radians);
    float sinR = std::sin(radians);
    // Clockwise rotation in a y-up space.
    float a = cosR * scaleX_;
    // At 90 degrees and scale 1, a is 0 and b is -1, so a point one unit right of the anchor lands
    // one unit below it.
    float b = -sinR * scaleX_;
    float c = sinR * scaleY_;
    float d = cosR * scaleY_;
    // The translation makes the anchor land exactly on the origin. With scale 2, anchor x 50 and
    // origin x 60, tx is 60 - 100 = -40, and 2 * 50 - 40 is 60 again.
    float tx = origin.x - (a * anchor.x + c * anchor.y);
    float ty = origin.y - (b * anchor.x + d * anchor.y);
    return AffineTransform(a, b, c, d, tx, ty);
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Goes from the parent up to the root and recomputes every step, so the cost grows with depth
    // and a change in any ancestor shows at once.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The point is counted from the anchor: (0, 0) in a 100 x 50 node with a middle anchor becomes
    // the node point (50, 25).
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers this node's own content size; children
    // that stick out are not counted.
    return getNodeToParentTransform().apply(
        Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// ---- appearance ----

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    uint8_t parentOpacity =
        (parent_ && parent_->cascadeOpacityEnabled_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is taken as int and rounded down: 128 under a parent at 128 gives 16384 / 255 =
    // 64. The own value is kept apart, so repeated updates do not fade it further.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    // Children of a node that does not cascade were given 255, so this change does not concern
    // them.
    if (!cascadeOpacityEnabled_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacityEnabled_ = enabled;
    uint8_t mine = displayedOpacity_;
    // This node's own displayed value stays; only what its children inherit changes, and turning
    // cascading off gives them back their own opacity.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? mine : 255);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor =
        (parent_ && parent_->cascadeColorEnabled_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled by itself: red 200 under a parent red of 128 gives 25600 / 255 = 100.
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    if (!cascadeColorEnabled_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColorEnabled_ = enabled;
    Color3B mine = displayedColor_;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? mine : Color3B::WHITE);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    // On a node that is not running the action is added paused and waits for onEnter().
    if (action) getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

void Node::stopAllActions() {
    // Stopping must not be what creates the director; without one there are no actions to stop.
    if (Director::hasInstance()) getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- schedules ----

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Added paused while the node is not running, like actions, so it can be set up before the
    // node is on stage.
    getScheduler()->scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.f, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    // The shorter overloads end here, so the paused state follows running_ for every schedule made
    // through them.
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    // No repeats, where the endless overloads pass REPEAT_FOREVER.
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    // Drops the per-frame update along with the keyed callbacks, as cleanup() and the destructor
    // need.
    if (Director::hasInstance()) getScheduler()->unscheduleAllForTarget(this);
}

}  // namespace engine
