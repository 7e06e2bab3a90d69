// The chat screen on a scripted game server: what it sends and how the typed text waits, the
// quick phrases kept on the device, the emoticons, the history and the keyboard.
#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "engine/base/Color4B.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "model/GameplayConfig.h"
#include "table/TableScene.h"
#include "table/popups/ChatLayer.h"
#include "table/popups/ChatMessage.h"
#include "table/widgets/InGameMenuLayer.h"

namespace table_test {
namespace {

// Drives the chat screen by taps, typed text and server messages, then checks what the server
// received and what the screen shows. Typed text is submitted when the keyboard closes and is
// subject to a waiting time, while phrases and emoticons are sent at once. Messages coming back
// from the room are kept in line lists, one for each table mode, which belong to TableScene and
// not to the chat screen. Those lists, the stored phrases and the waiting time are shared state,
// so each test starts by resetting them.
class ChatScreenTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        clearLines();
        engine::UserDefault::getInstance()->setStringForKey(ChatLayer::kQuickChatKey, "");
        // The steps of 4.05 and 6.1 seconds and the "6 giây" text below are worked out from these
        // ten seconds; change them together.
        GameplayConfig::CHAT_MESSAGE_TIME = 10;
    }
    void TearDown() override {
        // The lists are static, so lines left here would still be there for the next test.
        clearLines();
        TableTest::TearDown();
    }
    static void clearLines() {
        TableScene::chatLines(TableMode::ThreeDice()).clear();
        TableScene::chatLines(TableMode::OneDie()).clear();
    }
    // Opens the chat from the menu bar and waits for its first tab.
    ChatLayer* open(int mode = 0) {
        enterTable(mode);
        EXPECT_TRUE(settle()) << "the menu bar's call fails at once without a service";
        EXPECT_TRUE(tap("ChatPanel/ButtonChat"));
        stepSeconds(0.6);
        ChatLayer* chat = ChatLayer::existingInstance();
        EXPECT_TRUE(chat && chat->getIsInit());
        return chat;
    }
    // Waits until the server has handled what is under way, then returns the public messages it
    // has received in the whole test. The counts are running totals: a refused message shows as a
    // size that does not grow.
    std::vector<std::string> sent() {
        EXPECT_TRUE(server_->WaitIdle());
        std::vector<std::string> texts;
        for (const auto& record : server_->Requests(sfs::ClientMessage::Kind::PUBLIC_MESSAGE)) {
            texts.push_back(record.message.text);
        }
        return texts;
    }
    // Types into the history field and lets the keyboard close on it.
    void typeAndSubmit(const std::string& text) {
        ASSERT_TRUE(type("PanelHistory/Panel/ChatBorder/TextField", text));
        // Closing the keyboard is what submits the text; no send button is tapped. The ASSERT
        // above leaves only this helper when it fails, and the test goes on.
        ChatLayer::existingInstance()->historyField->detachWithIME();
        sync();
    }
    engine::ui::ListView* list(const char* panel) const {
        return dynamic_cast<engine::ui::ListView*>(nodeAt(std::string(panel) + "/ListView"));
    }
};

TEST_F(ChatScreenTest, AMessageReachesTheServerCutTo75BytesWithoutSplittingACharacter) {
    ChatLayer* chat = open();
    // One byte and thirty characters of three bytes make 91 bytes. A cut at 75 would fall inside
    // the 25th character, which ends at byte 76, so the text has to stop after the 24th: 1 + 24 *
    // 3 = 73.
    std::string accented = "a";
    for (int i = 0; i < 30; ++i) accented += "ằ";  // three bytes each
    struct Case {
        std::string text;
        std::string expected;
    };
    // Over the limit, exactly on it, and a limit that falls within a character. The text of 75
    // bytes must come through whole.
    const Case cases[] = {
        {std::string(80, 'x'), std::string(75, 'x')},
        {std::string(75, 'y'), std::string(75, 'y')},
        {accented, accented.substr(0, 73)},
    };
    for (const Case& c : cases) chat->Send(c.text);
    const std::vector<std::string> texts = sent();
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], cases[i].expected) << i;
}

