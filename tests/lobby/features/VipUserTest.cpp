/*
 * Checks the VIP screen, whose list holds sections that fold open under a header. A section holds
 * either one text or a list of lines, and its height follows from what it holds. At most one
 * section is open, so tapping a header closes the one opened before, and tapping an open header
 * closes it. The tests script the section list, or take the simulator's, before open() brings up
 * the screen.
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyVipUserLayer.h"

namespace lobby_test {
namespace {

LobbyVipUserLayer* vip() {
    return LobbyVipUserLayer::existingInstance();
}
engine::ui::ListView* sections() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(vip(), "ListView"));
}
// Null when the screen has no list, so inSection() can be used without checking first.
engine::ui::Widget* section(int index) {
    return sections() ? sections()->getItem(index) : nullptr;
}
engine::Node* inSection(int index, const std::string& path) {
    return section(index) ? engine::testing::findNode(section(index), path) : nullptr;
}
// Needs an existing section, so call it only after the number of sections has been asserted.
float height(int index) {
    return section(index)->getContentSize().height;
}

class VipUserTest : public FeatureTest {
protected:
    // Opened from the lobby's promotion pages, which hide the top bar.
    void open() {
        // Puts the lobby in the state those pages leave it in. Without this, the check that
        // closing shows the bar again would prove nothing.
        LobbyTopControlLayer::existingInstance()->setVisible(false);
        GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                     ModuleIdDefine::LOBBY_VIP_USER_LAYER, false);
        letAnimationsRun();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(isOpen(vip()));
    }
    bool tapHeader(int index) {
        return engine::testing::tapWidget(inSection(index, "Background"));
    }
};

TEST_F(VipUserTest, SectionsOpenOneAtATimeAtTheHeightOfWhatTheyHold) {
    const std::string text(400, 'x');
    // The content field depends on the type: a plain string for type 1, an array of dated lines
    // for type 2. The third section has an empty array, to cover a history without lines.
    answer("GetVipUserInfo",
           R"({"status":1,"items":[{"type":1,"title":"Quyền lợi","content":")" + text + R"("},)"
           R"({"type":2,"title":"Lịch sử","content":[{"date":"20/12/2026","result":"Nạp thẻ","vippoint":100},)"
           R"({"date":"21/12/2026","result":"Đổi thưởng","vippoint":-40}]},)"
           R"({"type":2,"title":"Trống","content":[]}]})");
    open();
    ASSERT_EQ(3u, sections()->getItems().size());
    // A closed section is exactly as high as its header, so this height serves as the measure for
    // all three.
    const float closed = inSection(0, "Background")->getContentSize().height;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(closed, height(i)) << "all start closed";
        // The tint sits on the section itself for the text kind but on the header for the list
        // kind, so the widget to look at depends on the index.
        auto* tinted = dynamic_cast<engine::ui::Layout*>(i == 0 ? section(0) : inSection(i, "Background"));
        EXPECT_EQ(i % 2 == 0, tinted->getBackGroundColorOpacity() == LobbyVipUserLayer::kTintOpacity)
            << "the first and third are tinted";
    }
    EXPECT_EQ("Lịch sử", dynamic_cast<engine::ui::Text*>(inSection(1, "Background/Text"))->getString());
    auto* lines = dynamic_cast<engine::ui::ListView*>(inSection(1, "ListView"));
    // The column titles take item 0, so the server's second line, with -40 points, is item 2.
    ASSERT_EQ(3u, lines->getItems().size()) << "the header line and two lines";
    EXPECT_EQ("-40", dynamic_cast<engine::ui::Text*>(
                         engine::testing::findNode(lines->getItem(2), "VIpPoint"))->getString());

    auto* content = dynamic_cast<engine::ui::Text*>(inSection(0, "Content"));
    // Measured with the widget's own font size and width, so the expected height follows the
    // layout instead of being a fixed number.
    const float textHeight =
        engine::TextMetrics::measure(text, content->getFontSize(), content->getContentSize().width).height;
    ASSERT_TRUE(tapHeader(0));
    EXPECT_TRUE(content->isVisible());
    EXPECT_FLOAT_EQ(textHeight + LobbyVipUserLayer::kBodyPadding, height(0));

    ASSERT_TRUE(tapHeader(1));
    EXPECT_FALSE(content->isVisible()) << "opening one closes the other";
    EXPECT_EQ(closed, height(0));
    EXPECT_TRUE(lines->isVisible());
    const float lineHeight = lines->getItem(0)->getContentSize().height;
    // An open list is as high as its lines plus the padding: three lines of 30 would give 90 plus
    // kBodyPadding.
    EXPECT_FLOAT_EQ(3 * lineHeight + LobbyVipUserLayer::kBodyPadding, height(1));

    ASSERT_TRUE(tapHeader(2));
    EXPECT_FLOAT_EQ(lineHeight + LobbyVipUserLayer::kBodyPadding, height(2)) << "the header line only";
    ASSERT_TRUE(tapHeader(2));
    EXPECT_EQ(closed, height(2)) << "a tap on the open section closes it";

    engine::testing::pressBack();
    letAnimationsRun();
    EXPECT_EQ(nullptr, vip());
    EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
}

TEST_F(VipUserTest, TheSimulatorsSectionsShowTheAccountsHistory) {
    open();
    ASSERT_EQ(2u, sections()->getItems().size());
    auto* lines = dynamic_cast<engine::ui::ListView*>(inSection(1, "ListView"));
    ASSERT_NE(nullptr, lines);
    // More than one item is needed because the header line is there even when the history is
    // empty.
    EXPECT_GT(lines->getItems().size(), 1u);
    ASSERT_TRUE(tapIn(vip(), "TitleBorder/ButtonClose"));
    letAnimationsRun();
    EXPECT_EQ(nullptr, vip());
}

TEST_F(VipUserTest, ARefusalShowsTheServersMessageAndNoSections) {
    answer("GetVipUserInfo", R"({"status":0,"msg":"Bảo trì"})");
    // The screen still opens on a refusal, as open() itself asserts, and the server's message
    // appears in a box while the list stays empty.
    open();
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Bảo trì", boxMessage());
    EXPECT_TRUE(sections()->getItems().empty());
}

}  // namespace
}  // namespace lobby_test
