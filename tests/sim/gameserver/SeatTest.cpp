// Seats at a table as the zone keeps them: "sit_down" with its codes, the seat's room
// variable for everyone, seats freed by leaving, and the standard messages a table
// relies on (leaving, pings, public messages).
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <atomic>
#include <memory>
#include <string>

#include "TableFixture.h"
#include "gameserver/SenderRateLimit.h"
#include "sfs/LeaveRoomRequest.h"
#include "sfs/PublicMessageRequest.h"
#include "sfs/RoomVariable.h"
#include "sfs/SFSEvent.h"
#include "sfs/User.h"
#include "table/TableProtocol.h"

namespace P = TableProtocol;
namespace E = TableProtocol::Error;
using sfs::SFSEvent;

namespace {

constexpr std::int32_t kThree = sim::GameplaySettings::kThreeDice;

// Reads the seat as this viewer's client knows it, in the room it joined last. An empty string is
// a free seat; the two bracketed texts keep a missing room and a missing variable apart from that,
// so a test expecting "" cannot pass by accident.
std::string seatOn(const Player& viewer, std::int32_t seat) {
    auto room = viewer.client->LastJoinedRoom();
    if (!room) return "<no room>";
    auto variable = room->GetVariable(P::seatVariable(seat));
    if (!variable || !variable->GetStringValue()) return "<none>";
    return *variable->GetStringValue();
}

// The text form of the id is what seat variables, the dealer variable and user names hold.
std::string idOf(const Account& account) { return std::to_string(account.id); }

class Seats : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // tableOf would run on a zone that may not have started.
        if (HasFatalFailure()) return;
        table = tableOf(1000, kThree);
    }

    // The "error" of the one "sit_down_response" the player got since the last clear.
    std::int32_t sitDown(Player& player, std::int32_t slot) {
        // Cleared before sending, so a reply to an earlier attempt is not counted. Anything else
        // the player had recorded is lost as well.
        player.events.Clear();
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt(P::KEY_SLOT, slot);
        sendToTable(player, P::SIT_DOWN, params);
        auto replies = player.events.Replies(P::SIT_DOWN_RESPONSE);
        if (replies.size() != 1) {
            // The ASSERT macros need a void function, so the failure is recorded by hand and -100
            // merely gives the caller something to return.
            ADD_FAILURE() << replies.size() << " replies to sit_down";
            return -100;
        }
        const std::int32_t code = *replies[0]->GetInt(P::KEY_ERROR);
        // Each call checks the text along with the code: empty on success, the protocol's own
        // wording for that code on a refusal.
        const std::string expected =
            code == P::ERROR_NONE ? "" : P::errorText(P::SIT_DOWN_RESPONSE, code);
        EXPECT_EQ(*replies[0]->GetUtfString(P::KEY_MESSAGE), expected);
        return code;
    }

    // Names the house by writing the dealer variable on the zone directly, without any request
    // from a client. The settle() lets the zone and the clients take it in before the next step.
    void makeHouse(const Account& account) {
        ASSERT_TRUE(zone->setRoomVariables(
            table,
            {boost::make_shared<sfs::RoomVariable>(P::RoomVar::DEALER_ID.name, idOf(account))}));
        settle();
    }

    std::string table;
};

TEST_F(Seats, ASeatTakenIsToldToTheWholeTable) {
    Player& sitter = login(kPlayer);
    Player& neighbour = login(kGuest);
    ASSERT_TRUE(join(sitter, table));
    ASSERT_TRUE(join(neighbour, table));

    EXPECT_EQ(sitDown(sitter, 4), P::ERROR_NONE);

    EXPECT_EQ(seatOn(sitter, 4), idOf(kPlayer));
    EXPECT_EQ(seatOn(neighbour, 4), idOf(kPlayer));
    // The reply goes to the one who asked; the neighbour learns of the seat from the room variable
    // alone.
    EXPECT_TRUE(neighbour.events.Replies(P::SIT_DOWN_RESPONSE).empty());
}

struct Refusal {
    // Becomes part of the test's name, so it has to be unique among the cases and hold only
    // letters, digits and spaces.
    const char* what;
    // What the client asks for; -1 stands for any free seat.
    std::int32_t slot;
    std::int32_t code;
};