TEST_F(ChatScreenTest, TypedTextWaitsForTheChatTimeButPhrasesAndEmoticonsGoAtOnce) {
    ChatLayer* chat = open();
    chat->AddNewQuickChat("Chào cả nhà");
    typeAndSubmit("một");
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_FALSE(chat->canSend) << "the echo arrived";

    // Of the ten seconds 5.95 are left, which the refusal shows as 6.
    stepSeconds(4.05);
    typeAndSubmit("hai");
    EXPECT_EQ(sent().size(), 1u) << "refused";
    // A reference to the live list, so the size read later includes lines added in the meantime.
    const auto& lines = TableScene::chatLines(TableMode::ThreeDice());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()->sender, "Kivra");
    EXPECT_EQ(lines.back()->text, "Bạn chỉ có thể gửi tin sau 6 giây.");
    EXPECT_FALSE(lines.back()->isMe);
    EXPECT_EQ(chat->historyField->getString(), "hai") << "the refused text stays to be sent later";
    const std::size_t refusedLines = lines.size();
    chat->historyField->setString("");
    chat->ButtonHistorySendHandle(nullptr);
    EXPECT_EQ(lines.size(), refusedLines) << "an empty field is no submission, so no refusal either";
    // The refused text lies in the field again while an emoticon and a phrase go out; the list of
    // sent messages below shows that neither takes it along.
    chat->historyField->setString("hai");

    // Both are tapped while typed text is still held back, and both have to reach the server.
    ASSERT_TRUE(tap("ButtonEmoticon"));
    ASSERT_TRUE(tap("PanelEmotion/ListView/Item/Button0"));
    ASSERT_TRUE(tap("ButtonFastChat"));
    ASSERT_TRUE(tap("PanelQuickChat/ListView/ItemText"));
    sync();
    EXPECT_EQ(sent(), (std::vector<std::string>{"một", ":adore:", "Chào cả nhà"}));
    EXPECT_TRUE(nodeAt("PanelHistory")->isVisible()) << "back on the history";

    // With the 4.05 seconds from before this makes 10.15 since "một". The emoticon and the phrase
    // went out only about 6.1 seconds ago, so "ba" would be refused if they had restarted the
    // wait.
    stepSeconds(6.1);
    typeAndSubmit("ba");
    EXPECT_EQ(sent().back(), "ba") << "ten seconds after the last typed message";
}

TEST_F(ChatScreenTest, QuickPhrasesKeepTheNewestElevenWholeEvenWithCommas) {
    ChatLayer* chat = open();
    chat->AddNewQuickChat("");
    EXPECT_TRUE(chat->LoadSavedChat().empty()) << "an empty phrase changes nothing";
    chat->AddNewQuickChat("một, hai, ba");
    // The phrase with commas and these eleven make twelve, one more than is kept, so the oldest
    // goes.
    for (int i = 1; i <= 11; ++i) chat->AddNewQuickChat("câu " + std::to_string(i));
    const std::vector<std::string> phrases = chat->LoadSavedChat();
    ASSERT_EQ(phrases.size(), ChatLayer::kMaxQuickChats);
    EXPECT_EQ(phrases.front(), "câu 1") << "the twelfth dropped the oldest";
    EXPECT_EQ(phrases.back(), "câu 11");

    chat->AddNewQuickChat("câu 11");
    // The phrases share one stored string, and a comma inside a phrase must not split it: the last
    // one would then come back as "b".
    chat->AddNewQuickChat("a,b");
    EXPECT_EQ(chat->LoadSavedChat().back(), "a,b");
    EXPECT_EQ(chat->LoadSavedChat()[9], "câu 11") << "a stored phrase is stored again";

    chat->ButtonTabChangeAction(ChatLayer::TAB_QUICK_CHAT);
    ASSERT_TRUE(type("PanelQuickChat/Panel/ChatBorder/TextField", "mới"));
    // The button stores the phrase, rebuilds the list and empties the field. The list was full
    // before, so its length stays the same.
    ASSERT_TRUE(tap("PanelQuickChat/Panel/Button"));
    EXPECT_EQ(chat->LoadSavedChat().back(), "mới");
    EXPECT_EQ(list("PanelQuickChat")->getItems().size(), ChatLayer::kMaxQuickChats);
    EXPECT_EQ(chat->quickChatField->getString(), "");
}

