#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/FrameDriver.h"
#include "util/WeakInterface.h"

namespace {

class Greeter {
public:
    virtual int greet() const = 0;

protected:
    ~Greeter() = default;
};

class GreetingNode : public engine::Node, public Greeter {
public:
    ENGINE_CREATE_FUNC(GreetingNode)
    bool init() override { return true; }
    int greet() const override { return 7; }
};

using WeakInterfaceTest = engine::testing::EngineTest;

TEST_F(WeakInterfaceTest, ReadsTheInterfaceOnlyWhileItsObjectLives) {
    WeakInterface<Greeter> none;
    EXPECT_EQ(none.get(), nullptr);

    engine::RefPtr<GreetingNode> owner = GreetingNode::create();
    WeakInterface<Greeter> held(owner.get());
    ASSERT_NE(held.get(), nullptr);
    EXPECT_EQ(held.get()->greet(), 7);
    WeakInterface<Greeter> copy = held;

    owner = nullptr;
    engine::testing::runFrames(1, 0.f);  // the autorelease pool lets the node go
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(held);
}

TEST_F(WeakInterfaceTest, TheNearestOfferingIsTheClosestParentThatOffersIt) {
    engine::RefPtr<GreetingNode> outer = GreetingNode::create();
    GreetingNode* inner = GreetingNode::create();
    engine::RefPtr<engine::Node> leaf = engine::Node::create();
    outer->addChild(inner);
    inner->addChild(leaf.get());

    EXPECT_EQ(nearestOffering<Greeter>(leaf.get()).get(), static_cast<Greeter*>(inner));
    EXPECT_EQ(nearestOffering<Greeter>(inner).get(), static_cast<Greeter*>(inner));
    leaf->removeFromParent();
    EXPECT_EQ(nearestOffering<Greeter>(leaf.get()).get(), nullptr) << "a node on no owner finds none";
    EXPECT_EQ(nearestOffering<Greeter>(nullptr).get(), nullptr);
}

}  // namespace