class SitDownRefusals : public Seats, public ::testing::WithParamInterface<Refusal> {};

// The neighbour sits on seat 2 and the sitter on seat 5 before each case.
TEST_P(SitDownRefusals, LeaveTheSeatsAsTheyWere) {
    const Refusal& c = GetParam();
    Player& sitter = login(kPlayer);
    Player& neighbour = login(kGuest);
    ASSERT_TRUE(join(sitter, table));
    ASSERT_TRUE(join(neighbour, table));
    ASSERT_EQ(sitDown(neighbour, 2), P::ERROR_NONE);
    ASSERT_EQ(sitDown(sitter, 5), P::ERROR_NONE);

    // The sitter already has seat 5, so a slot that exists is refused for that reason, whatever
    // the state of the seat asked for.
    EXPECT_EQ(sitDown(sitter, c.slot), c.code);

    // Goes over the whole table through the neighbour's client, so a seat wrongly given, moved or
    // freed shows up, not just the one asked for.
    for (std::int32_t seat = 0; seat < P::SEAT_COUNT; ++seat) {
        const std::string expected = seat == 2 ? idOf(kGuest) : seat == 5 ? idOf(kPlayer) : "";
        EXPECT_EQ(seatOn(neighbour, seat), expected) << "seat " << seat;
    }
}

// The cases also fix the order of the checks. Slots 10 and -2 are invalid even for a seated
// player, so the range comes first. Seat 2 is taken, yet the answer is "already seated", so the
// sitter's own seat is looked at before the wanted one.
INSTANTIATE_TEST_SUITE_P(Codes, SitDownRefusals,
                         ::testing::Values(Refusal{"taken", 2, E::SEAT_ALREADY_SEATED},
                                           Refusal{"another free seat", 7, E::SEAT_ALREADY_SEATED},
                                           Refusal{"any free seat", -1, E::SEAT_ALREADY_SEATED},
                                           Refusal{"own seat", 5, E::SEAT_ALREADY_SEATED},
                                           Refusal{"past the last", 10, E::SEAT_INVALID},
                                           Refusal{"below any", -2, E::SEAT_INVALID}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // Test names may not contain spaces, so "own seat" becomes
                             // "own_seat".
                             std::string name = info.param.what;
                             for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

TEST_F(Seats, ATakenSeatIsRefusedToAStandingPlayer) {
    Player& first = login(kPlayer);
    Player& second = login(kGuest);
    ASSERT_TRUE(join(first, table));
    ASSERT_TRUE(join(second, table));
    ASSERT_EQ(sitDown(first, 3), P::ERROR_NONE);

    // The second player has no seat, so here the state of the wanted seat decides the code, unlike
    // in the refusals above.
    EXPECT_EQ(sitDown(second, 3), E::SEAT_TAKEN);
    EXPECT_EQ(seatOn(second, 3), idOf(kPlayer));
}

TEST_F(Seats, ASitDownWithoutASlotIsInvalid) {
    Player& sitter = login(kPlayer);
    ASSERT_TRUE(join(sitter, table));
    // sitDown() always puts a slot, so the command is sent bare; sendToTable turns the missing
    // parameters into an empty object.
    sendToTable(sitter, P::SIT_DOWN);
    auto replies = sitter.events.Replies(P::SIT_DOWN_RESPONSE);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), E::SEAT_INVALID);
}

TEST_F(Seats, TheHouseCannotSit) {
    Player& house = login(kRich);
    ASSERT_TRUE(join(house, table));
    makeHouse(kRich);

    // Seat 0 exists and is free, which leaves being the house as the only ground for refusal.
    // Asking for any seat with -1 must not get round it.
    EXPECT_EQ(sitDown(house, 0), E::SEAT_HOUSE_CANNOT_SIT);
    EXPECT_EQ(sitDown(house, -1), E::SEAT_HOUSE_CANNOT_SIT);
    EXPECT_EQ(seatOn(house, 0), "");
}

