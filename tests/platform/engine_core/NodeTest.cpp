/*
 * Puts nodes through their life in a running scene: ordering, entering and leaving, pausing and
 * stopping work, removal during a walk, coordinate conversion and the cascade of colour and
 * opacity. The fixture starts a scene and steps one frame before a test begins, so whatever is
 * added to that scene enters at once. Time moves only when a test steps it, which makes tick
 * counts and action positions exact enough to compare. Tests about order let probe nodes write to
 * a shared journal, and step a frame where the autorelease pool has to give up its references
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Probes.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/EngineTest.h"

namespace engine_core_test {
namespace {

using engine::Color3B;
using engine::Director;
using engine::MoveBy;
using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using engine::testing::stepTime;

// Lists the names in the order in which the parent holds its children, so one comparison checks
// both membership and order.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

// The node is autoreleased, so it must get a parent or be retained before the next frame is
// stepped.
Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

class NodeTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    Scene* scene = nullptr;
    // Probes keep a raw pointer to this journal and still write to it from their destructors, so
    // it has to outlive them.
    Journal journal;
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "d", "a", "c"}));

    // A new z-order puts the child last among its new equals.
    parent->getChildByName("a")->setLocalZOrder(1);
    // Setting the z-order to the value it already has still counts as a new arrival: "a" moves
    // behind "c", although both stay at 1.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "d", "c", "a"}));

    // Children added once the order is settled still take their places.
    parent->addChild(named("e"), 0);
    parent->addChild(named("f"), 1);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "d", "e", "c", "a", "f"}));
}

TEST_F(NodeTest, ChildrenAreFoundByNameAndTagAndKnowTheirParent) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 42);
    parent->addChild(Node::create(), 0, std::string("named"));
    EXPECT_EQ(parent->getChildByTag(42), tagged);
    EXPECT_EQ(tagged->getParent(), parent);
    // A child added by name gets no tag, so it cannot be found by a tag lookup by accident.
    EXPECT_EQ(parent->getChildByName("named")->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
}

TEST_F(NodeTest, AChildWithAParentIsNotAddedASecondTime) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // The second add is refused instead of moving the child. To change parents, a node has to be
    // removed from the first one beforehand.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(NodeTest, WorkOfANodeOffTheRunningSceneWaitsAndResumesOnEnter) {
    Node* node = Node::create();
    // Without a parent, the node would be freed when stepping time drains the pool. This reference
    // holds it until the scene takes its own.
    node->retain();
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    stepTime(0.5);
    // The half second spent outside the scene is not made up later: neither the ticks nor the
    // movement start before the node enters.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0.f);

    scene->addChild(node);
    node->release();
    EXPECT_TRUE(node->isRunning());
    stepTime(0.5);
    // Half a second is 30 frames of 1/60 s, and half of a one-second move over 100 units is 50.
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesWorkAndAnotherParentResumesIt) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    stepTime(0.25);

    // By now the pool has let go and the scene holds the node, so removing it without this
    // reference would destroy it.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_FALSE(node->isRunning());
    stepTime(0.25);
    // The count stays at the 15 frames of the first quarter second, and the move at 25 of 100
    // units, though another quarter second has passed.
    EXPECT_EQ(ticks, 15);
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3);

    Node* other = Node::create();
    scene->addChild(other);
    other->addChild(node);
    node->release();
    stepTime(0.25);
    // Work goes on from where it stopped: 15 + 15 ticks, and 25 + 25 units. Time spent off the
    // scene is not counted.
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3);
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheWorkOfTheWholeSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&ticks](float) { ++ticks; }, "tick");
    child->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    parent->retain();

    // The default removal cleans up, unlike removeFromParentAndCleanup(false). The work belongs to
    // the child, yet removing its parent is enough to drop it.
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Entering again resumes paused work, so adding the parent back proves that the tick and the
    // move were discarded and not just paused.
    scene->addChild(parent);
    parent->release();
    stepTime(0.5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(child->getPositionX(), 0.f);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    auto* parent = NodeProbe::create("parent", &journal);
    parent->addChild(NodeProbe::create("child", &journal));
    scene->addChild(parent);
    // Keeps the parent alive through its own removal. The journal therefore shows both exits
    // before the first destruction.
    parent->retain();
    parent->removeFromParent();
    parent->release();
    Director::getInstance()->step(1.f / 60.f);  // the pool lets go too
    // A probe writes "enter" after the base call and "exit" before it, and the base call is what
    // reaches the children. That is why the child comes first on entering and last on leaving.
    EXPECT_EQ(journal, (Journal{"child enter", "parent enter", "parent exit", "child exit",
                                "parent destroyed", "child destroyed"}));
}

// A child that takes a sibling off its parent as it leaves the scene.
class SiblingRemover : public Node {
public:
    static SiblingRemover* create(Node* sibling) {
        auto* node = new SiblingRemover(sibling);
        node->init();
        node->autorelease();
        return node;
    }
    void onExit() override {
        // The base call comes first, so this node has finished its own exit before it changes the
        // parent's list of children, which the parent is still walking.
        Node::onExit();
        if (sibling_) sibling_->removeFromParentAndCleanup(true);
    }

private:
    explicit SiblingRemover(Node* sibling) : sibling_(sibling) {}
    Node* sibling_;
};

// The walk over a node's children as it exits sees them as they were when it began: one taken
// off by an earlier one is not visited and stays alive until the walk is over, few children or
// many.
TEST_F(NodeTest, AChildTakenOffByASiblingDuringTheExitWalkIsSkippedSafely) {
    // The count includes the remover and the last child, leaving 0, 2, 3 and 7 probes between
    // them.
    for (int count : {2, 4, 5, 9}) {
        SCOPED_TRACE(count);
        journal.clear();
        Node* parent = Node::create();
        bool lastAlive = false;
        auto* last = NodeProbe::create("last", &journal, &lastAlive);
        parent->addChild(SiblingRemover::create(last));
        for (int i = 2; i < count; ++i) parent->addChild(NodeProbe::create("middle", &journal));
        parent->addChild(last);
        scene->addChild(parent);
        Director::getInstance()->step(1.f / 60.f);  // the pool lets go: the parent holds them
        // Drops the "enter" entries, so that what is counted below comes from the removal alone.
        journal.clear();

        parent->removeFromParent();
        Director::getInstance()->step(1.f / 60.f);
        EXPECT_FALSE(lastAlive);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "middle exit"), count - 2);
        // The remover is the first child and takes the last one off before the walk gets there.
        // The last child is therefore destroyed without an exit of its own, while those in the
        // middle still exit as usual.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "last exit"), 0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "last destroyed"), 1);
    }
}

// Several children removed at once exit, are cleaned up and are destroyed as removing each in
// turn would do them, and the others keep their order; a node that is not a child is left be.
TEST_F(NodeTest, ChildrenRemovedTogetherLeaveAsIfRemovedOneByOne) {
    // Plays the same scene with either way of removal and returns a copy of the journal, so that
    // the two runs can be compared entry by entry.
    auto journalOf = [this](bool together) {
        journal.clear();
        Node* parent = Node::create();
        scene->addChild(parent);
        std::vector<NodeProbe*> probes;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            probes.push_back(NodeProbe::create(name, &journal));
            probes.back()->setName(name);
            parent->addChild(probes.back());
        }
        int ticks = 0;
        probes[3]->schedule([&ticks](float) { ++ticks; }, "tick");
        probes[3]->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
        // Belongs to the scene, not to the parent, so both ways of removal have to pass over it
        // without detaching it.
        Node* stranger = named("stranger");
        scene->addChild(stranger);
        Director::getInstance()->step(1.f / 60.f);  // the pool lets go: the parent holds them
        journal.clear();
        // The frame stepped above may already have ticked, so the later check compares against
        // this value and not against zero.
        const int ticksBefore = ticks;

        // This list holds a reference to each node, which puts off destruction until it is
        // cleared. Its order, d, a, stranger, c, differs from the order of the children and shows
        // which of the two the exits follow.
        engine::RefVector<Node> leaving;
        for (Node* node : {static_cast<Node*>(probes[3]), static_cast<Node*>(probes[0]), stranger,
                           static_cast<Node*>(probes[2])}) {
            leaving.pushBack(node);
        }
        if (together) {
            parent->removeChildren(leaving);
        } else {
            for (Node* node : leaving) parent->removeChild(node);
        }
        EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e"}));
        EXPECT_EQ(stranger->getParent(), scene);
        for (Node* node : {probes[0], probes[2], probes[3]}) {
            EXPECT_EQ(node->getParent(), nullptr);
            EXPECT_FALSE(node->isRunning());
        }
        EXPECT_EQ(probes[3]->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(probes[3]->isScheduled("tick"));
        // Gives up the last references, so d, a and c are destroyed here, after all three have
        // exited.
        leaving.clear();
        stepTime(0.5);
        EXPECT_EQ(ticks, ticksBefore);
        // Takes the remaining children down as well, which adds the exits and destructions of b
        // and e to the journal and leaves the scene empty for the second run.
        parent->removeFromParent();
        stranger->removeFromParent();
        Director::getInstance()->step(1.f / 60.f);
        return journal;
    };
    // The run that removes them singly goes first and is pinned to a literal list. Without that,
    // two runs that were wrong in the same way would still compare equal.
    const Journal oneByOne = journalOf(false);
    EXPECT_EQ(oneByOne, (Journal{"d exit", "a exit", "c exit", "d destroyed", "a destroyed",
                                 "c destroyed", "b exit", "e exit", "b destroyed", "e destroyed"}));
    EXPECT_EQ(journalOf(true), oneByOne);
}

// A child that puts a sibling being removed with it back on the parent as it leaves.
class SiblingKeeper : public Node {
public:
    static SiblingKeeper* create(Node* parent, Node* sibling) {
        auto* node = new SiblingKeeper(parent, sibling);
        node->init();
        node->autorelease();
        return node;
    }
    void onExit() override {
        Node::onExit();
        // Adding a node that still has a parent is refused, so this works only once the sibling
        // has been detached. In the test below the sibling stands before the keeper in the list of
        // leaving nodes.
        if (!sibling_->getParent()) parent_->addChild(sibling_);
    }

private:
    SiblingKeeper(Node* parent, Node* sibling) : parent_(parent), sibling_(sibling) {}
    Node* parent_;
    Node* sibling_;
};

// A child removed with others and added again while they leave is listed once, last; one that
// goes on to another parent is not listed at all.
TEST_F(NodeTest, AChildAddedAgainWhileOthersLeaveWithItKeepsOneEntry) {
    for (bool again : {true, false}) {
        SCOPED_TRACE(again);
        Node* parent = named("parent");
        Node* other = named("other");
        scene->addChild(parent);
        scene->addChild(other);
        Node* first = named("first");
        parent->addChild(first);
        // The keeper gets the parent that is losing its children in the first round and an
        // unrelated one in the second, so the same exit code covers both returning and moving on.
        Node* keeper = SiblingKeeper::create(again ? parent : other, first);
        keeper->setName("keeper");
        parent->addChild(keeper);
        parent->addChild(named("stays"));
        engine::RefVector<Node> leaving;
        leaving.pushBack(first);
        leaving.pushBack(keeper);

        parent->removeChildren(leaving);
        if (again) {
            // The old entry of "first" stood before "stays". Finding it once, at the end, shows
            // that the removal dropped the old entry and kept the one made while it was under way.
            EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"stays", "first"}));
            EXPECT_EQ(first->getParent(), parent);
            EXPECT_TRUE(first->isRunning());
        } else {
            EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"stays"}));
            EXPECT_EQ(namesOf(other), (std::vector<std::string>{"first"}));
        }
        // Removed later the ordinary way, it leaves nothing behind.
        first->removeFromParent();
        EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"stays"}));
        parent->removeFromParent();
        other->removeFromParent();
    }
}

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldSpaceThroughAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 200.f);
    parent->setScale(2.f);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(40.f, 20.f));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(10.f, 10.f);
    parent->addChild(child);

    // The child's centre is at its position in the parent: (10,10) -> (120,220).
    Vec2 centre = child->convertToWorldSpace(Vec2(20.f, 10.f));
    EXPECT_NEAR(centre.x, 120.f, 1e-4);
    EXPECT_NEAR(centre.y, 220.f, 1e-4);
    // The anchor lies (20,10) inside the child, so its corner is at (10 - 20, 10 - 10) = (-10,0)
    // in the parent. Scaled by 2 and moved by (100,200), that is (80,200).
    Vec2 corner = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(corner.x, 80.f, 1e-4);
    EXPECT_NEAR(corner.y, 200.f, 1e-4);
    // The AR variants measure from the anchor point and not from the corner, so zero maps to the
    // child's position.
    Vec2 ar = child->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_NEAR(ar.x, 120.f, 1e-4);

    // 90 degrees clockwise: the child's right edge points down.
    child->setRotation(90.f);
    // The point 20 to the right of the anchor turns to 20 below it. The parent's scale makes that
    // 40, and 220 - 40 = 180.
    Vec2 right = child->convertToWorldSpaceAR(Vec2(20.f, 0.f));
    EXPECT_NEAR(right.x, 120.f, 1e-3);
    EXPECT_NEAR(right.y, 180.f, 1e-3);
    Vec2 back = child->convertToNodeSpaceAR(right);
    EXPECT_NEAR(back.x, 20.f, 1e-3);
    EXPECT_NEAR(back.y, 0.f, 1e-3);

    // The box is in the parent's space, so the parent's scale and position play no part. Turned by
    // 90 degrees, the 40x20 child is 20 wide and 40 high around (10,10), reaching from 0 to 20 and
    // from -10 to 30.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0.f, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 20.f, 1e-3);
    EXPECT_NEAR(box.getMinY(), -10.f, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 30.f, 1e-3);
}

TEST_F(NodeTest, LayersFillTheWindowAndPlaceTheirCorner) {
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(640.f, 1136.f));
    layer->setPosition(10.f, 0.f);
    scene->addChild(layer);
    // A layer's position places its lower left corner. If a middle anchor were applied, the corner
    // would be at 10 - 320 = -310.
    Vec2 corner = layer->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(corner.x, 10.f, 1e-4);

    auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    // The fourth component of the colour becomes the node's opacity, and the other three become
    // its colour.
    EXPECT_EQ(dim->getOpacity(), 100);
    EXPECT_EQ(dim->getColor(), Color3B::BLACK);
    EXPECT_EQ(dim->getContentSize(), Size(640.f, 1136.f));
    auto* box = engine::LayerColor::create(engine::Color4B::RED, 30.f, 40.f);
    EXPECT_EQ(box->getContentSize(), Size(30.f, 40.f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);

    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // Enabling the cascade applies the parent's current opacity at once, without setting it again.
    // In integers, 200 * 128 / 255 is 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getOpacity(), 200);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    // The cascade changes what is displayed and leaves the child's own value alone. White times
    // the parent's colour is the parent's colour.
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
}

}  // namespace
}  // namespace engine_core_test
