/*
 * Checks the short calls that put up a notice with one button or a question with two, all shown
 * through the one shared confirm dialog. Each test raises a box, reads its texts by their path in
 * the layout, taps its buttons and looks at whether the dialog is still up. Since the dialog is
 * shared, a box left open would be found by the next call, which is why the tests close what they
 * raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/MessageBox.h"
#include "util/Tap.h"

namespace popups_test {
namespace {

class MessageBoxTest : public PopupFixture {
protected:
    // Gives the dialog only while it is initialised and has a parent, so null means closed even if
    // the instance still exists.
    static ConfirmPopup* shownBox() {
        ConfirmPopup* box = ConfirmPopup::existingInstance();
        return box && box->getIsInit() && box->getParent() ? box : nullptr;
    }
    // The path starts at the dialog's layout root. A missing widget gives an empty text, which
    // fails the comparison with the expected words instead of crashing the test.
    static std::string textOf(ConfirmPopup* box, const std::string& path) {
        auto* text = engine::testing::findWidgetAs<engine::ui::Text>(box->root, path);
        return text ? text->getString() : std::string();
    }
    static std::string titleOf(ConfirmPopup* box) { return textOf(box, "BackGround/Title"); }
};

TEST_F(MessageBoxTest, ANoticeHasItsTitleTextAndOneCloseButton) {
    ConfirmPopup* box = MessageBox::notice(MessageBox::kTitleError, "Bạn không đủ tiền");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, shownBox()) << "on the running scene";
    EXPECT_EQ(titleOf(box), "Lỗi");
    EXPECT_EQ(textOf(box, "BackGround/TextContain/MessageText"), "Bạn không đủ tiền");
    EXPECT_EQ(textOf(box, "BackGround/ButtonYes/Text"), "Đóng");
    EXPECT_FALSE(box->getButtonNo()->isVisible());

    // A notice without a title over a box still up keeps the title it has.
    MessageBox::notice(nullptr, "Vui lòng nhập đầy đủ thông tin");
    // The second notice reuses the same dialog, so the pointer from the first call is still good
    // here. Only the message changes.
    EXPECT_EQ(titleOf(box), "Lỗi");
    EXPECT_TRUE(onScreen("Vui lòng nhập đầy đủ thông tin"));

    // Two notices were raised, and the button is tapped twice before the dialog is expected to be
    // gone. The state between the taps is not checked.
    engine::testing::tapWidget(box->getButtonYes());
    engine::testing::tapWidget(box->getButtonYes());
    EXPECT_EQ(shownBox(), nullptr);
}

TEST_F(MessageBoxTest, NothingIsShownWithoutAScene) {
    // The cast makes the null a parent node. The third argument can also be a tap handler, so a
    // bare null would not say which form is meant.
    EXPECT_EQ(
        MessageBox::notice(MessageBox::kTitleNotice, "x", static_cast<engine::Node*>(nullptr)),
        nullptr);
    EXPECT_EQ(MessageBox::question(MessageBox::kTitleNotice, "x", nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(shownBox(), nullptr);
}

TEST_F(MessageBoxTest, AQuestionsNoClosesUnlessTheCallerGivesOne) {
    std::vector<std::string> ran;
    ConfirmPopup* box =
        MessageBox::question(MessageBox::kTitleNotice, "Quý khách có muốn thoát không?",
                             MessageBox::closing([&ran] { ran.push_back("yes"); }));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(titleOf(box), "Thông báo");
    EXPECT_TRUE(box->getButtonNo()->isVisible());
    // No handler was given for No, so the tap must close the box by itself and leave the Yes
    // action unrun.
    engine::testing::tapWidget(box->getButtonNo());
    EXPECT_EQ(shownBox(), nullptr);
    EXPECT_TRUE(ran.empty());

    // The first box is gone, so the question is raised again to try the other button. The closing
    // wrapper has to do both jobs: take the box down and run the action once.
    box = MessageBox::question(MessageBox::kTitleNotice, "Quý khách có muốn thoát không?",
                               MessageBox::closing([&ran] { ran.push_back("yes"); }));
    ASSERT_NE(box, nullptr);
    engine::testing::tapWidget(box->getButtonYes());
    EXPECT_EQ(shownBox(), nullptr) << "closed before its action";
    EXPECT_EQ(ran, std::vector<std::string>{"yes"});
}

// A handler replaces the default closing, so the box is still up after the tap. The button keeps
// its usual label, and the test has to close the box itself.
TEST_F(MessageBoxTest, ANoticeWithAHandlerRunsItInsteadOfClosing) {
    int taps = 0;
    ConfirmPopup* box = MessageBox::notice(MessageBox::kTitleNotice, "Có phiên bản mới",
                                           Tap::tapped([&taps](engine::ui::Widget*) { ++taps; }));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(textOf(box, "BackGround/ButtonYes/Text"), "Đóng");
    engine::testing::tapWidget(box->getButtonYes());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(shownBox(), box) << "the handler decides when the box goes";
    MessageBox::close();
    EXPECT_EQ(shownBox(), nullptr);
}

}  // namespace
}  // namespace popups_test
