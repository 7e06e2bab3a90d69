/*
 * Checks how childAs follows a slash-separated path down from a node, one child name per level,
 * and returns the node found if it has the requested type, or null. The tests look up paths in a
 * small tree that SetUp builds and root keeps; the other members are plain pointers into it, used
 * as the expected results.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "util/ChildAs.h"

namespace {

// root
//   Panel
//     Title (a text)
//     Panel          (a grandchild of the same name as its parent)
//       Button (a widget)
class ChildAsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The base class is set up before the first node is created, and TearDown goes the other
        // way: the tree is released before the base is torn down.
        EngineTest::SetUp();
        root = engine::Node::create();
        panel = named(engine::Node::create(), "Panel", root);
        title = named(engine::ui::Text::create(), "Title", panel);
        inner = named(engine::Node::create(), "Panel", panel);
        button = named(engine::ui::Widget::create(), "Button", inner);
    }
    void TearDown() override {
        root = nullptr;
        EngineTest::TearDown();
    }
    // Returns the node with its own type, so a Text or Widget can be stored in its member without
    // a cast.
    template <class T>
    static T* named(T* node, const char* name, engine::Node* parent) {
        node->setName(name);
        parent->addChild(node);
        return node;
    }

    // The fixture's one counted reference. The raw pointers below must not be used once TearDown
    // has cleared it.
    engine::RefPtr<engine::Node> root;
    engine::Node* panel = nullptr;
    engine::ui::Text* title = nullptr;
    engine::Node* inner = nullptr;
    engine::ui::Widget* button = nullptr;
};

// "Panel/Panel" has to reach the inner node, not stop at the outer one of the same name. The empty
// name in "Panel//Title" matches no child instead of being skipped, and an empty path gives null,
// not the starting node.
TEST_F(ChildAsTest, WalksOneNamePerLevel) {
    const struct {
        const char* path;
        engine::Node* expected;
    } cases[] = {
        {"Panel", panel},
        {"Panel/Title", title},
        {"Panel/Panel", inner},
        {"Panel/Panel/Button", button},
        {"Title", nullptr},  // only direct children at each level
        {"Panel/Missing", nullptr},
        {"Missing/Title", nullptr},
        {"Panel/Title/Button", nullptr},
        {"Panel//Title", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, childAs(root.get(), c.path)) << c.path;
}

TEST_F(ChildAsTest, ChecksTheType) {
    EXPECT_EQ(title, childAs<engine::ui::Text>(root.get(), "Panel/Title"));
    EXPECT_EQ(nullptr, childAs<engine::ui::Text>(root.get(), "Panel/Panel/Button"));
    EXPECT_EQ(button,
              childAs<engine::ui::Widget>(root.get(), std::string("Panel/Panel/") + "Button"));
    // The path itself is good here; the result is null because the node found is a plain Node.
    EXPECT_EQ(nullptr, childAs<engine::ui::Widget>(root.get(), "Panel"));
}

TEST_F(ChildAsTest, NullFromFindsNothing) {
    EXPECT_EQ(nullptr, childAs(nullptr, "Panel"));
    EXPECT_EQ(nullptr, childAs<engine::ui::Text>(nullptr, "Panel/Title"));
}

}  // namespace
