/*
 * Checks how feature screens cope with loads that outlive them, using the mail screen, and then
 * the shared tab look and money text. The first tests depend on small time steps: a screen's
 * request goes out a short while after it opens, so a test can close, reopen or remove the screen
 * before or after that moment. Held or prepared replies carry one recognisable message, which
 * shows whose reply filled the list.
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/base/Color4B.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/features/LobbyMailLayer.h"

namespace lobby_test {
namespace {

// One message with its own title: one row means this reply was shown, while the service's usual
// mail list gives three.
const char* const kOldMail =
    R"({"status":1,"messages":[{"id":1,"kind":"system","datetime":"01/01/2026","title":"Thư cũ","content":"x","status":0}]})";

LobbyMailLayer* mail() {
    return LobbyMailLayer::existingInstance();
}

size_t rowCount() {
    auto* list = dynamic_cast<engine::ui::ListView*>(FeatureTest::in(mail(), "ListView"));
    // A missing screen or list also counts as 0, so a test expecting no rows first asserts that
    // the screen is open.
    return list ? list->getItems().size() : 0;
}

class FeatureScreenTest : public FeatureTest {
protected:
    // The mail screen comes up and is closed before its delayed load runs; the request still
    // goes out during the close animation and its reply is held.
    void openAndCloseDuringTheDelay() {
        ASSERT_TRUE(tap("ButtonMail"));
        // The hold can be set after the tap because the request has not gone out yet.
        holdNext("GetMailList", kOldMail);
        stepSeconds(0.3);
        ASSERT_NE(nullptr, mail());
        mail()->onHide();
        // At 0.3 s the screen is up and starts to close; by 0.6 s the request has gone out while
        // the screen still exists; by 0.9 s it is gone.
        stepSeconds(0.3);
        ASSERT_NE(nullptr, mail()) << "still closing when the request goes out";
        stepSeconds(0.3);
        ASSERT_EQ(nullptr, mail());
    }
};

TEST_F(FeatureScreenTest, ReplyAfterTheScreenClosedChangesNothing) {
    const std::string badge = textAt("ButtonMail/Icon/IconNotifi/Text");
    openAndCloseDuringTheDelay();
    service().releaseHeldReplies();
    ASSERT_TRUE(settle());
    engine::testing::runFrames(1);
    EXPECT_FALSE(onScreen("Thư cũ"));
    EXPECT_EQ(nullptr, mail()) << "no screen is made for the reply";
    EXPECT_FALSE(boxUp());
    EXPECT_EQ(badge, textAt("ButtonMail/Icon/IconNotifi/Text"));
}

TEST_F(FeatureScreenTest, ReplyToAnEarlierVisitDoesNotFillTheScreenOpenedAgain) {
    openAndCloseDuringTheDelay();
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOBBY_MAIL_LAYER, false);
    ASSERT_TRUE(isOpen(mail()));
    service().releaseHeldReplies();
    // Waits for the blocker alone, so the rows are counted before the reopened screen's own
    // delayed load fills them.
    ASSERT_TRUE(waitUntil([] { return !blockerUp(); }));
    EXPECT_EQ(0u, rowCount()) << "the old visit's reply";
    EXPECT_FALSE(onScreen("Thư cũ"));

    letAnimationsRun();
    ASSERT_TRUE(settle());
    EXPECT_EQ(3u, rowCount()) << "the screen's own load";
}

TEST_F(FeatureScreenTest, ScreenRemovedBeforeItsLoadSendsNoRequest) {
    answer("GetMailList", kOldMail);
    ASSERT_TRUE(tap("ButtonMail"));
    stepSeconds(0.2);
    // Another bottom-bar screen: the destroy list takes the mail screen away at once.
    LobbyBottomControlLayer::Instance()->onButtonTapAction(3);
    EXPECT_EQ(nullptr, mail());
    letAnimationsRun();
    ASSERT_TRUE(settle());

    // The reply meant for a first request is still waiting for one.
    openFromBottomBar("ButtonMail");
    // One row shows that the prepared reply was still unused. Had the removed screen sent a
    // request, that would have taken it and this visit would show the usual three rows.
    EXPECT_EQ(1u, rowCount());
    EXPECT_TRUE(onScreen("Thư cũ"));
}

TEST_F(FeatureScreenTest, TabLookDimsAndLocksTheSelectedTab) {
    engine::ui::Button* tab = engine::ui::Button::create();
    engine::ui::Text* label = engine::ui::Text::create();
    label->setName("Text");
    tab->addChild(label);
    for (bool enabled : {false, true}) {
        // False is the look of the selected tab: dimmed, not tappable and with yellow text.
        FeatureScreen::setButtonState(tab, enabled);
        EXPECT_EQ(enabled, tab->isBright());
        EXPECT_EQ(enabled, tab->isEnabled());
        EXPECT_EQ(enabled ? engine::Color4B::WHITE : engine::Color4B::YELLOW,
                  label->getTextColor());
    }
    EXPECT_EQ("1.234.567 Xu", FeatureScreen::moneyText(1234567));
}

}  // namespace
}  // namespace lobby_test
