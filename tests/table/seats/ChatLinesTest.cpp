// Public messages at the table become the room's chat lines: who said it, the user's own
// marked, the newest 21 kept per mode.
#include <boost/make_shared.hpp>

#include "TableFixture.h"
#include "model/SmartFoxConnection.h"
#include "sfs/LoginRequest.h"
#include "sfs/PublicMessageRequest.h"
#include "sfs/SmartFox.h"
#include "table/TableScene.h"
#include "table/popups/ChatMessage.h"

namespace table_test {
namespace {

class ChatLinesTest : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // The lines are reached through a static call, without a scene, so they are emptied for
        // both modes here and again in TearDown; lines left by an earlier test would break the
        // exact counts below.
        TableScene::chatLines(TableMode::ThreeDice()).clear();
        TableScene::chatLines(TableMode::OneDie()).clear();
    }
    void TearDown() override {
        TableScene::chatLines(TableMode::ThreeDice()).clear();
        TableScene::chatLines(TableMode::OneDie()).clear();
        TableTest::TearDown();
    }
    // Speaks as the user, into the room the client joined last, so enterTable has to come first.
    // The sync lets the server's echo come back, since the chat line is made from the echo.
    void say(const std::string& text) {
        auto client = SmartFoxConnection::Instance()->client;
        client->Send(boost::make_shared<sfs::PublicMessageRequest>(text, sfs::SFSObject::NewInstance(),
                                                                   client->LastJoinedRoom()));
        sync();
    }
};

TEST_P(ChatLinesTest, TheUsersOwnEchoIsMarkedAsTheirs) {
    enterTable(GetParam());
    say("Xin chào");
    const auto& lines = TableScene::chatLines(mode());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->sender, "Nguoi Choi");
    EXPECT_EQ(lines[0]->text, "Xin chào");
    EXPECT_TRUE(lines[0]->isMe);
    const TableMode& other = GetParam() ? TableMode::ThreeDice() : TableMode::OneDie();
    EXPECT_TRUE(TableScene::chatLines(other).empty()) << "each mode keeps its own lines";
}

TEST_P(ChatLinesTest, AnUnnamedSenderIsAnonymousAndTheTwentySecondLineDropsTheFirst) {
    enterTable(GetParam());
    // Another player without a display name at the table.
    auto other = boost::make_shared<sfs::SmartFox>(false);
    // This client is not the shared connection's, so the two waits pump its events themselves
    // while they poll.
    other->Connect(kHost, kPort);
    ASSERT_TRUE(waitUntil([&] {
        other->ProcessEvents();
        return other->IsConnected();
    }));
    other->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kOther), "token", "Tolvane"));
    ASSERT_TRUE(waitUntil([&] {
        other->ProcessEvents();
        return other->MySelf() != nullptr;
    }));
    server_->Server().JoinRoom(kOther, roomId_);
    sync();
    // With a limit of 21, the 22nd message pushes out "dòng 1": the front is then "dòng 2" and the
    // back "dòng 22".
    for (int i = 1; i <= 22; ++i) {
        server_->Server().SendPublicMessage(roomId_, kOther, "dòng " + std::to_string(i));
    }
    sync();
    const auto& lines = TableScene::chatLines(mode());
    ASSERT_EQ(lines.size(), TableScene::kChatLines);
    EXPECT_EQ(lines.front()->text, "dòng 2");
    EXPECT_EQ(lines.back()->text, "dòng 22");
    // The sender logged in but has no display name, and the line shows the anonymous label instead
    // of the id.
    EXPECT_EQ(lines.back()->sender, "Ẩn danh");
    EXPECT_FALSE(lines.back()->isMe);
    other->Disconnect();
}

INSTANTIATE_TEST_SUITE_P(BothModes, ChatLinesTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace table_test