TEST_F(Seats, AnyFreeSeatIsTheFirstFreeUntilTheTableIsFull) {
    // The pointers are held while further players log in, so login() has to return references that
    // stay valid.
    std::vector<Player*> sitters = {&login(kRich), &login(kPlayer), &login(kPoor)};
    for (const Account& filler : kFillers) sitters.push_back(&login(filler));
    Player& last = login(kGuest);
    for (Player* p : sitters) ASSERT_TRUE(join(*p, table));
    ASSERT_TRUE(join(last, table));

    // With seat 1 gone, the next asker gets 0 and the one after skips to 2. From there filler k
    // lands on seat k + 3, so the seventh, kFillers[6], takes seat 9, the last one.
    ASSERT_EQ(sitDown(*sitters[0], 1), P::ERROR_NONE);  // seat 0 stays free for a while
    for (std::size_t i = 1; i < sitters.size(); ++i)
        ASSERT_EQ(sitDown(*sitters[i], -1), P::ERROR_NONE) << "sitter " << i;
    EXPECT_EQ(seatOn(last, 0), idOf(kPlayer));
    EXPECT_EQ(seatOn(last, 2), idOf(kPoor));
    EXPECT_EQ(seatOn(last, 9), idOf(kFillers[6]));

    // Any free seat on a full table is answered as taken, not as invalid.
    EXPECT_EQ(sitDown(last, -1), E::SEAT_TAKEN);
}

TEST_F(Seats, LeavingFreesTheSeatAndIsToldToEveryoneTheLeaverIncluded) {
    Player& leaver = login(kPlayer);
    Player& neighbour = login(kGuest);
    ASSERT_TRUE(join(leaver, table));
    ASSERT_TRUE(join(neighbour, table));
    ASSERT_EQ(sitDown(leaver, 6), P::ERROR_NONE);
    clearEvents();

    leaver.client->Send(boost::make_shared<sfs::LeaveRoomRequest>(leaver.client->LastJoinedRoom()));
    settle();

    // The leaver hears its own exit too, once, like those who stay.
    for (Player* p : {&leaver, &neighbour}) {
        auto exits = p->events.Of(SFSEvent::USER_EXIT_ROOM);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0].params->Get<sfs::User>("user")->Name(),
                  idOf(kPlayer));
    }
    EXPECT_EQ(seatOn(neighbour, 6), "");
    // A cleared variable alone would not prove much; the zone must also give the seat to somebody
    // else.
    EXPECT_EQ(sitDown(neighbour, 6), P::ERROR_NONE);
}

TEST_F(Seats, StandingUpFreesTheSeat) {
    Player& sitter = login(kPlayer);
    ASSERT_TRUE(join(sitter, table));
    ASSERT_EQ(sitDown(sitter, 8), P::ERROR_NONE);

    sendToTable(sitter, P::STAND_UP);

    EXPECT_EQ(seatOn(sitter, 8), "");
    // Asks for a different seat: had the zone still counted the player as seated, the answer would
    // be SEAT_ALREADY_SEATED.
    EXPECT_EQ(sitDown(sitter, 1), P::ERROR_NONE);
}

TEST_F(Seats, ALeavingHouseLeavesTheTableWithoutOne) {
    Player& house = login(kRich);
    Player& neighbour = login(kGuest);
    ASSERT_TRUE(join(house, table));
    ASSERT_TRUE(join(neighbour, table));
    makeHouse(kRich);

    house.client->Send(boost::make_shared<sfs::LeaveRoomRequest>(house.client->LastJoinedRoom()));
    settle();

    auto dealer = neighbour.client->LastJoinedRoom()->GetVariable(P::RoomVar::DEALER_ID.name);
    // The variable stays in the room and is emptied, so clients see a value change rather than a
    // removal.
    ASSERT_TRUE(dealer);
    EXPECT_EQ(*dealer->GetStringValue(), "");
}