TEST_F(ChatScreenTest, ALineThatIsExactlyACodeShowsItsEmoticon) {
    // The one-die table: its lines go to the list of that mode, and the three-dice list has to
    // stay empty.
    open(1);
    server_->Server().SendPublicMessage(roomId_, kMe, ":adore:");
    server_->Server().SendPublicMessage(roomId_, kMe, "hi :adore:");
    sync();
    engine::ui::ListView* history = list("PanelHistory");
    ASSERT_EQ(history->getItems().size(), 2u);
    // Each row holds both a picture and a text under TextName, and only one of them is visible. A
    // code within a longer line counts as plain text.
    auto part = [history](std::size_t row, const char* name) {
        return history->getItem(static_cast<ssize_t>(row))->getChildByName("TextName")->getChildByName(name);
    };
    auto* picture = dynamic_cast<engine::ui::ImageView*>(part(0, "Image"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->getTextureFile(), "res/InGameScene/Chat/Emo/adore.png");
    EXPECT_FALSE(part(0, "Text")->isVisible());
    EXPECT_FALSE(part(1, "Image")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(part(1, "Text"))->getString(), "hi :adore:");
    EXPECT_TRUE(TableScene::chatLines(TableMode::ThreeDice()).empty()) << "the one-die table's lines";
}

TEST_F(ChatScreenTest, TheEmoticonsFillRowsOfSeven) {
    open();
    ASSERT_TRUE(tap("ButtonEmoticon"));
    // The selected tab is dim, locked and yellow; the others tappable and white.
    for (const char* name : {"ButtonHistory", "ButtonFastChat", "ButtonEmoticon"}) {
        auto* tabButton = dynamic_cast<engine::ui::Widget*>(nodeAt(std::string("BackGround/") + name));
        const bool selected = std::string(name) == "ButtonEmoticon";
        EXPECT_EQ(tabButton->isEnabled(), !selected) << name;
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(tabButton->getChildByName("Label"))->getTextColor(),
                  selected ? engine::Color4B::YELLOW : engine::Color4B::WHITE)
            << name;
    }
    EXPECT_FALSE(nodeAt("PanelHistory")->isVisible());
    engine::ui::ListView* grid = list("PanelEmotion");
    // 52 emoticons at seven to a row give seven full rows and one of three, so Button2 is the last
    // button there.
    ASSERT_EQ(grid->getItems().size(), 8u);
    engine::ui::Widget* last = grid->getItem(7);
    EXPECT_NE(last->getChildByName("Button2"), nullptr);
    EXPECT_EQ(last->getChildByName("Button3"), nullptr) << "52 emoticons: a last row of three";
    auto* button = dynamic_cast<engine::ui::Button*>(last->getChildByName("Button2"));
    // The tag counts through the whole grid from 0, not within the row: 7 * 7 + 2 = 51.
    EXPECT_EQ(button->getTag(), 51);
    EXPECT_EQ(button->getNormalFile().file, "res/InGameScene/Chat/Emo/what.png");
}

// Closing the keyboard stores the typed text, which drops the oldest of eleven phrases and
// shifts the list under the finger: the phrase tapped is still the one sent.
TEST_F(ChatScreenTest, ATappedPhraseIsSentWhileTextIsTypedInThePhraseField) {
    ChatLayer* chat = open();
    for (int i = 1; i <= 11; ++i) chat->AddNewQuickChat("câu " + std::to_string(i));
    ASSERT_TRUE(tap("ButtonFastChat"));
    // Leaves the keyboard open with "mới" in the field, not yet stored.
    ASSERT_TRUE(type("PanelQuickChat/Panel/ChatBorder/TextField", "mới"));
    // The row's own handler, as its tap runs it: the keyboard's shade lies over the list here.
    engine::Node* first = nodeAt("PanelQuickChat/ListView/ItemText");
    ASSERT_NE(first, nullptr);
    // The tag is the row's position, here that of "câu 1".
    ASSERT_EQ(first->getTag(), 0);
    // Closing the keyboard turns the stored list into "câu 2" to "câu 11" and "mới", so position 0
    // then means "câu 2". The phrase has to be picked out before that happens.
    chat->QuickChatSelected(first);
    sync();
    EXPECT_EQ(sent(), (std::vector<std::string>{"câu 1"}));
    const std::vector<std::string> phrases = chat->LoadSavedChat();
    ASSERT_FALSE(phrases.empty());
    EXPECT_EQ(phrases.back(), "mới") << "the typed text is kept as a phrase";
}

