/*
 * Sends simulated touches, keys and custom events through the director's dispatcher and compares
 * the order in which listeners were called. Listeners made by the fixture write their name and
 * phase into a shared journal, so one comparison covers who was called, in what order and who was
 * left out. Besides priority, claiming and swallowing, the tests change listeners and nodes in the
 * middle of a dispatch or between the phases of one touch. Tests with several stages clear the
 * journal between them.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/input/EventCustom.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/testing/EngineTest.h"

namespace engine_core_test {
namespace {

using engine::Director;
using engine::Event;
using engine::EventDispatcher;
using engine::EventKeyboard;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Scene;
using engine::Touch;
using engine::Vec2;
using engine::testing::tap;
using engine::testing::touchBegan;
using engine::testing::touchEnded;
using engine::testing::touchMoved;

class EventDispatcherTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    // A listener that journals every phase; it claims the touch when `claims`.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and the answer are captured by value, since the listener outlives this call.
        // The captured fixture pointer means no touch may be sent to a recorder after the fixture
        // is gone.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            journal.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) {
            journal.push_back(name + " moved");
        };
        listener->onTouchEnded = [this, name](Touch*, Event*) {
            journal.push_back(name + " ended");
        };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            journal.push_back(name + " cancelled");
        };
        return listener;
    }

    // By default the listener declines the touch, which lets it travel on to the others, so a
    // single touch reveals the whole order.
    Node* listeningNode(Node* parent, const std::string& name, int z, bool claims = false,
                        bool swallows = false) {
        Node* node = Node::create();
        parent->addChild(node, z);
        dispatcher->addEventListenerWithSceneGraphPriority(recorder(name, claims, swallows), node);
        return node;
    }

    // Initialized when the fixture is constructed, before SetUp runs, so the base SetUp must keep
    // the same dispatcher for this pointer to stay valid.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Scene* scene = nullptr;
    Journal journal;
};

// Touch order is the reverse of draw order: higher z first, then the later of two siblings with
// equal z. A child with z 0 is drawn over its parent and comes before it, one with z -1 lies under
// the parent and comes after, and the scene behind them all is last.
TEST_F(EventDispatcherTest, TouchesReachTheTopmostDrawnNodeFirst) {
    Node* low = listeningNode(scene, "low", 0);
    listeningNode(scene, "high", 5);
    listeningNode(scene, "later sibling", 0);
    listeningNode(low, "child above", 0);
    listeningNode(low, "child below", -1);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("scene", false, false), scene);

    touchBegan(Vec2(10.f, 10.f));

    EXPECT_EQ(journal, (Journal{"high began", "later sibling began", "child above began",
                                "low began", "child below began", "scene began"}));
}

// The lower node would also claim if asked, so its absence from the journal shows that swallowing
// stopped the touch. Moves and the end go only to listeners that claimed the beginning.
TEST_F(EventDispatcherTest, ASwallowingClaimStopsTheTouchAndKeepsTheRestOfItForTheClaimant) {
    listeningNode(scene, "below", 0, true, false);
    listeningNode(scene, "top", 1, true, true);

    touchBegan(Vec2(1.f, 1.f));
    touchMoved(Vec2(2.f, 2.f));
    touchEnded(Vec2(2.f, 2.f));

    EXPECT_EQ(journal, (Journal{"top began", "top moved", "top ended"}));
}

// The middle listener swallows but declines, and the lower one still gets the touch: swallowing
// counts only together with a claim. The top one claims without swallowing, so two listeners own
// this touch and both receive its end.
TEST_F(EventDispatcherTest, ATouchNotClaimedGetsNoMovesOrEndAndANonSwallowingClaimPassesOn) {
    listeningNode(scene, "below", 0, true, false);
    listeningNode(scene, "middle", 1, false, true);
    listeningNode(scene, "top", 2, true, false);

    tap(Vec2(1.f, 1.f));

    EXPECT_EQ(journal,
              (Journal{"top began", "middle began", "below began", "top ended", "below ended"}));
}

// Negative priorities run before the scene graph and positive ones after it, in ascending order.
// Priority 2 is registered ahead of 1 so that plain insertion order would fail the comparison.
TEST_F(EventDispatcherTest, FixedPrioritiesGoBeforeAndAfterTheSceneGraph) {
    dispatcher->addEventListenerWithFixedPriority(recorder("after 2", false, false), 2);
    dispatcher->addEventListenerWithFixedPriority(recorder("after 1", false, false), 1);
    listeningNode(scene, "scene graph", 0);
    dispatcher->addEventListenerWithFixedPriority(recorder("before", false, false), -1);

    touchBegan(Vec2::ZERO);

    EXPECT_EQ(journal,
              (Journal{"before began", "scene graph began", "after 1 began", "after 2 began"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffTheRunningSceneWaitUntilTheyEnter) {
    Node* node = Node::create();
    // While the node has no parent, this reference keeps it alive; it is given back once the scene
    // has taken its own.
    node->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("node", false, false), node);
    tap(Vec2::ZERO);
    EXPECT_TRUE(journal.empty());

    scene->addChild(node);
    node->release();
    tap(Vec2::ZERO);
    EXPECT_EQ(journal, Journal{"node began"});

    // Passing false skips the cleanup, so the listener stays registered and is merely paused while
    // the node is off the scene. The journal must therefore still hold just the one earlier entry.
    node->removeFromParentAndCleanup(false);
    tap(Vec2::ZERO);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(EventDispatcherTest, AClaimLeftByAPausedListenerDoesNotLeakIntoTheNextTouch) {
    Node* node = Node::create();
    scene->addChild(node);
    bool claims = true;
    auto* listener = EventListenerTouchOneByOne::create();
    // The answer is captured by reference so that the test can switch from claiming to declining
    // between two touches with the same listener.
    listener->onTouchBegan = [this, &claims](Touch*, Event*) {
        journal.push_back("began");
        return claims;
    };
    listener->onTouchEnded = [this](Touch*, Event*) { journal.push_back("ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);

    touchBegan(Vec2::ZERO);
    node->retain();
    node->removeFromParentAndCleanup(false);  // paused: misses the end of this touch
    touchEnded(Vec2::ZERO);
    scene->addChild(node);
    node->release();

    // The same id again, refused this time: no end may arrive.
    claims = false;
    tap(Vec2::ZERO);
    // Two beginnings and no end: the first end fell into the pause, and the second touch was
    // declined. A claim still remembered under the reused touch id would have let an "ended"
    // through.
    EXPECT_EQ(journal, (Journal{"began", "began"}));
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringADispatchTakeEffectSafely) {
    Node* lower = listeningNode(scene, "lower", 0);
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [this, lower](Touch*, Event*) {
        journal.push_back("remover began");
        // The remover sits at z 3 and is called before the lower node, so this takes away a
        // listener that the running dispatch has yet to reach.
        dispatcher->removeEventListenersForTarget(lower);
        dispatcher->addEventListenerWithFixedPriority(recorder("added", false, false), -5);
        return false;
    };
    Node* top = Node::create();
    scene->addChild(top, 3);
    dispatcher->addEventListenerWithSceneGraphPriority(remover, top);

    touchBegan(Vec2::ZERO);
    // A removal counts at once, while an addition waits for the next dispatch, even though
    // priority -5 would sort before the remover.
    EXPECT_EQ(journal, Journal{"remover began"});
    touchEnded(Vec2::ZERO);
    journal.clear();

    // Without this, the remover would run again on the next touch and register yet another "added"
    // listener.
    dispatcher->removeEventListener(remover);
    touchBegan(Vec2::ZERO);
    EXPECT_EQ(journal, Journal{"added began"});
}

TEST_F(EventDispatcherTest, ANodeDestroyedInItsOwnHandlerTakesItsListenerWithIt) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [node](Touch*, Event*) {
        // The scene holds the last reference by the time this runs, so the node and its listener
        // go away while the handler is still executing. The claim returned afterwards belongs to a
        // listener that must not be called for the touch's end.
        node->removeFromParent();
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    Director::getInstance()->step(1.f / 60.f);  // the pool lets go of the node
    // The count is compared relative to this value, so listeners registered by anything else do
    // not matter. It is taken after the frame, with the node still in the scene.
    const size_t before = dispatcher->getListenerCount();

    touchBegan(Vec2::ZERO);
    touchEnded(Vec2::ZERO);

    EXPECT_EQ(dispatcher->getListenerCount(), before - 1);
}

// The back key produces only a release, with no press before it, so code that waits for
// onKeyPressed would not see it.
TEST_F(EventDispatcherTest, TheBackKeyArrivesAsAKeyRelease) {
    auto* keys = engine::EventListenerKeyboard::create();
    std::vector<EventKeyboard::KeyCode> released;
    keys->onKeyReleased = [&released](EventKeyboard::KeyCode code, Event*) {
        released.push_back(code);
    };
    keys->onKeyPressed = [this](EventKeyboard::KeyCode, Event*) { journal.push_back("pressed"); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);

    engine::testing::pressBack();

    EXPECT_EQ(released, std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_BACK});
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventDispatcherTest, CustomEventsReachTheirNameWithTheSendersData) {
    int payload = 7;
    int seen = 0;
    dispatcher->addCustomEventListener("coins", [&seen](engine::EventCustom* event) {
        // User data travels as an untyped pointer to the sender's variable. Sender and listener
        // have to agree on the type, and the variable must live through the dispatch.
        seen += *static_cast<int*>(event->getUserData());
    });
    // Reaching this listener by mistake would overwrite the sum with -100 and fail the checks
    // below.
    dispatcher->addCustomEventListener("other", [&seen](engine::EventCustom*) { seen = -100; });

    dispatcher->dispatchCustomEvent("coins", &payload);
    EXPECT_EQ(seen, 7);

    dispatcher->removeCustomEventListeners("coins");
    dispatcher->dispatchCustomEvent("coins", &payload);
    EXPECT_EQ(seen, 7);
}

TEST_F(EventDispatcherTest, IncompleteOrTwiceRegisteredListenersAreRefused) {
    // It has no onTouchBegan handler and so could not decide on a claim; the dispatcher must leave
    // it out of its list.
    auto* empty = EventListenerTouchOneByOne::create();
    dispatcher->addEventListenerWithFixedPriority(empty, 1);
    EXPECT_FALSE(dispatcher->hasEventListener(empty));

    auto* listener = recorder("once", false, false);
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    // The listener already has a fixed priority. Accepting it a second time would put "once began"
    // in the journal twice for one touch.
    dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);
    touchBegan(Vec2::ZERO);
    EXPECT_EQ(journal, Journal{"once began"});
}

// The dispatcher walks its list only for nodes that have listeners: a node keeps its due however
// its listeners came and went, one taken off while another stays, one taken off during a
// dispatch (and swept after it) while another node gets its first.
TEST_F(EventDispatcherTest, ANodesListenersArePausedAndRemovedHoweverTheyCameAndWent) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* gone = recorder("gone", false, false);
    dispatcher->addEventListenerWithSceneGraphPriority(gone, node);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("stays", false, false), node);
    // One listener is left on the node after this. If the dispatcher forgot the node here, taking
    // it off the scene would no longer pause the remaining listener.
    dispatcher->removeEventListener(gone);
    node->retain();
    node->removeFromParentAndCleanup(false);
    tap(Vec2::ZERO);
    EXPECT_TRUE(journal.empty()) << "the remaining listener follows its node off the scene";
    scene->addChild(node);
    node->release();
    tap(Vec2::ZERO);
    EXPECT_EQ(journal, Journal{"stays began"});
    journal.clear();

    Node* other = Node::create();
    scene->addChild(other);
    auto* dropped = recorder("dropped", false, false);
    dispatcher->addEventListenerWithSceneGraphPriority(dropped, node);
    auto* changer = EventListenerTouchOneByOne::create();
    // Running at priority -1, this acts before the scene graph is visited: one node loses a
    // listener and another gains its first within the same dispatch.
    changer->onTouchBegan = [this, dropped, other](Touch*, Event*) {
        dispatcher->removeEventListener(dropped);
        dispatcher->addEventListenerWithSceneGraphPriority(recorder("fresh", false, false), other);
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(changer, -1);
    tap(Vec2::ZERO);
    // The changer has to go before the next tap, or it would add a further "fresh" listener to the
    // other node each time.
    dispatcher->removeEventListener(changer);
    journal.clear();
    other->retain();
    other->removeFromParentAndCleanup(false);
    tap(Vec2::ZERO);
    EXPECT_EQ(journal, Journal{"stays began"}) << "the new listener follows its node off the scene";
    scene->addChild(other);
    other->release();
    journal.clear();
    tap(Vec2::ZERO);
    // Both nodes have z 0, and the other one was added to the scene last, so it is drawn on top
    // and its listener comes first.
    EXPECT_EQ(journal, (Journal{"fresh began", "stays began"}));

    const size_t before = dispatcher->getListenerCount();
    dispatcher->removeEventListenersForTarget(node);
    dispatcher->removeEventListenersForTarget(other);
    // Exactly two listeners are left on these nodes, "stays" and "fresh"; the swept "dropped" must
    // not be counted a second time.
    EXPECT_EQ(dispatcher->getListenerCount(), before - 2);
    journal.clear();
    tap(Vec2::ZERO);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine_core_test
