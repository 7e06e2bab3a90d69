// The chat between two clients at a table of the game-server simulator: the user's table scene
// with its chat screen, and another player's plain client in the same room.
#include <boost/make_shared.hpp>

#include "SceneOnZone.h"
#include "engine/device/UserDefault.h"
#include "engine/testing/FrameDriver.h"
#include "gameserver/SenderRateLimit.h"
#include "model/GameplayConfig.h"
#include "sfs/PublicMessageRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/SmartFox.h"
#include "support/ScreenTest.h"
#include "table/TableScene.h"
#include "table/popups/ChatLayer.h"
#include "table/popups/ChatMessage.h"
#include "table/widgets/InGameMenuLayer.h"

namespace {

class ChatFlowTest : public SceneOnZoneTest {
protected:
    void SetUp() override {
        SceneOnZoneTest::SetUp();
        if (HasFatalFailure()) return;
        GameplayConfig::CHAT_MESSAGE_TIME = 10;
        clearLines();
        // The phrases are kept in the device's settings, which outlive a run: a list grown by
        // earlier runs scrolls the first row, the one a test taps, out of sight.
        engine::UserDefault::getInstance()->setStringForKey(ChatLayer::kQuickChatKey, "");
    }
    void TearDown() override {
        clearLines();
        SceneOnZoneTest::TearDown();
    }
    static void clearLines() {
        TableScene::chatLines(TableMode::ThreeDice()).clear();
        TableScene::chatLines(TableMode::OneDie()).clear();
    }

    // The user at the table with the chat screen open, and another player in the same room.
    ChatLayer* enterBoth() {
        enterAs(kPlayer);
        other = &login(kGuest);
        EXPECT_TRUE(join(*other, table));
        pump();
        InGameMenuLayer* bar = GetParam() ? InGameMenu_1_XiNgau_Layer::existingInstance()
                                          : InGameMenuLayer::existingInstance();
        EXPECT_NE(bar, nullptr);
        if (bar) bar->onTapButtonChatMenuHandle(nullptr);
        ChatLayer* chat = ChatLayer::existingInstance();
        EXPECT_TRUE(chat && chat->getIsInit());
        return chat;
    }
    // What the other player heard, in order.
    std::vector<std::string> heardByOther() const {
        std::vector<std::string> texts;
        for (const auto& entry : other->events.Of(sfs::SFSEvent::PUBLIC_MESSAGE)) {
            auto text = entry.params->Get<std::string>("message");
            if (text) texts.push_back(*text);
        }
        return texts;
    }
    void otherSays(const std::string& text) {
        other->client->Send(boost::make_shared<sfs::PublicMessageRequest>(text, sfs::SFSObject::NewInstance(),
                                                                          other->client->LastJoinedRoom()));
        pump();
    }

    Player* other = nullptr;
};

TEST_P(ChatFlowTest, TypedTextReachesTheRoomCutAndTheOtherPlayersLineHoldsTheNextOne) {
    ChatLayer* chat = enterBoth();
    ASSERT_NE(chat, nullptr);
    chat->historyField->setString(std::string(80, 'x'));
    chat->ButtonHistorySendHandle(nullptr);
    pump();
    EXPECT_EQ(heardByOther(), (std::vector<std::string>{std::string(75, 'x')}));
    const auto& lines = TableScene::chatLines(mode());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->isMe);

    // Four seconds after the user's message the other player speaks.
    engine::testing::stepTime(4.05, 1.f / 60.f);
    otherSays("Chào bạn");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->text, "Chào bạn");
    EXPECT_FALSE(lines[1]->isMe);
    EXPECT_FALSE(chat->canSend) << "a message of the room holds the next typed one";
    chat->historyField->setString("trả lời");
    chat->ButtonHistorySendHandle(nullptr);
    pump();
    EXPECT_EQ(heardByOther().size(), 2u) << "the user's first and the other's, not the refused one";
    EXPECT_EQ(lines.back()->text, "Bạn chỉ có thể gửi tin sau 6 giây.");
    EXPECT_EQ(lines.back()->sender, "Kivra");
}

TEST_P(ChatFlowTest, PhrasesAndEmoticonsPastTheZonesLimitAreDropped) {
    ChatLayer* chat = enterBoth();
    ASSERT_NE(chat, nullptr);
    chat->AddNewQuickChat("Chúc may mắn");
    for (int i = 0; i < sim::SenderRateLimit::kChatMessagesPerWindow + 1; ++i) {
        chat->ButtonTabChangeAction(ChatLayer::TAB_EMOTICON);
        ASSERT_TRUE(test_support::ScreenTest::tap("PanelEmotion/ListView/Item/Button0"));
        pump();
    }
    EXPECT_EQ(heardByOther().size(), static_cast<std::size_t>(sim::SenderRateLimit::kChatMessagesPerWindow))
        << "the last went over the limit";
    EXPECT_EQ(TableScene::chatLines(mode()).size(), static_cast<std::size_t>(sim::SenderRateLimit::kChatMessagesPerWindow))
        << "nobody heard it, the user neither";

    advance(1000.0 * zone->settings().chatSeconds);
    chat->ButtonTabChangeAction(ChatLayer::TAB_QUICK_CHAT);
    ASSERT_TRUE(test_support::ScreenTest::tap("PanelQuickChat/ListView/ItemText"));
    pump();
    EXPECT_EQ(heardByOther().back(), "Chúc may mắn") << "a new window";
}

INSTANTIATE_TEST_SUITE_P(BothModes, ChatFlowTest, ::testing::Values(0, 1));

}  // namespace
