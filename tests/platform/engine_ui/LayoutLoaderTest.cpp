/*
 * Loads layouts from files and from inline JSON and checks the node trees that come out: names,
 * tags, child order, widget properties, and sizes after a layout pass. The other tests feed in
 * faulty layouts and demand a null result with a single log line that tells what is wrong, even
 * when the load is repeated. Nested layouts are generated, so that the depth limit is tried at its
 * edge and far beyond. The log lines gather in the base fixture, so loops over cases clear them
 * each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine_ui_test {
namespace {

using engine::LayoutLoader;
using engine::ui::LayoutReader;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::testing::findNode;
using engine::testing::findWidgetAs;
namespace ui = engine::ui;

std::vector<std::string> childNames(const Node* node) {
    std::vector<std::string> names;
    for (Node* child : node->getChildren()) names.push_back(child->getName());
    return names;
}

class LayoutLoaderTest : public UiTest {
protected:
    void SetUp() override {
        // The base set-up runs first; the frames are then in the shared cache before a test loads
        // a layout that uses sprite frames.
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("test/frames/Coins.plist");
    }
};

TEST_F(LayoutLoaderTest, KeepsNamesTagsTypesAndChildOrder) {
    Node* root = LayoutLoader::createNode("test/layout/ConfirmPopup.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "ConfirmPopup");
    Node* background = findNode(root, "BackGround");
    ASSERT_NE(background, nullptr);
    // File order, except that the sprite of z-order -1 comes first.
    EXPECT_EQ(childNames(background),
              (std::vector<std::string>{"Shine", "Title", "TextContain", "ButtonYes", "ButtonNo"}));
    // Paths are taken from the root's children downwards, without the root's own name.
    EXPECT_EQ(findNode(root, "BackGround/Title")->getTag(), 1);
    EXPECT_EQ(findNode(root, "BackGround/ButtonYes")->getTag(), 2);
    EXPECT_EQ(findNode(root, "BackGround/ButtonNo")->getTag(), 3);
    EXPECT_EQ(background->getTag(), Node::INVALID_TAG);

    auto* title = findWidgetAs<ui::Text>(root, "BackGround/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Thông báo");
    EXPECT_EQ(title->getFontName(), "fonts/Roboto_Regular.ttf");
    EXPECT_EQ(title->getFontSize(), 30.f);
    EXPECT_EQ(title->getTextColor(), engine::Color4B(255, 220, 0, 255));
    EXPECT_TRUE(title->isOutlineEnabled());
    EXPECT_EQ(title->getOutlineSize(), 2);
    auto* message = findWidgetAs<ui::Text>(root, "BackGround/TextContain/MessageText");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(message->getTextAreaSize(), Size(440, 0));

    auto* yes = findWidgetAs<ui::Button>(root, "BackGround/ButtonYes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->getNormalFile().file, "test/images/button_normal.png");
    EXPECT_EQ(yes->getPressedFile().type, ui::Widget::TextureResType::PLIST);
    EXPECT_EQ(yes->getContentSize(), Size(160, 60));
    EXPECT_TRUE(yes->isTouchEnabled());
    // This button's label is a child node named "Text", while ButtonNo carries its label as its
    // own title.
    EXPECT_EQ(findWidgetAs<ui::Text>(root, "BackGround/ButtonYes/Text")->getString(), "Đồng ý");
    EXPECT_EQ(findWidgetAs<ui::Button>(root, "BackGround/ButtonNo")->getTitleText(), "Hủy");

    auto* image = dynamic_cast<ui::ImageView*>(background);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTextureFile(), "test/images/avatar.png");
    EXPECT_TRUE(image->isTouchEnabled());
    auto* shine = dynamic_cast<engine::Sprite*>(findNode(root, "BackGround/Shine"));
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->getSpriteFrameName(), "test/frames/coin_20.png");
    EXPECT_EQ(shine->getLocalZOrder(), -1);
    // A clean load logs nothing, so a picture reported as missing would also fail here.
    EXPECT_TRUE(log.empty());
}

TEST_F(LayoutLoaderTest, RootFollowsTheSizeItIsGiven) {
    Node* root = LayoutLoader::createNode("test/layout/ConfirmPopup.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    // The same root is laid out twice, so the second round shows that positions follow a changed
    // size rather than being fixed at load.
    for (Size visible : {Size(640, 1136), Size(720, 1136)}) {
        root->setContentSize(visible);
        // The new size reaches the children through this pass: the background's centre goes from
        // (320, 568) to (360, 568).
        ui::doLayout(root);
        Node* background = findNode(root, "BackGround");
        EXPECT_EQ(background->getPosition(), Vec2(visible.width / 2, visible.height / 2));
        EXPECT_EQ(background->getContentSize(), Size(500, 300));  // absolute
        // The title is placed within the background, whose size does not change, so it stays put
        // in both rounds.
        EXPECT_EQ(findNode(root, "BackGround/Title")->getPosition(), Vec2(250, 270));
    }
}

TEST_F(LayoutLoaderTest, ScrollingContainersTakeTheirChildren) {
    Node* root = LayoutLoader::createNodeFromString(R"({
      "type": "Layout", "name": "Root", "size": [400, 600],
      "children": [
        {"type": "ListView", "name": "ListView", "size": [300, 200], "itemsMargin": 5,
         "children": [
           {"type": "Layout", "name": "Item", "size": [300, 40]},
           {"type": "Layout", "name": "Second", "sizePercent": [1, 0.5]}
         ]},
        {"type": "PageView", "name": "Pages", "size": [200, 100], "turnThreshold": 30,
         "children": [{"type": "Layout", "name": "Page1"}, {"type": "Layout", "name": "Page2"}]},
        {"type": "TextField", "name": "Pass", "placeholder": "Mật khẩu", "maxLength": 6,
         "password": true, "text": "12345678"}
      ]})",
                                                    "inline");
    ASSERT_NE(root, nullptr);
    auto* list = findWidgetAs<ui::ListView>(root, "ListView");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(0)->getName(), "Item");
    EXPECT_EQ(list->getItem(1)->getContentSize(), Size(300, 100));  // half the list's height
    // The items are 40 and 100 high with one margin of 5 between them, which makes 145.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 145));
    EXPECT_EQ(list->getItemsMargin(), 5.f);

    auto* pages = findWidgetAs<ui::PageView>(root, "Pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getItems().size(), 2u);
    // Page2 gives no size in the layout and takes that of the page view.
    EXPECT_EQ(pages->getItem(1)->getContentSize(), Size(200, 100));
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getTurningThreshold(), 30.f);

    auto* field = findWidgetAs<ui::TextField>(root, "Pass");
    ASSERT_NE(field, nullptr);
    // The text has eight characters and is cut to the maxLength of 6. The password setting masks
    // only what is displayed, not what getString returns.
    EXPECT_EQ(field->getString(), "123456");
    EXPECT_EQ(field->getDisplayedText(), "******");
    EXPECT_EQ(field->getPlaceHolder(), "Mật khẩu");
}

struct BrokenLayout {
    const char* name;
    std::string json;
    const char* says;  // part of the log line
};

// `levels` nodes, each the only child of the one above.
std::string nestedNodes(size_t levels) {
    // Built with loops, so that the generator itself needs no deep stack. Three levels give two
    // openings, the innermost node and two closings; the 2 in the reserve is for each "]}".
    const std::string open = R"({"type": "Node", "children": [)";
    std::string json;
    json.reserve(levels * (open.size() + 2));
    for (size_t i = 1; i < levels; ++i) json += open;
    json += R"({"type": "Node", "name": "Deepest"})";
    for (size_t i = 1; i < levels; ++i) json += "]}";
    return json;
}

TEST_F(LayoutLoaderTest, BrokenLayoutsGiveNullAndOneLogLine) {
    // The expected text tells which check refuses the layout. A million unclosed brackets are not
    // valid JSON, while 200,000 closed ones are well formed and fail on depth alone. The fault
    // deep down must be reported with its full path from the root, giving each child's index and
    // name.
    const std::vector<BrokenLayout> cases = {
        {"not JSON", R"({"type": "Node",)", "not valid JSON"},
        {"not an object", R"([{"type": "Node"}])", "must be an object"},
        {"no type", R"({"name": "Root"})", "needs a \"type\""},
        {"unknown type", R"({"type": "Widgett"})", "unknown type \"Widgett\""},
        {"misspelt key", R"({"type": "Node", "postion": [1, 2]})", "unknown key \"postion\""},
        {"value of the wrong kind", R"({"type": "Node", "tag": "3"})", "\"tag\" must be"},
        {"key of another type", R"({"type": "Text", "title": "x"})", "does not apply to a Text"},
        {"both position forms", R"({"type": "Widget", "position": [0, 0],
                                   "positionPercent": [0.5, 0.5]})",
         "not both"},
        {"opacity out of range", R"({"type": "Node", "opacity": 300})", "\"opacity\""},
        {"a child that is not a node", R"({"type": "Node", "children": [3]})",
         "children[0]: a node must be an object"},
        {"a fault deep down, after a missing picture",
         R"({"type": "Layout", "name": "Root", "children": [
              {"type": "ImageView", "name": "Icon", "image": "no/such/picture.png"},
              {"type": "Layout", "name": "Panel", "children": [
                 {"type": "Button", "name": "Ok", "normal": {"file": "x.png"}}]}]})",
         "root \"Root\" > children[1] \"Panel\" > children[0] \"Ok\": \"normal\""},
        // These once ran the stack out.
        {"a million brackets", std::string(1000000, '['), "not valid JSON"},
        {"brackets nested 200,000 deep", std::string(200000, '[') + std::string(200000, ']'),
         "deeper than 64"},
        {"nodes one level too deep", nestedNodes(LayoutReader::kMaxDepth + 1), "deeper than 64"},
        {"nodes nested 20,000 deep", nestedNodes(20000), "deeper than 64"},
    };
    for (const BrokenLayout& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Every case uses the name "case.csb", so the memory of earlier reports is cleared;
        // otherwise a later case could stay silent.
        engine::Log::resetOnce();
        EXPECT_EQ(LayoutLoader::createNodeFromString(c.json, "case.csb"), nullptr);
        // The repeat must fail as well, but without a second log line.
        EXPECT_EQ(LayoutLoader::createNodeFromString(c.json, "case.csb"), nullptr);
        ASSERT_EQ(log.size(), 1u);  // once, and nothing else (no picture was looked up)
        EXPECT_NE(log[0].find("case.csb"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.says), std::string::npos) << log[0];
    }
}

// Keys are told apart by a hash of a few of their letters and a comparison a word at a time:
// a name that matches a key everywhere but one byte, wherever that byte falls, is not that key.
TEST_F(LayoutLoaderTest, NamesOneByteOffAKeyOrATypeAreRefused) {
    // Keys of 3 to 17 letters: each width the comparison takes apart.
    const std::vector<std::string> keys = {
        "tag",         "name",          "scale",           "opacity",          "position",
        "sizePercent", "turnThreshold", "positionPercent", "placeholderColor", "backgroundOpacity"};
    for (const std::string& key : keys) {
        // Each key gives its own length plus three near misses: for "tag" these are "ta", "tags",
        // "_tag", "_ag", "t_g" and "ta_".
        std::vector<std::string> near = {key.substr(0, key.size() - 1), key + "s", "_" + key};
        for (size_t i = 0; i < key.size(); ++i) {
            std::string changed = key;
            changed[i] = '_';  // no key holds one
            near.push_back(changed);
        }
        for (const std::string& name : near) {
            SCOPED_TRACE(name);
            log.clear();
            engine::Log::resetOnce();
            // The value 1 would not suit some of the real keys, but the line expected below is
            // about the key, so the name has to be refused first.
            const std::string json = R"({"type": "Node", ")" + name + R"(": 1})";
            EXPECT_EQ(LayoutLoader::createNodeFromString(json, "near.csb"), nullptr);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("unknown key \"" + name + "\""), std::string::npos) << log[0];
        }
    }
    // Type names that are cut short, lengthened, in the wrong case, changed in their last or first
    // letter, or empty.
    for (const char* type : {"Nod", "Texts", "Imageview", "ScrollVie_", "_ageView", ""}) {
        SCOPED_TRACE(type);
        log.clear();
        engine::Log::resetOnce();
        const std::string json = std::string(R"({"type": ")") + type + R"("})";
        EXPECT_EQ(LayoutLoader::createNodeFromString(json, "near.csb"), nullptr);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("unknown type"), std::string::npos) << log[0];
    }
}

TEST_F(LayoutLoaderTest, NodesNestedToTheDeepestLevelAllowedLoad) {
    // Exactly kMaxDepth levels load, while one more is refused in
    // BrokenLayoutsGiveNullAndOneLogLine; together they pin the limit.
    Node* root = LayoutLoader::createNodeFromString(nestedNodes(LayoutReader::kMaxDepth), "deep.csb");
    ASSERT_NE(root, nullptr);
    // Finding the innermost node shows that the tree was built all the way down and not cut off.
    EXPECT_NE(engine::testing::findByName(root, "Deepest"), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(LayoutLoaderTest, MissingAndMalformedFilesGiveNullAndOneLogLine) {
    struct Case {
        const char* path;
        const char* says;
    };
    // The paths differ, so each has a report of its own to give and only the collected lines are
    // cleared between cases.
    for (const Case& c : std::vector<Case>{{"test/layout/NoSuchLayout.csb", "missing"},
                                           {"test/layout/NotJson.csb", "not valid JSON"},
                                           {"test/layout/Empty.csb", "not valid JSON"},
                                           {"", "missing"}}) {
        SCOPED_TRACE(c.path);
        log.clear();
        EXPECT_EQ(LayoutLoader::createNode(c.path), nullptr);
        EXPECT_EQ(LayoutLoader::createNode(c.path), nullptr);
        // createWidget shares the record of reported faults with createNode, so three failed loads
        // still make one line.
        EXPECT_EQ(LayoutLoader::createWidget(c.path), nullptr);
        ASSERT_EQ(log.size(), 1u);
        // An empty path is found in any text, so for the last case the check on the reason is the
        // one that tells.
        EXPECT_NE(log[0].find(c.path), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.says), std::string::npos) << log[0];
    }
}

}  // namespace
}  // namespace engine_ui_test
