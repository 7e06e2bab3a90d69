/*
 * Covers how the notification center delivers a post: by name, in the order of registration, with
 * an optional object and an optional sender filter. Callbacks append to one list of strings, so a
 * single comparison shows who was called, how often and in what order. The other tests change the
 * registrations between posts, or from inside a callback, and check who still hears the next one.
 */
#include <gtest/gtest.h>

#include "engine/input/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

namespace engine_core_test {
namespace {

using engine::Node;
using engine::NotificationCenter;
using engine::Ref;

class NotificationCenterTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Created after the base SetUp, so the engine is ready for them. They serve merely as
        // identities here: as the target of a registration, as a sender or as the object that is
        // posted.
        observerA = Node::create();
        observerB = Node::create();
    }

    NotificationCenter* center = NotificationCenter::getInstance();
    Node* observerA = nullptr;
    Node* observerB = nullptr;
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, PostsReachTheObserversOfTheirNameInOrderWithTheObject) {
    Ref* received = nullptr;
    center->addObserver(
        observerA,
        [&](Ref* object) {
            heard.push_back("A");
            received = object;
        },
        "UpdateMailUnread");
    center->addObserver(
        observerB, [&](Ref*) { heard.push_back("B"); }, "UpdateMailUnread");
    center->addObserver(
        observerB, [&](Ref*) { heard.push_back("B other"); }, "userid");

    // An observer's node doubles as the posted object, which lets the test see that the callback
    // gets that very pointer.
    center->postNotification("UpdateMailUnread", observerB);

    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(received, observerB);
}

TEST_F(NotificationCenterTest, RemovedObserversHearNothingMore) {
    center->addObserver(
        observerA, [&](Ref*) { heard.push_back("A reset"); }, "ResetButtonBottomLobby");
    center->addObserver(
        observerA, [&](Ref*) { heard.push_back("A mail"); }, "UpdateMailUnread");
    center->addObserver(
        observerB, [&](Ref*) { heard.push_back("B mail"); }, "UpdateMailUnread");

    // Removes one pairing of target and name, so A's registration under the same name keeps
    // working.
    center->removeObserver(observerB, "UpdateMailUnread");
    center->postNotification("UpdateMailUnread");
    EXPECT_EQ(heard, std::vector<std::string>{"A mail"});

    // The result counts registrations, not targets: A is registered under two names, so 2 are
    // removed.
    EXPECT_EQ(center->removeAllObservers(observerA), 2);
    center->postNotification("UpdateMailUnread");
    center->postNotification("ResetButtonBottomLobby");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(center->getObserverCount(), 0u);
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAfterwards) {
    center->addObserver(
        observerA,
        [&](Ref*) {
            heard.push_back("A");
            // B is registered for this post and would be next, so its removal has to take effect
            // while the delivery is still running. The observer added below changes the
            // registrations during the same delivery, but listens to another name.
            center->removeAllObservers(observerB);
            center->addObserver(
                observerA, [&](Ref*) { heard.push_back("new"); }, "late");
        },
        "userid");
    center->addObserver(
        observerB, [&](Ref*) { heard.push_back("B"); }, "userid");

    center->postNotification("userid");
    EXPECT_EQ(heard, std::vector<std::string>{"A"});
}

TEST_F(NotificationCenterTest, ASenderFilterPassesItsSenderAndPostsWithoutAnObject) {
    center->addObserver(
        observerA, [&](Ref*) { heard.push_back("A"); }, "news", observerB);
    center->postNotification("news", observerA);
    EXPECT_TRUE(heard.empty());
    center->postNotification("news", observerB);
    // A post without an object gets past the filter, so it is heard along with the one from
    // observerB, while the one from observerA is not.
    center->postNotification("news");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(NotificationCenterTest, ASecondObserverOfTheSameTargetAndNameIsIgnored) {
    center->addObserver(
        observerA, [&](Ref*) { heard.push_back("first"); }, "news");
    center->addObserver(
        observerA, [&](Ref*) { heard.push_back("second"); }, "news");
    center->postNotification("news");
    // The earlier callback stays in place and the later one is dropped, so registering again does
    // not replace a callback.
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace engine_core_test