TEST_F(Seats, PublicMessagesComeBackToTheSenderAndReachTheTable) {
    Player& sender = login(kPlayer);
    Player& neighbour = login(kGuest);
    ASSERT_TRUE(join(sender, table));
    ASSERT_TRUE(join(neighbour, table));
    clearEvents();

    sender.client->Send(boost::make_shared<sfs::PublicMessageRequest>(
        "Chào cả bàn", sfs::SFSObject::NewInstance(), sender.client->LastJoinedRoom()));
    settle();

    // The sender is in the loop because it gets its own line back through the zone, exactly once,
    // and the accented text must arrive unchanged.
    for (Player* p : {&sender, &neighbour}) {
        auto lines = p->events.Of(SFSEvent::PUBLIC_MESSAGE);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(*lines[0].params->Get<std::string>("message"), "Chào cả bàn");
        EXPECT_EQ(lines[0].params->Get<sfs::User>("sender")->Name(),
                  idOf(kPlayer));
    }
}

TEST_F(Seats, AChatLineLongerThanAClientSendsIsDroppedUnheard) {
    Player& sender = login(kPlayer);
    Player& neighbour = login(kGuest);
    ASSERT_TRUE(join(sender, table));
    ASSERT_TRUE(join(neighbour, table));
    const std::string longest(P::CHAT_MAX_BYTES, 'a');
    // One byte over the limit, then far over it, then exactly at it. The valid line goes last, so
    // its arrival also shows that the long ones did not cost the sender its connection.
    for (const std::string& line : {longest + "b", std::string(1000000, 'x'), longest}) {
        sender.client->Send(boost::make_shared<sfs::PublicMessageRequest>(
            line, sfs::SFSObject::NewInstance(), sender.client->LastJoinedRoom()));
    }
    clearEvents();
    settle();

    for (Player* p : {&sender, &neighbour}) {
        auto lines = p->events.Of(SFSEvent::PUBLIC_MESSAGE);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(*lines[0].params->Get<std::string>("message"), longest);
    }
}

TEST_F(Seats, TheChatCountOutlivesANewLogin) {
    Player& first = login(kPlayer);
    Player& neighbour = login(kGuest);
    ASSERT_TRUE(join(first, table));
    ASSERT_TRUE(join(neighbour, table));
    auto say = [&](Player& sender, const std::string& text) {
        sender.client->Send(boost::make_shared<sfs::PublicMessageRequest>(
            text, sfs::SFSObject::NewInstance(), sender.client->LastJoinedRoom()));
        // Lets the zone handle each line before the next is sent.
        settle();
    };
    // Uses up the whole allowance of one window while the clock stands still.
    for (int i = 0; i < sim::SenderRateLimit::kChatMessagesPerWindow; ++i) say(first, "câu " + std::to_string(i));
    Player& again = login(kPlayer);  // the older session is logged out
    ASSERT_TRUE(join(again, table));
    neighbour.events.Clear();

    say(again, "lại đây");
    // The new session has not said anything yet, so the silence shows that the count belongs to
    // the account and not to the session.
    EXPECT_TRUE(neighbour.events.Of(SFSEvent::PUBLIC_MESSAGE).empty());
    // Seconds to milliseconds: one full window after the first lines, they have all left it and
    // the same text is heard.
    advance(1000.0 * zone->settings().chatSeconds);
    say(again, "lại đây");
    EXPECT_EQ(neighbour.events.Of(SFSEvent::PUBLIC_MESSAGE).size(), 1u);
}

TEST_F(Seats, PingsAreAnsweredForTheLagMeter) {
    Player& player = login(kPlayer);
    ASSERT_TRUE(join(player, table));
    auto nowMs = std::make_shared<std::atomic<std::int64_t>>(1000);
    // The client gets a clock of its own, apart from the zone's. The lambda holds a share of it,
    // so the value outlives the test body if the client still asks for the time.
    player.client->SetClock([nowMs] { return nowMs->load(); });
    player.client->EnableLagMonitor(true, 4, 10);
    clearEvents();

    player.client->ProcessEvents();  // the first ping goes out
    // The answer must be waiting before the clock moves. The ping leaves at 1000 and the pong is
    // processed at 1320, which makes the lag 320; moving the clock before the ping went out would
    // measure nothing.
    ASSERT_TRUE(zone->waitIdle());
    nowMs->store(1320);
    player.client->ProcessEvents();

    auto pongs = player.events.Of(SFSEvent::PING_PONG);
    ASSERT_EQ(pongs.size(), 1u);
    EXPECT_EQ(*pongs[0].params->Get<std::int32_t>("lagValue"), 320);
}

}  // namespace
