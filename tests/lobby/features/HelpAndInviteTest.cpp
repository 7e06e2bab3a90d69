/*
 * Tests the help screen's tabs and contact buttons, and the friend invitation screen. Help is
 * judged by which content panel is visible and which tab is locked. Contacts and invitations leave
 * the app through the host peer, so those tests look at the messages it recorded or prepare its
 * answer before the tap. An invitation's answer takes two frames to reach the screen, and the
 * tests run these before they look for a message box.
 */
#include <string>

#include "FeatureFixture.h"
#include "android/HostPeer.h"
#include "android/PeerAnswer.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Button.h"
#include "lobby/features/LobbyHelpLayer.h"
#include "lobby/features/LobbyInviteFBLayer.h"
#include "lobby/features/SupportContacts.h"

namespace lobby_test {
namespace {

LobbyHelpLayer* help() {
    return LobbyHelpLayer::existingInstance();
}

// The tab whose content shows, as its content's name.
std::string shownContent() {
    // Names are appended, so two panels visible at once give a joined text that matches no single
    // name, and none visible gives an empty one.
    std::string shown;
    for (const char* name : {"PanelContact", "ListviewFAQ", "ListviewHD"}) {
        if (FeatureTest::in(help(), name)->isVisible()) shown += name;
    }
    return shown;
}

bool selected(const char* tab) {
    auto* button = dynamic_cast<engine::ui::Button*>(FeatureTest::in(help(), tab));
    // A selected tab is both locked and dimmed. One of the two alone does not count, and a missing
    // button counts as not selected.
    return button && !button->isEnabled() && !button->isBright();
}

class HelpAndInviteTest : public FeatureTest {};

TEST_F(HelpAndInviteTest, HelpOpensOnContactAndTabsSwitchTheContent) {
    openFromBottomBar("ButtonHelp");
    EXPECT_FALSE(blockerUp());
    EXPECT_EQ("PanelContact", shownContent());
    EXPECT_TRUE(selected("ButtonContact"));
    struct Tab {
        const char *button, *content;
    };
    // Contact is already open, so the cases start with the other tabs and return to it last. That
    // makes each tap a real switch and leaves "PanelContact" as the state for the unknown-tab
    // check.
    for (const Tab& tab : {Tab{"ButtonFAQ", "ListviewFAQ"}, Tab{"ButtonHD", "ListviewHD"},
                           Tab{"ButtonContact", "PanelContact"}}) {
        SCOPED_TRACE(tab.button);
        ASSERT_TRUE(tapIn(help(), tab.button));
        EXPECT_EQ(tab.content, shownContent());
        for (const char* other : {"ButtonContact", "ButtonFAQ", "ButtonHD"}) {
            EXPECT_EQ(std::string(other) == tab.button, selected(other)) << other;
        }
    }
    help()->ShowContentByTab(7);
    EXPECT_EQ("PanelContact", shownContent()) << "an unknown tab changes nothing";
}

TEST_F(HelpAndInviteTest, ContactButtonsHandTheSupportContactsToTheDevice) {
    openFromBottomBar("ButtonHelp");
    struct Contact {
        const char *button, *message, *value;
    };
    for (const Contact& c :
         {Contact{"PanelContact/ButtonMail", "OpenMail", SupportContacts::kEmail},
          Contact{"PanelContact/ButtonPhone", "PhoneCall", SupportContacts::kPhone},
          Contact{"PanelContact/ButtonViber", "ViberCall", SupportContacts::kMessenger}}) {
        SCOPED_TRACE(c.button);
        // Clears messages from earlier cases, so that exactly one message of this name can be put
        // down to this tap.
        android::HostPeer::instance().reset();
        ASSERT_TRUE(tapIn(help(), c.button));
        const auto sent = android::HostPeer::instance().messagesNamed(c.message);
        ASSERT_EQ(1u, sent.size());
        // The contact only has to occur somewhere in the message text; the rest of its format is
        // left open.
        EXPECT_NE(std::string::npos, sent[0].text.find(c.value));
    }
}

TEST_F(HelpAndInviteTest, InvitedFriendsAreReportedAndACancelledDialogSendsNothing) {
    openFromBottomBar("ButtonFB");
    LobbyInviteFBLayer* invite = LobbyInviteFBLayer::existingInstance();
    ASSERT_NE(nullptr, invite);
    android::HostPeer& peer = android::HostPeer::instance();

    // Prepared before the tap, since the peer answers on the calling thread. An empty "listId"
    // stands for the cancelled dialog and must bring up no box.
    peer.answer("SendRequestInviteFacebook",
                android::PeerAnswer::message("SendRequestInviteFacebookDone", {{"listId", ""}}),
                android::HostPeer::Delivery::onCallingThread());
    ASSERT_TRUE(tapIn(invite, "ButtonSend"));
    // The answer comes through the main-thread queue, then reaches the screen a frame later.
    engine::testing::runFrames(2);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(boxUp());

    // The number in the box comes from the comma-separated list: "1001,1002" holds two ids, so the
    // text says 2.
    peer.answer(
        "SendRequestInviteFacebook",
        android::PeerAnswer::message("SendRequestInviteFacebookDone", {{"listId", "1001,1002"}}),
        android::HostPeer::Delivery::onCallingThread());
    ASSERT_TRUE(tapIn(invite, "ButtonSend"));
    engine::testing::runFrames(2);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Đã gửi lời mời đến 2 người bạn", boxMessage());
}

}  // namespace
}  // namespace lobby_test
