// The client's queue, where a transport that decodes builds each message in its own slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sfs/ClientInbox.h"

namespace {

using sfs::ClientInbox;
using sfs::ServerMessage;

// Fills the message with `text`, or refuses it halfway, as a decoder meeting a bad body.
struct Filler final : sfs::TransportSink::Builder {
    Filler(std::string text, bool whole) : text(std::move(text)), whole(whole) {}
    bool Build(ServerMessage& message) override {
        ++calls;
        message.kind = ServerMessage::Kind::EXTENSION_RESPONSE;
        message.text = text;
        // By now the message is filled even if the answer is false, so the inbox has to discard
        // what was written.
        return whole;
    }
    std::string text;
    bool whole;
    int calls = 0;
};

std::vector<std::string> Texts(ClientInbox& inbox) {
    std::vector<ServerMessage> batch;
    // Takes the messages out, so a second call in a row finds the inbox empty.
    inbox.TakeAll(batch);
    std::vector<std::string> texts;
    for (const auto& message : batch) texts.push_back(message.text);
    return texts;
}

TEST(ClientInbox, BuiltMessagesQueueInOrderWithDeliveredOnesAndRefusedOnesLeaveNoTrace) {
    ClientInbox inbox;
    Filler first("a", true);
    Filler refused("half", false);
    Filler last("c", true);
    EXPECT_TRUE(inbox.DeliverBuilt(first));
    EXPECT_FALSE(inbox.DeliverBuilt(refused));
    // An ordinary delivery shares the queue with built ones. The refused message left no slot, so
    // "b" follows "a" directly.
    inbox.Deliver(ServerMessage::ExtensionResponse("b", sfs::SFSObject::NewInstance()));
    EXPECT_TRUE(inbox.DeliverBuilt(last));
    EXPECT_EQ(Texts(inbox), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Texts(inbox).empty());
}

TEST(ClientInbox, AClosedInboxStillHasTheMessageBuiltSoARefusalIsHeardButKeepsNothing) {
    ClientInbox inbox;
    inbox.Close();
    Filler whole("a", true);
    Filler refused("half", false);
    // The result is the builder's own verdict, not whether the message was kept: true here,
    // although the closed inbox stays empty.
    EXPECT_TRUE(inbox.DeliverBuilt(whole));
    EXPECT_FALSE(inbox.DeliverBuilt(refused));
    // One call each: closing does not skip the building, which is how a refusal can still be
    // noticed.
    EXPECT_EQ(whole.calls + refused.calls, 2);
    EXPECT_TRUE(Texts(inbox).empty());
}

}  // namespace
