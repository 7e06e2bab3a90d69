// "invite_user" from a table reaches a user in the lobby as an INVITATION.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "ZoneFixture.h"
#include "gameserver/SenderRateLimit.h"
#include "sfs/Invitation.h"
#include "sfs/SFSEvent.h"

using sfs::SFSDataType;
using sfs::SFSEvent;

namespace {

// Drives "invite_user" between two logged-in clients and checks what arrives, and what does not. A
// test seats the inviter with join, sends the request through invite, then reads the INVITATION
// events each player's client recorded. The three tests cover the payload and its acceptance, the
// conditions under which nothing is relayed, and the limit counted per sender. Requests are
// answered asynchronously, so settle has to run between a send and any look at the events.
class Invitations : public ZoneFixture {
protected:
    void join(Player& player, const std::string& table) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutUtfString("roomName", table);
        send(player, "join", params);
        settle();
        ASSERT_EQ(player.client->JoinedRooms().size(), 1u);
    }

    // An empty optional leaves the "invitee" key out altogether, which differs from sending an
    // empty string. Events are cleared before the send, so a test sees only what this one request
    // caused.
    void invite(Player& from, const std::optional<std::string>& invitee) {
        auto params = sfs::SFSObject::NewInstance();
        if (invitee) params->PutUtfString("invitee", *invitee);
        clearEvents();
        send(from, "invite_user", params);
        settle();
    }
};

TEST_F(Invitations, RelaysTheTableToTheInviteeWithWhatTheLobbyReads) {
    Player& inviter = login(kRich);
    Player& invitee = login(kPlayer);
    const std::string table = tableOf(5000, 1);
    join(inviter, table);

    invite(inviter, std::to_string(kPlayer.id));

    auto received = invitee.events.Of(SFSEvent::INVITATION);
    ASSERT_EQ(received.size(), 1u);
    auto invitation = received[0].params->Get<sfs::Invitation>("invitation");
    ASSERT_TRUE(invitation);
    auto params = invitation->Params();
    // Types are checked apart from values because the lobby reads each key as a given type. The
    // balance is not the 5000 handed to tableOf: a table of 5000 carries a roombalance of 100000.
    EXPECT_EQ(params->GetDataType("roombalance"), SFSDataType::INT);
    EXPECT_EQ(params->GetDataType("roomMode"), SFSDataType::INT);
    EXPECT_EQ(params->GetDataType("roomName"), SFSDataType::UTF_STRING);
    EXPECT_EQ(*params->GetInt("roombalance"), 100000);
    EXPECT_EQ(*params->GetInt("roomMode"), 1);
    EXPECT_EQ(*params->GetUtfString("roomName"), table);
    ASSERT_TRUE(invitation->Inviter());
    auto name = invitation->Inviter()->GetVariable("displayname");
    ASSERT_TRUE(name && name->GetStringValue());
    EXPECT_EQ(*name->GetStringValue(), "Đại Gia");
    // Nothing answers the inviter.
    EXPECT_TRUE(inviter.events.Of(SFSEvent::EXTENSION_RESPONSE).empty());

    // Accepting is a plain "join" of the named room.
    auto accept = sfs::SFSObject::NewInstance();
    // The name comes out of the invitation rather than from the local table, which proves that the
    // payload alone is enough to get to the room.
    accept->PutUtfString("roomName", *params->GetUtfString("roomName"));
    send(invitee, "join", accept);
    settle();
    ASSERT_EQ(invitee.client->JoinedRooms().size(), 1u);
    EXPECT_EQ(invitee.client->JoinedRooms()[0]->Name(), table);
}

TEST_F(Invitations, RelaysNothingOutsideATableToTheLobby) {
    struct Case {
        const char* label;
        bool inviterSeated;
        bool inviteeSeated;
        std::optional<std::string> invitee;  // none: the key is left out
    };
    // Each row spoils one condition of the relay and keeps the others as good as it can, so a
    // failure points at that condition.
    const Case cases[] = {
        {"inviter at no table", false, false, std::to_string(kPlayer.id)},
        {"invitee already at a table", true, true, std::to_string(kPlayer.id)},
        {"invitee not logged in", true, false, std::to_string(kGuest.id)},
        {"invitee is the inviter", true, false, std::to_string(kRich.id)},
        {"no invitee", true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Player& inviter = login(kRich);
        Player& invitee = login(kPlayer);
        if (c.inviterSeated) join(inviter, tableOf(1000, 0));
        if (c.inviteeSeated) join(invitee, tableOf(5000, 0));

        invite(inviter, c.invitee);

        // Both sides are checked because a self-invitation would show up at the inviter, not at
        // the invitee.
        EXPECT_TRUE(invitee.events.Of(SFSEvent::INVITATION).empty());
        EXPECT_TRUE(inviter.events.Of(SFSEvent::INVITATION).empty());
        inviter.client->Disconnect();
        invitee.client->Disconnect();
        settle();
    }
}

// Each invitation replaces the invitee's box: a flood of them from one sender is cut to a
// few a window, and a new login does not start the count again.
TEST_F(Invitations, ASendersInvitationsAreLimitedAcrossLogins) {
    // The clock lambda shares ownership of this value, so it stays valid for as long as the zone
    // holds a copy, and the atomic lets the test move time while the zone may be reading it.
    auto nowMs = std::make_shared<std::atomic<double>>(1.7e12);
    sim::GameServerSimulator::Options options;
    options.clock = [nowMs] { return nowMs->load(); };
    options.manualRounds = true;
    restartZone(options);
    Player& inviter = login(kRich);
    Player& invitee = login(kPlayer);
    const std::string table = tableOf(5000, 1);
    join(inviter, table);
    clearEvents();
    auto params = sfs::SFSObject::NewInstance();
    params->PutUtfString("invitee", std::to_string(kPlayer.id));
    for (int i = 0; i < 1000; ++i) send(inviter, "invite_user", params);
    settle();
    EXPECT_EQ(invitee.events.Of(SFSEvent::INVITATION).size(),
              static_cast<std::size_t>(sim::SenderRateLimit::kInvitationsPerWindow));

    Player& again = login(kRich);
    join(again, table);
    invite(again, std::to_string(kPlayer.id));
    EXPECT_TRUE(invitee.events.Of(SFSEvent::INVITATION).empty());

    // The window is in seconds and the clock in milliseconds, hence the factor 1000. Moving on by
    // exactly one window must already be enough for the next invitation to pass.
    nowMs->store(nowMs->load() + 1000.0 * sim::SenderRateLimit::kInvitationWindowSeconds);
    invite(again, std::to_string(kPlayer.id));
    EXPECT_EQ(invitee.events.Of(SFSEvent::INVITATION).size(), 1u);
}

}  // namespace
