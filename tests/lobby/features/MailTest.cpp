/*
 * Tests the mailbox: how messages fill the rows, how one row opens at a time, and how opening an
 * unread message marks it as read. Opening a row changes its look at once, while its dot and the
 * lobby's badge change only when the service accepts the mark. Marks are sent one after another,
 * so the tests call flushService() or wait for a dot to vanish before they read the outcome. The
 * row helpers describe a row as open or closed by several properties together.
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/input/NotificationCenter.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "lobby/features/LobbyMailLayer.h"

namespace lobby_test {
namespace {

LobbyMailLayer* mail() {
    return LobbyMailLayer::existingInstance();
}

engine::ui::ListView* list() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(mail(), "ListView"));
}

engine::ui::Widget* row(int index) {
    return list() ? list()->getItem(index) : nullptr;
}

engine::Node* inRow(int index, const std::string& path) {
    return row(index) ? engine::testing::findNode(row(index), path) : nullptr;
}

// A missing row or dot counts as not shown, so a false result alone doesn't prove that the row
// exists.
bool dotShown(int index) {
    engine::Node* dot = inRow(index, "TopPanel/UnreadDot");
    return dot && dot->isVisible();
}

// Open means that the text, the height of 350 and both buttons agree. The text is looked up first,
// and its null check guards the uses of the row after it.
bool rowOpen(int index) {
    engine::Node* body = inRow(index, "ContentText");
    return body && body->isVisible() && row(index)->getContentSize().height == 350.f &&
           inRow(index, "TopPanel/ButtonCollapse")->isVisible() &&
           !inRow(index, "TopPanel/ButtonExpand")->isVisible();
}

// Not simply the opposite of rowOpen(): a row that changed its height but not its buttons is
// neither, and fails both checks.
bool rowClosed(int index) {
    engine::Node* body = inRow(index, "ContentText");
    return body && !body->isVisible() && row(index)->getContentSize().height == 140.f &&
           !inRow(index, "TopPanel/ButtonCollapse")->isVisible() &&
           inRow(index, "TopPanel/ButtonExpand")->isVisible();
}

bool tapRow(int index, const char* path) {
    return engine::testing::tapWidget(inRow(index, path));
}

// Reads the counter on the lobby's mail button, so it works with the mailbox closed too. A hidden
// icon gives an empty string, which stands for no unread mail.
std::string badge() {
    return FeatureTest::nodeAt("ButtonMail/Icon/IconNotifi")->isVisible()
               ? FeatureTest::textAt("ButtonMail/Icon/IconNotifi/Text")
               : "";
}

class MailTest : public FeatureTest {};

TEST_F(MailTest, MessagesFillClosedRowsInReplyOrder) {
    EXPECT_EQ("2", badge());
    openFromBottomBar("ButtonMail");
    EXPECT_FALSE(blockerUp());
    ASSERT_EQ(3u, list()->getItems().size());
    struct Row {
        const char *title, *date;
        bool dot, shaded;
    };
    // In the order of the reply, not by date. The two rows with a dot match the badge of 2, and
    // the shading alternates from the first row.
    const Row rows[] = {{"Chào mừng tân thủ", "24/12/2026 09:15", true, true},
                        {"Quà Giáng sinh", "25/12/2026 20:30", true, false},
                        {"Thông báo bảo trì", "20/12/2026 08:00", false, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* title = dynamic_cast<engine::ui::Text*>(inRow(i, "TopPanel/TitleText"));
        auto* date = dynamic_cast<engine::ui::Text*>(inRow(i, "TopPanel/DateText"));
        ASSERT_NE(nullptr, title);
        EXPECT_EQ(rows[i].title, title->getString());
        EXPECT_EQ(rows[i].date, date->getString());
        EXPECT_EQ(rows[i].dot, dotShown(i));
        // The tag holds the row's index in the list.
        EXPECT_EQ(i, row(i)->getTag());
        auto* panel = dynamic_cast<engine::ui::Layout*>(row(i));
        EXPECT_EQ(rows[i].shaded, panel->getBackGroundColorType() ==
                                      engine::ui::Layout::BackGroundColorType::SOLID);
        EXPECT_TRUE(rowClosed(i));
    }
}

TEST_F(MailTest, OpeningAnUnreadMessageMarksItOnceAndTheBadgeDrops) {
    openFromBottomBar("ButtonMail");
    ASSERT_TRUE(tapRow(0, "TopPanel/ButtonExpand"));
    // Checked before flushService(): the row opens without waiting for the mark's reply.
    EXPECT_TRUE(rowOpen(0));
    flushService();
    EXPECT_FALSE(dotShown(0));
    EXPECT_EQ("1", badge());

    // The header closes the open row; opening again sends nothing more.
    ASSERT_TRUE(tapRow(0, "TopPanel"));
    EXPECT_TRUE(rowClosed(0));
    ASSERT_TRUE(tapRow(0, "TopPanel"));
    EXPECT_TRUE(rowOpen(0));
    flushService();
    EXPECT_EQ("1", badge());

    // A read message sends nothing either, and the service counts what was marked.
    ASSERT_TRUE(tapRow(2, "TopPanel/ButtonExpand"));
    flushService();
    // Makes the badge ask the service again. Still reading 1 shows that the service recorded one
    // mark, and that the badge wasn't just counted down on the screen.
    engine::NotificationCenter::getInstance()->postNotification("UpdateMailUnread");
    flushService();
    EXPECT_EQ("1", badge());
}

TEST_F(MailTest, EachMarkReplyUpdatesTheRowItWasSentFor) {
    openFromBottomBar("ButtonMail");
    // Marks go without the blocker: the second opening comes before the first reply.
    ASSERT_TRUE(tapRow(0, "TopPanel/ButtonExpand"));
    ASSERT_TRUE(tapRow(1, "TopPanel/ButtonExpand"));
    // The second mark goes once the first is answered.
    EXPECT_TRUE(waitUntil([] { return !dotShown(1); }));
    EXPECT_FALSE(dotShown(0));
    EXPECT_FALSE(dotShown(1));
    EXPECT_EQ("", badge());
    // The status in the message list must change along with the dot, for both messages.
    EXPECT_EQ(1, mail()->mails().at(0)->status);
    EXPECT_EQ(1, mail()->mails().at(1)->status);
}

TEST_F(MailTest, OneRowOpensAtATime) {
    openFromBottomBar("ButtonMail");
    ASSERT_TRUE(tapRow(0, "TopPanel/ButtonExpand"));
    // Row 0 is still open here and must close without a tap of its own.
    ASSERT_TRUE(tapRow(2, "TopPanel/ButtonExpand"));
    EXPECT_TRUE(rowClosed(0));
    EXPECT_TRUE(rowOpen(2));
    ASSERT_TRUE(tapRow(2, "TopPanel/ButtonCollapse"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rowClosed(i)) << i;
    // Row 0 was closed before its reply was awaited, and the reply must still clear its dot. Row 2
    // was already read and sends no mark.
    EXPECT_TRUE(waitUntil([] { return !dotShown(0); })) << "the mark of the first opening";
}

TEST_F(MailTest, RefusedMarkKeepsTheDotAndTriesAgainNextTime) {
    openFromBottomBar("ButtonMail");
    // Refuses one mark only. The second opening below gets the service's normal answer.
    answer("MarkMailAsRead", R"({"status":0})");
    ASSERT_TRUE(tapRow(1, "TopPanel/ButtonExpand"));
    flushService();
    EXPECT_TRUE(dotShown(1));
    EXPECT_EQ("2", badge());
    // A mark is sent on opening, so the row has to be closed before it can try again.
    ASSERT_TRUE(tapRow(1, "TopPanel/ButtonCollapse"));
    ASSERT_TRUE(tapRow(1, "TopPanel/ButtonExpand"));
    flushService();
    EXPECT_FALSE(dotShown(1));
    EXPECT_EQ("1", badge());
}

TEST_F(MailTest, UnansweredMarkLetsTheQueuedMarkGoAndTheNextOpeningMarksAgain) {
    openFromBottomBar("ButtonMail");
    // Drops the answer to the first mark, that of row 0. The mark of row 1 waits behind it and may
    // not be blocked for good.
    answerNothing("MarkMailAsRead");
    ASSERT_TRUE(tapRow(0, "TopPanel/ButtonExpand"));
    ASSERT_TRUE(tapRow(1, "TopPanel/ButtonExpand"));
    EXPECT_TRUE(waitUntil([] { return !dotShown(1); })) << "the mark queued behind it went";
    flushService();
    EXPECT_TRUE(dotShown(0));
    EXPECT_EQ("1", badge());
    // Opening row 1 closed row 0, so its expand button is there to tap again, and its unread state
    // sends a new mark.
    ASSERT_TRUE(tapRow(0, "TopPanel/ButtonExpand"));
    flushService();
    EXPECT_FALSE(dotShown(0));
    EXPECT_EQ("", badge());
}

TEST_F(MailTest, EmptyMailboxShowsAnEmptyListAndCloseHidesIt) {
    answer("GetMailList", R"({"status":1,"messages":[]})");
    openFromBottomBar("ButtonMail");
    EXPECT_EQ(0u, list()->getItems().size());
    EXPECT_FALSE(boxUp());
    engine::testing::pressBack();
    // Runs a single frame, so the screen is still there in its closing animation while its list is
    // already hidden. Only after the animation does mail() become null.
    engine::testing::runFrames(1);
    EXPECT_FALSE(list()->isVisible()) << "the list goes before the animation";
    letAnimationsRun();
    EXPECT_EQ(nullptr, mail());
}

}  // namespace
}  // namespace lobby_test