TEST_F(ChatScreenTest, TheKeyboardLiftsTheInputAndClosingItSubmits) {
    ChatLayer* chat = open();
    engine::Node* inputs = nodeAt("PanelHistory/Panel");
    // Read before typing, because the panel has to return to exactly this height once the keyboard
    // closes.
    const float restingY = inputs->getPositionY();
    ASSERT_TRUE(type("PanelHistory/Panel/ChatBorder/TextField", "xin chào"));
    // The input moves to two thirds of the visible height: at a height of 720 that is 480.
    EXPECT_FLOAT_EQ(inputs->getPositionY(), engine::Director::getInstance()->getVisibleSize().height * 2.f / 3.f);
    EXPECT_TRUE(nodeAt("PanelHistory/PanelBlack")->isVisible());
    chat->historyField->detachWithIME();
    EXPECT_FLOAT_EQ(inputs->getPositionY(), restingY);
    EXPECT_FALSE(nodeAt("PanelHistory/PanelBlack")->isVisible());
    EXPECT_EQ(sent(), (std::vector<std::string>{"xin chào"}));
    // A message that was sent empties the field; a refused one stays in it.
    EXPECT_EQ(chat->historyField->getString(), "");
}

TEST_F(ChatScreenTest, ALongLineWrapsAtNineTenthsOfTheRowAndTheRowGrows) {
    open();
    const std::string longLine(120, 'w');
    // The short line gives the height of an ordinary row to compare with.
    server_->Server().SendPublicMessage(roomId_, kMe, "ngắn");
    server_->Server().SendPublicMessage(roomId_, kMe, longLine);
    sync();
    engine::ui::ListView* history = list("PanelHistory");
    ASSERT_EQ(history->getItems().size(), 2u);
    engine::ui::Widget* shortRow = history->getItem(0);
    engine::ui::Widget* longRow = history->getItem(1);
    auto* text = dynamic_cast<engine::ui::Text*>(longRow->getChildByName("TextName")->getChildByName("Text"));
    const float rowWidth = longRow->getContentSize().width;
    EXPECT_LE(text->getTextAreaSize().width, 0.9f * rowWidth);
    EXPECT_GT(text->getTextAreaSize().height, text->getFontSize()) << "more than one line";
    EXPECT_GT(longRow->getContentSize().height, shortRow->getContentSize().height);
    // The text hangs 5 below the top edge of its row. Positions count from the bottom, so a row
    // that grows has to move its text up as well.
    EXPECT_FLOAT_EQ(longRow->getChildByName("TextName")->getPositionY(), longRow->getContentSize().height - 5);
}

TEST_F(ChatScreenTest, TheBackKeyClosesTheScreen) {
    open();
    engine::testing::pressBack();
    stepSeconds(0.6);
    EXPECT_EQ(ChatLayer::existingInstance(), nullptr);
    // The press ends at the chat: it must not also open a box on the table below.
    EXPECT_FALSE(boxUp());
}

TEST_F(ChatScreenTest, TheCloseButtonAndTheLeftDrawerCloseTheScreen) {
    open();
    ASSERT_TRUE(tap("BackGround/ButtonClose"));
    stepSeconds(0.6);
    EXPECT_EQ(ChatLayer::existingInstance(), nullptr);
    // The screen has to open again after it was closed, which also gives the drawer something to
    // close.
    ASSERT_TRUE(tap("ChatPanel/ButtonChat"));
    ASSERT_NE(ChatLayer::existingInstance(), nullptr);
    // The popup takes every touch; the drawer opens from the menu bar's own handler.
    InGameMenuLayer::existingInstance()->onTapButtonLeftMenuHandle(nullptr);
    stepSeconds(0.2);
    EXPECT_EQ(ChatLayer::existingInstance(), nullptr);
}

}  // namespace
}  // namespace table_test
