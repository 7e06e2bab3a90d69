/*
 * Tests the helpers that other UI tests lean on: finding nodes by path or name, listing the texts
 * a user would see, and tapping a widget. Each test builds the same dialog from a layout resource,
 * sizes it and runs a layout pass before looking at it. The expected results fix the helpers' edge
 * cases, such as incomplete paths, hidden branches, null arguments and a tap that another widget
 * takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace engine_ui_test {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::testing::findByName;
using engine::testing::findNode;
using engine::testing::findWidgetAs;
using engine::testing::visibleTexts;
namespace ui = engine::ui;

class WidgetHelpersTest : public UiTest {
protected:
    // The dialog fixture, shown on the scene at the design size.
    Node* showDialog() {
        // UiTest empties the frame cache around each test, so the sheet is loaded again here,
        // ahead of the layout.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("test/frames/Coins.plist");
        Node* root = engine::LayoutLoader::createNode("test/layout/ConfirmPopup.csb");
        // Null is passed on to the caller, which must assert on it before using the dialog.
        if (!root) return nullptr;
        scene->addChild(root);
        root->setContentSize(Size(640, 1136));
        // Has to follow the size change, since the pass works percentages out from the parent's
        // size.
        ui::doLayout(root);
        return root;
    }
};

TEST_F(WidgetHelpersTest, FindsByPathAndByName) {
    Node* root = showDialog();
    ASSERT_NE(root, nullptr);
    struct Case {
        const char* path;
        bool found;
    };
    // A path must name each level below the root. Leaving out TextContain fails, a trailing slash
    // asks for a child with an empty name, and an empty path does not mean the root itself.
    for (const Case& c : std::vector<Case>{{"BackGround/TextContain/MessageText", true},
                                           {"BackGround/ButtonYes/Text", true},
                                           {"BackGround/MessageText", false},
                                           {"BackGround/TextContain/", false},
                                           {"NoSuch/Title", false},
                                           {"", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(findNode(root, c.path) != nullptr, c.found);
    }
    // Search by name goes down through the levels, so it reaches the same node without the path.
    EXPECT_EQ(findByName(root, "MessageText"),
              findNode(root, "BackGround/TextContain/MessageText"));
    EXPECT_EQ(findByName(root, "Nothing"), nullptr);
    EXPECT_EQ(findNode(nullptr, "BackGround"), nullptr);

    // List items are one level below their list.
    ui::ListView* list = ui::ListView::create();
    list->setName("ListView");
    root->addChild(list);
    ui::Layout* item = ui::Layout::create();
    item->setName("Item");
    list->pushBackCustomItem(item);
    EXPECT_EQ(findNode(root, "ListView/Item"), item);
    EXPECT_EQ(findByName(root, "Item"), item);
}

TEST_F(WidgetHelpersTest, VisibleTextsInDrawingOrder) {
    Node* root = showDialog();
    ASSERT_NE(root, nullptr);
    findWidgetAs<ui::Text>(root, "BackGround/TextContain/MessageText")
        ->setString("Bạn đã bị mất kết nối");
    EXPECT_EQ(visibleTexts(root),
              (std::vector<std::string>{"Thông báo", "Bạn đã bị mất kết nối", "Đồng ý", "Hủy"}));

    // Hiding a node removes the texts of its whole branch: "Hủy" goes with the button and the
    // message with its container.
    findNode(root, "BackGround/ButtonNo")->setVisible(false);
    findNode(root, "BackGround/TextContain")->setVisible(false);
    auto* under = ui::Text::create("phía sau", "", 20);
    // The order of -2 draws this text behind the title, so it is listed first although it was
    // added last.
    findNode(root, "BackGround")->addChild(under, -2);
    EXPECT_EQ(visibleTexts(root), (std::vector<std::string>{"phía sau", "Thông báo", "Đồng ý"}));

    findNode(root, "BackGround")->setVisible(false);
    EXPECT_TRUE(visibleTexts(root).empty());
}

TEST_F(WidgetHelpersTest, TapGoesToWhateverIsOnTop) {
    Node* root = showDialog();
    ASSERT_NE(root, nullptr);
    auto* yes = findWidgetAs<ui::Button>(root, "BackGround/ButtonYes");
    int yesTaps = 0;
    yes->addTouchEventListener([&](engine::Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED) ++yesTaps;
    });
    EXPECT_TRUE(engine::testing::tapWidget(yes));
    EXPECT_EQ(yesTaps, 1);

    // A blocker over the dialog takes the tap.
    ui::Layout* blocker = ui::Layout::create();
    blocker->setContentSize(Size(640, 1136));
    blocker->setTouchEnabled(true);
    // Order 6 lifts the blocker above the dialog, which was added with the default order.
    scene->addChild(blocker, 6);
    // True means that a tap was sent at the widget's place, not that the widget received it: the
    // count stays at 1.
    EXPECT_TRUE(engine::testing::tapWidget(yes));
    EXPECT_EQ(yesTaps, 1);
    EXPECT_FALSE(engine::testing::tapWidget(nullptr));
}

}  // namespace
}  // namespace engine_ui_test
