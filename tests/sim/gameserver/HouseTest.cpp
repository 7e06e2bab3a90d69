// The house of a table as the zone keeps it: registering and quitting with their codes,
// the hand-over at the next round, the kicks, the door sale with its codes, the house's
// option, the door totals, and who pays whom when doors were sold.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LeaveRoomRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSEvent.h"
#include "table/TableProtocol.h"
#include "table/popups/PlayHistoryProtocol.h"

namespace H = PlayHistoryProtocol;
namespace P = TableProtocol;
namespace E = TableProtocol::Error;
namespace S = TableProtocol::State;

namespace {

constexpr std::int32_t kThree = sim::GameplaySettings::kThreeDice;
constexpr std::int32_t kOne = sim::GameplaySettings::kOneDie;

std::string idOf(const Account& account) { return std::to_string(account.id); }

std::string roomString(const Player& viewer, const std::string& name) {
    auto room = viewer.client->LastJoinedRoom();
    auto variable = room ? room->GetVariable(name) : nullptr;
    if (!variable || !variable->GetStringValue()) return "<none>";
    return *variable->GetStringValue();
}

// Wraps each house command in a method that sends it and returns the code of its reply, so the
// tests read as a list of requests and expected answers. Most tests use a three-dice table of type
// 1000; a test may point `table` elsewhere as long as it does so before anyone joins.
class House : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        if (HasFatalFailure()) return;
        table = tableOf(1000, kThree);
    }

    // The "error" of the one reply `reply` the player got to `command`.
    std::int32_t ask(Player& player, const std::string& command, const std::string& reply,
                     boost::shared_ptr<sfs::SFSObject> params = nullptr) {
        // Earlier events are dropped so that exactly one reply can be demanded. A test that still
        // needs older events must read them before calling this.
        player.events.Clear();
        sendToTable(player, command, params);
        auto replies = player.events.Replies(reply);
        if (replies.size() != 1) {
            ADD_FAILURE() << replies.size() << " replies " << reply << " to " << command;
            // The failure is already recorded; a number is returned because the function must
            // return one. `lastMessage` then keeps the text of an earlier request.
            return -100;
        }
        // The message is read from successes as well, so every reply has to carry one, even if it
        // is empty.
        lastMessage = *replies[0]->GetUtfString(P::KEY_MESSAGE);
        return *replies[0]->GetInt(P::KEY_ERROR);
    }

    std::int32_t registerHouse(Player& player) {
        return ask(player, P::REGISTER_DEALER, P::REGISTER_DEALER_RESPONSE);
    }
    std::int32_t cancelHouse(Player& player) { return ask(player, P::CANCEL_DEALER, P::CANCEL_DEALER_RESPONSE); }

    static boost::shared_ptr<sfs::SFSObject> door(std::int32_t number) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt(P::KEY_SLOT, number);
        return params;
    }
    std::int32_t release(Player& player, std::int32_t number) {
        return ask(player, P::RELEASE_DEALER_SLOT, P::RELEASE_DEALER_SLOT_RESPONSE, door(number));
    }
    std::int32_t take(Player& player, std::int32_t number) {
        return ask(player, P::GET_DEALER_SLOT, P::GET_DEALER_SLOT_RESPONSE, door(number));
    }
    std::int32_t setOption(Player& player, std::int32_t option, std::int32_t value) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt(P::KEY_OPTION, option);
        params->PutInt(P::KEY_VALUE, value);
        return ask(player, P::SET_OPTION, P::SET_OPTION_RESPONSE, params);
    }

    // The rich player is the house of a table where the player and the guest sit.
    void threeAtTable(Player*& house, Player*& player, Player*& guest) {
        // The players come back through pointers because ASSERT works only in functions returning
        // void. If one of these assertions fails, just this helper ends and the calling test goes
        // on.
        house = &login(kRich);
        player = &login(kPlayer);
        guest = &login(kGuest);
        ASSERT_TRUE(join(*house, table));
        ASSERT_TRUE(join(*player, table));
        ASSERT_TRUE(join(*guest, table));
        // Registered before any round is started, so the rich player is the house at once and not
        // from the next round.
        ASSERT_EQ(registerHouse(*house), P::ERROR_NONE);
    }

    // The player is the house of the table, where the rich player has 100.000 on door 1
    // of a round whose roll will be 1 1 1 (it costs the house 300.000).
    void richBetsAgainstPlayersHouse(Player*& house, Player*& rich) {
        house = &login(kPlayer);
        rich = &login(kRich);
        ASSERT_TRUE(join(*house, table));
        ASSERT_TRUE(join(*rich, table));
        ASSERT_EQ(registerHouse(*house), P::ERROR_NONE);
        // The roll is fixed before the table moves on, so it applies to the round in which the bet
        // below is placed.
        ASSERT_TRUE(zone->setNextRoll(table, {1, 1, 1}));
        advanceToState(*house, S::BETTING);
        bet(*rich, 1, 100000, 1);
    }

    std::string table;
    std::string lastMessage;
};

TEST_F(House, ARegistrationBetweenRoundsMakesTheHouseAtOnce) {
    Player& rich = login(kRich);
    Player& neighbour = login(kPlayer);
    ASSERT_TRUE(join(rich, table));
    ASSERT_TRUE(join(neighbour, table));
    // The neighbour's view is checked next, not the requester's, to show that the change reaches
    // the whole table.
    EXPECT_EQ(registerHouse(rich), P::ERROR_NONE);
    EXPECT_EQ(roomString(neighbour, P::RoomVar::DEALER_ID.name), idOf(kRich));
    EXPECT_NE(roomString(neighbour, P::RoomVar::DEALER_DISPLAY_NAME.name), "");
}

TEST_F(House, RegistrationsAreRefusedWithTheirCodes) {
    Player& poor = login(kPoor);
    Player& rich = login(kRich);
    Player& player = login(kPlayer);
    ASSERT_TRUE(join(poor, table));
    ASSERT_TRUE(join(rich, table));
    ASSERT_TRUE(join(player, table));

    // The poor player has 20.000 coins where 1.000.000 are needed. The refusal must also leave the
    // place free, since the rich player registers right after it.
    EXPECT_EQ(registerHouse(poor), E::REGISTER_HOUSE_NOT_ENOUGH_MONEY);
    EXPECT_EQ(lastMessage, "Bạn cần ít nhất 1.000.000 Xu để làm cái.");
    ASSERT_EQ(registerHouse(rich), P::ERROR_NONE);
    EXPECT_EQ(registerHouse(player), E::REGISTER_HOUSE_EXISTS);
    // The sitting house gets the same code as anyone else; registering twice is not a success.
    EXPECT_EQ(registerHouse(rich), E::REGISTER_HOUSE_EXISTS);
}

TEST_F(House, ARegistrationDuringARoundTakesEffectAtTheNextRound) {
    Player& player = login(kPlayer);
    Player& guest = login(kGuest);
    ASSERT_TRUE(join(player, table));
    ASSERT_TRUE(join(guest, table));
    advanceToState(player, S::BETTING);

    // Success here means "noted for the next round": the current house stays empty and the id
    // appears only in the next-match variable.
    EXPECT_EQ(registerHouse(player), P::ERROR_NONE);
    EXPECT_EQ(roomString(guest, P::RoomVar::DEALER_ID.name), "");
    EXPECT_EQ(roomString(guest, P::RoomVar::DEALER_ID_NEXT_MATCH.name), idOf(kPlayer));
    // The next round's place can be taken once. The code differs from the one for a table that
    // already has a house.
    EXPECT_EQ(registerHouse(guest), E::REGISTER_HOUSE_ALREADY_REGISTERED);
    auto seat = sfs::SFSObject::NewInstance();
    seat->PutInt(P::KEY_SLOT, P::ANY_FREE_SEAT);
    EXPECT_EQ(ask(player, P::SIT_DOWN, P::SIT_DOWN_RESPONSE, seat), E::SEAT_HOUSE_CANNOT_SIT)
        << "the next round's house takes no seat either";

    // At the new round the id moves from one variable to the other; both are checked, so a
    // registration that stayed behind would fail.
    advanceToState(player, S::NEW_ROUND);
    EXPECT_EQ(roomString(guest, P::RoomVar::DEALER_ID.name), idOf(kPlayer));
    EXPECT_EQ(roomString(guest, P::RoomVar::DEALER_ID_NEXT_MATCH.name), "");
}

TEST_F(House, TheHouseHasNoSeat) {
    Player& player = login(kPlayer);
    ASSERT_TRUE(join(player, table));
    auto seat = sfs::SFSObject::NewInstance();
    seat->PutInt(P::KEY_SLOT, 2);
    sendToTable(player, P::SIT_DOWN, seat);
    // The player must really be seated first, otherwise the empty seat at the end would prove
    // nothing.
    ASSERT_EQ(roomString(player, P::seatVariable(2)), idOf(kPlayer));
    ASSERT_EQ(registerHouse(player), P::ERROR_NONE);
    EXPECT_EQ(roomString(player, P::seatVariable(2)), "");
}

TEST_F(House, QuittingIsLockedWhileTheRoundRuns) {
    Player *house, *neighbour, *guest;
    threeAtTable(house, neighbour, guest);
    Player& rich = *house;
    Player& player = *neighbour;

    // Someone who is not the house is told so with the code that releasing a door uses too.
    EXPECT_EQ(cancelHouse(player), E::RELEASE_DOOR_NOT_HOUSE);
    advanceToState(rich, S::BETTING);
    EXPECT_EQ(cancelHouse(rich), E::CANCEL_DEALER_LOCKED);
    EXPECT_EQ(lastMessage, P::errorText(P::CANCEL_DEALER_RESPONSE, E::CANCEL_DEALER_LOCKED));
    EXPECT_EQ(roomString(player, P::RoomVar::DEALER_ID.name), idOf(kRich));

    // The lock ends in the pause after the round, and quitting then works at once and empties the
    // variable for everyone.
    advanceToState(rich, S::WAIT_NEXT_ROUND);
    EXPECT_EQ(cancelHouse(rich), P::ERROR_NONE);
    EXPECT_EQ(roomString(player, P::RoomVar::DEALER_ID.name), "");
}

TEST_F(House, ARegisteredPlayerMayWithdrawBeforeItsRound) {
    Player& player = login(kPlayer);
    ASSERT_TRUE(join(player, table));
    advanceToState(player, S::BETTING);
    ASSERT_EQ(registerHouse(player), P::ERROR_NONE);
    EXPECT_EQ(cancelHouse(player), P::ERROR_NONE);
    EXPECT_EQ(roomString(player, P::RoomVar::DEALER_ID_NEXT_MATCH.name), "");
    // Goes on to the next round because clearing the variable is not enough: the withdrawn player
    // must not become the house there either.
    advanceToState(player, S::NEW_ROUND);
    EXPECT_EQ(roomString(player, P::RoomVar::DEALER_ID.name), "");
}

TEST_F(House, TheHouseCannotBet) {
    Player& rich = login(kRich);
    ASSERT_TRUE(join(rich, table));
    ASSERT_EQ(registerHouse(rich), P::ERROR_NONE);
    // The house has far more than 1000 coins and betting is open, so its role is the only reason
    // left to refuse.
    advanceToState(rich, S::BETTING);
    rich.events.Clear();
    bet(rich, 1, 1000, 1);
    auto replies = rich.events.Replies(P::BET_RESPONSE);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), E::BET_HOUSE_CANNOT_BET);
}

TEST_F(House, ALeavingHouseLeavesTheTableWithoutOne) {
    Player *house, *neighbour, *guest;
    threeAtTable(house, neighbour, guest);
    Player& rich = *house;
    Player& player = *neighbour;
    rich.client->Send(boost::make_shared<sfs::LeaveRoomRequest>(rich.client->LastJoinedRoom()));
    settle();
    EXPECT_EQ(roomString(player, P::RoomVar::DEALER_ID.name), "");
    // Leaving the room frees the place just as quitting does, without a cancel request, and the
    // next player may register straight away.
    EXPECT_EQ(registerHouse(player), P::ERROR_NONE);
}

TEST_F(House, WithoutAHouseTheDoorSaleIsSkipped) {
    Player& player = login(kPlayer);
    ASSERT_TRUE(join(player, table));
    advanceToState(player, S::BETTING_CLOSED);
    // Once the closing phase has run its full time, the table must be waiting for the reveal; with
    // a house the door sale would come in between.
    advance(timings.phaseMs[S::BETTING_CLOSED]);
    EXPECT_EQ(matchState(player), S::AWAIT_REVEAL);
}

TEST_F(House, TheDoorSaleOpensWithEveryDoorTheHouses) {
    Player *rich, *player, *guest;
    threeAtTable(rich, player, guest);
    advanceToState(*rich, S::DOOR_SALE);
    // Nothing has been released yet, so each door still names the house as its holder, as another
    // player sees it.
    for (std::int32_t d = 1; d <= 6; ++d) EXPECT_EQ(roomString(*guest, P::doorOwnerVariable(d)), idOf(kRich)) << d;
    advance(P::DOOR_SALE_WINDOW_MS);
    EXPECT_EQ(matchState(*guest), S::AWAIT_REVEAL);
    // Ownership is shown only during the sale: when its window has passed, the variables are
    // emptied and not left at the house's id.
    for (std::int32_t d = 1; d <= 6; ++d) EXPECT_EQ(roomString(*guest, P::doorOwnerVariable(d)), "") << d;
}

TEST_F(House, ReleasingAndTakingDoorsAnswerTheirCodes) {
    Player *rich, *player, *guest;
    threeAtTable(rich, player, guest);
    Player& poor = login(kPoor);
    ASSERT_TRUE(join(poor, table));
    advanceToState(*rich, S::BETTING);
    // Doors 3 and 5 get bets so that they can be sold; door 4 stays empty for the case of a door
    // without bets.
    bet(*player, 1, 10000, 3);
    bet(*player, 2, 10000, 5);
    // Both requests come too early, while betting is open, and are refused although door 3 already
    // has a bet.
    EXPECT_EQ(release(*rich, 3), E::RELEASE_DOOR_NOT_TIME);
    EXPECT_EQ(take(*guest, 3), E::TAKE_DOOR_NOT_TIME);
    advanceToState(*rich, S::DOOR_SALE);

    struct Case {
        const char* what;
        Player* who;
        bool releasing;
        std::int32_t door;
        std::int32_t code;
    };
    // The order matters, since each case builds on the state left by those before it. Door 3
    // cannot be taken until the house releases it, releasing it again is then an error, and the
    // last case needs the guest's purchase. The poor player has 20.000 coins, short of the 30.000
    // that door 3 may cost.
    const std::vector<Case> cases = {
        {"a player releases", player, true, 3, E::RELEASE_DOOR_NOT_HOUSE},
        {"not a door", rich, true, 9, E::RELEASE_DOOR_INVALID},
        {"a door without bets", rich, true, 4, E::RELEASE_DOOR_NO_BETS},
        {"a door still the house's", guest, false, 3, E::TAKE_DOOR_INVALID},
        {"the house releases", rich, true, 3, P::ERROR_NONE},
        {"twice", rich, true, 3, E::RELEASE_DOOR_ALREADY},
        {"the house takes", rich, false, 3, E::TAKE_DOOR_INVALID},
        {"not a door to take", guest, false, 0, E::TAKE_DOOR_INVALID},
        {"too poor to cover it", &poor, false, 3, E::TAKE_DOOR_NOT_ENOUGH_MONEY},
        {"a player takes", guest, false, 3, P::ERROR_NONE},
        {"taken already", player, false, 3, E::TAKE_DOOR_ALREADY_TAKEN},
    };
    // Each case is checked for its text as well as its code. The refusal for lack of money is
    // compared apart because its text contains an amount worked out for the door.
    for (const Case& c : cases) {
        const std::int32_t code = c.releasing ? release(*c.who, c.door) : take(*c.who, c.door);
        EXPECT_EQ(code, c.code) << c.what;
        const char* reply = c.releasing ? P::RELEASE_DEALER_SLOT_RESPONSE : P::GET_DEALER_SLOT_RESPONSE;
        if (c.code == E::TAKE_DOOR_NOT_ENOUGH_MONEY) {
            // 10.000 on a door whose three dice pay 3 per coin.
            EXPECT_EQ(lastMessage, "Bạn cần 30.000 Xu để nhận cửa này.") << c.what;
        } else if (c.code != P::ERROR_NONE) {
            EXPECT_EQ(lastMessage, P::errorText(reply, c.code)) << c.what;
        }
    }
    EXPECT_EQ(roomString(*rich, P::doorOwnerVariable(3)), idOf(kGuest));
    // Door 5 had a bet but was never released, so it stays with the house; selling one door leaves
    // the others alone.
    EXPECT_EQ(roomString(*rich, P::doorOwnerVariable(5)), idOf(kRich));
}

TEST_F(House, ADoorIsOffTheMarketWithoutAHouse) {
    Player& player = login(kPlayer);
    ASSERT_TRUE(join(player, table));
    advanceToState(player, S::BETTING);
    EXPECT_EQ(take(player, 3), E::TAKE_DOOR_NOT_TIME);
}

TEST_F(House, AOneDieTableSellsOnlyItsRows) {
    // Replaced before the players sit down, because the helper joins and registers at whatever
    // `table` names.
    table = tableOf(1000, kOne);
    Player *rich, *player, *guest;
    threeAtTable(rich, player, guest);
    advanceToState(*rich, S::BETTING);
    bet(*player, 1, 10000, 3);
    bet(*player, 2, 10000, 7);
    advanceToState(*rich, S::DOOR_SALE);
    EXPECT_EQ(roomString(*guest, P::doorOwnerVariable(7)), idOf(kRich));
    EXPECT_EQ(roomString(*guest, P::doorOwnerVariable(8)), idOf(kRich));
    // Door 3 holds a bet of 10000 and is still refused as invalid, so at one die it is the kind of
    // door that decides and not the money on it. Row 8 is of the right kind but has no bets, which
    // gives the other code.
    EXPECT_EQ(release(*rich, 3), E::RELEASE_DOOR_INVALID);
    EXPECT_EQ(release(*rich, 8), E::RELEASE_DOOR_NO_BETS);
    EXPECT_EQ(release(*rich, 7), P::ERROR_NONE);
    EXPECT_EQ(take(*guest, 7), P::ERROR_NONE);
}

// The player wins 20.000 on two dice of door 3, which the guest took; the guest's own
// 10.000 on door 5 is lost to the house.
TEST_F(House, EachDoorIsPaidByWhoeverHoldsIt) {
    Player *rich, *player, *guest;
    threeAtTable(rich, player, guest);
    // Door 3 shows on two dice and pays 2 per coin, door 5 does not show at all.
    ASSERT_TRUE(zone->setNextRoll(table, {3, 3, 1}));
    advanceToState(*rich, S::BETTING);
    bet(*player, 1, 10000, 3);
    bet(*guest, 1, 10000, 5);
    advanceToState(*rich, S::DOOR_SALE);
    ASSERT_EQ(release(*rich, 3), P::ERROR_NONE);
    ASSERT_EQ(take(*guest, 3), P::ERROR_NONE);

    rich->events.Clear();
    advanceToState(*rich, S::SETTLEMENT);
    auto gains = rich->events.Replies(P::MONEY_GAIN);
    ASSERT_EQ(gains.size(), 1u);
    // The three results add up to zero. The player gets 2 x 10000 from the guest, the guest pays
    // those 20000 and loses its own 10000, and the house keeps that 10000 because it still holds
    // door 5.
    EXPECT_EQ(*gains[0]->GetSFSObject(P::KEY_DATA)->GetInt(idOf(kPlayer)), 20000);
    EXPECT_EQ(*gains[0]->GetSFSObject(P::KEY_DATA)->GetInt(idOf(kGuest)), -30000);
    EXPECT_EQ(*gains[0]->GetSFSObject(P::KEY_DATA)->GetInt(idOf(kRich)), 10000);

    advanceToState(*rich, S::RESULT_SHOWN);
    // The announced gains must also appear in the stored balances, each counted from the coins the
    // account started with.
    EXPECT_EQ(zone->coinsOf(kPlayer.id), 1500000 + 20000);
    EXPECT_EQ(zone->coinsOf(kGuest.id), 1500000 - 30000);
    EXPECT_EQ(zone->coinsOf(kRich.id), 250000000 + 10000);
    EXPECT_EQ(balanceOf(*player, idOf(kRich)), 250000000.0 + 10000);
    // The door's cover is no longer held: the guest may stake all it has.
    advanceToState(*rich, S::BETTING);
    guest->events.Clear();
    bet(*guest, 1, 100000, 1);
    EXPECT_EQ(*guest->events.Replies(P::BET_RESPONSE).at(0)->GetInt(P::KEY_ERROR), P::ERROR_NONE);
}

// The play history keeps what each holder covered and what covering brought it, apart from
// what its own bets brought.
TEST_F(House, ThePlayHistoryKeepsWhatEachHolderCovered) {
    Player *rich, *player, *guest;
    threeAtTable(rich, player, guest);
    ASSERT_TRUE(zone->setNextRoll(table, {3, 3, 1}));
    advanceToState(*rich, S::BETTING);
    bet(*player, 1, 10000, 3);
    bet(*guest, 1, 10000, 5);
    advanceToState(*rich, S::DOOR_SALE);
    ASSERT_EQ(release(*rich, 3), P::ERROR_NONE);
    ASSERT_EQ(take(*guest, 3), P::ERROR_NONE);
    advanceToState(*rich, S::WAIT_NEXT_ROUND);

    // Fetches the player's only recorded round. Anything other than one reply with one history
    // gives null, which the caller asserts on, so a round stored twice is caught as well.
    auto latest = [this](Player& who) -> boost::shared_ptr<sfs::SFSObject> {
        who.events.Clear();
        send(who, P::GET_USER_PLAY_HISTORY);
        settle();
        auto replies = who.events.Replies(P::GET_USER_PLAY_HISTORY_RESPONSE);
        if (replies.size() != 1) return nullptr;
        auto histories = replies[0]->GetSFSObject(P::KEY_DATA)->GetSFSArray(H::KEY_HISTORIES);
        return histories && histories->Size() == 1 ? histories->GetSFSObject(0) : nullptr;
    };
    struct Expected {
        Player* who;
        std::int64_t betOn3, betOn5, coveredOn3, coveredOn5, houseResult, playResult;
    };
    // The same round as in the test before, split by role. The house covered only door 5, having
    // sold door 3, and earned 10000. The guest lost 20000 by covering door 3 and 10000 by its own
    // bet, kept apart instead of summed to -30000. The player covered nothing and won 20000.
    for (const Expected& e : {Expected{rich, 0, 0, 0, 10000, 10000, 0},
                              Expected{guest, 0, 10000, 10000, 0, -20000, -10000},
                              Expected{player, 10000, 0, 0, 0, 0, 20000}}) {
        auto round = latest(*e.who);
        ASSERT_TRUE(round);
        // The key lists count from 0 while doors count from 1, so index 2 is door 3 and index 4 is
        // door 5.
        EXPECT_EQ(*round->GetLong(H::KEY_DOOR_BETS[2]), e.betOn3);
        EXPECT_EQ(*round->GetLong(H::KEY_DOOR_BETS[4]), e.betOn5);
        EXPECT_EQ(*round->GetLong(H::KEY_DOOR_HOUSE_AMOUNTS[2]), e.coveredOn3);
        EXPECT_EQ(*round->GetLong(H::KEY_DOOR_HOUSE_AMOUNTS[4]), e.coveredOn5);
        EXPECT_EQ(*round->GetLong(H::KEY_HOUSE_RESULT), e.houseResult);
        EXPECT_EQ(*round->GetLong(H::KEY_PLAY_RESULT), e.playResult);
    }
}

TEST_F(House, TheDoorTotalsSplitTheHousesFromTheBuyers) {
    Player *rich, *player, *guest;
    threeAtTable(rich, player, guest);
    advanceToState(*rich, S::BETTING);
    bet(*player, 1, 10000, 3);
    // An odd amount on a pair shows how the halves are rounded: door 1 gets 1500 and door 2 gets
    // 1501, so no coin is lost from the totals.
    bet(*player, 2, 3001, 1, 2);
    advanceToState(*rich, S::DOOR_SALE);
    ASSERT_EQ(release(*rich, 3), P::ERROR_NONE);
    ASSERT_EQ(take(*guest, 3), P::ERROR_NONE);

    ASSERT_EQ(ask(*rich, P::GET_STATUS_BETS, P::STATUS_BETS_RESPONSE), P::ERROR_NONE);
    auto reply = rich->events.Replies(P::STATUS_BETS_RESPONSE).at(0)->GetSFSObject(P::KEY_DATA);
    ASSERT_TRUE(reply);
    // Both arrays are indexed by door number, with element 0 left at zero. The 10000 on door 3
    // moved to the other array when the guest took the door, so a door counts in one of them and
    // not in both.
    EXPECT_EQ(*reply->GetIntArray(P::KEY_SUM_BET_FOR_DEALER), (std::vector<std::int32_t>{0, 1500, 1501, 0, 0, 0, 0}));
    EXPECT_EQ(*reply->GetIntArray(P::KEY_SUM_BET_FOR_BANKER), (std::vector<std::int32_t>{0, 0, 0, 10000, 0, 0, 0}));
}

TEST_F(House, TheHousesOptionIsAnsweredAndKeepsBetsFromBeingCancelled) {
    Player *rich, *player, *guest;
    threeAtTable(rich, player, guest);
    // The first two refusals reuse codes of the door release: one for a player who is not the
    // house, one for an option number that is not known.
    EXPECT_EQ(setOption(*player, P::OPTION_HOUSE_CANCEL_BET, 1), E::RELEASE_DOOR_NOT_HOUSE);
    EXPECT_EQ(setOption(*rich, 7, 1), E::RELEASE_DOOR_INVALID);
    EXPECT_EQ(setOption(*rich, P::OPTION_HOUSE_CANCEL_BET, 1), P::ERROR_NONE);
    EXPECT_EQ(lastMessage, "Người chơi không thể hủy cược ở bàn của bạn.");
    // Setting the value it already has is still a success, but with an empty text, since nothing
    // changed for the players.
    EXPECT_EQ(setOption(*rich, P::OPTION_HOUSE_CANCEL_BET, 1), P::ERROR_NONE);
    EXPECT_EQ(lastMessage, "") << "no change, nothing to say";

    advanceToState(*rich, S::BETTING);
    bet(*player, 1, 10000, 3);
    // Betting is still open, so this refusal comes from the option alone even though its code says
    // "too late".
    EXPECT_EQ(ask(*player, P::CANCEL_BET, P::CANCEL_BET_RESPONSE), E::CANCEL_TOO_LATE);
    // The option can be switched during a round and acts on bets already placed: the same bet can
    // be cancelled now.
    EXPECT_EQ(setOption(*rich, P::OPTION_HOUSE_CANCEL_BET, 0), P::ERROR_NONE);
    EXPECT_EQ(ask(*player, P::CANCEL_BET, P::CANCEL_BET_RESPONSE), P::ERROR_NONE);
}

// A house of 1.500.000 and ten players betting 100.000 each on door 1 at once: three
// dice showing 1 cost the house 300.000 a bet, so it can take five.
TEST_F(House, ABetIsTakenOnlyWhileTheHouseCanPayTheWorstRollOfAllItTook) {
    const Account bettorAccounts[] = {kRich,       kGuest,      kBillionaire, kFillers[0], kFillers[1],
                                      kFillers[2], kFillers[3], kFillers[4],  kFillers[5], kFillers[6]};
    Player& house = login(kPlayer);
    ASSERT_TRUE(join(house, table));
    ASSERT_EQ(registerHouse(house), P::ERROR_NONE);
    std::vector<Player*> bettors;
    // Sums the coins of the house and all ten bettors before any stake is placed, for the
    // comparison at the end.
    std::int64_t before = service->userById(kPlayer.id)->coin;
    for (const Account& account : bettorAccounts) {
        bettors.push_back(&login(account));
        ASSERT_TRUE(join(*bettors.back(), table));
        before += service->userById(account.id)->coin;
    }
    ASSERT_TRUE(zone->setNextRoll(table, {1, 1, 1}));
    advanceToState(house, S::BETTING);
    clearEvents();
    // All ten requests are sent before settle() runs, so the later ones go out without waiting for
    // the answers to the earlier ones. Each bet is affordable to its bettor; only the house's
    // means are short.
    for (Player* bettor : bettors) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt(P::KEY_BET_ID, 1);
        params->PutInt(P::KEY_AMOUNT, 100000);
        params->PutInt(P::KEY_POS1, 1);
        params->PutInt(P::KEY_POS2, 0);
        bettor->client->Send(boost::make_shared<sfs::ExtensionRequest>(P::BET, params,
                                                                       bettor->client->LastJoinedRoom()));
    }
    settle();

    // One accepted bet gives a reply to everyone at the table, so counting all successes would
    // count each bet many times. Only the reply a bettor gets about its own bet is counted.
    int accepted = 0;
    for (Player* bettor : bettors) {
        const std::string self = bettor->client->MySelf()->Name();
        for (const auto& reply : bettor->events.Replies(P::BET_RESPONSE)) {
            if (*reply->GetInt(P::KEY_ERROR) == P::ERROR_NONE) {
                // The whole table hears each accepted bet.
                accepted += *reply->GetSFSObject(P::KEY_DATA)->GetUtfString(P::KEY_PLAYER_ID) == self ? 1 : 0;
            } else {
                // The refusal uses the code and text of the ordinary betting maximum, though it is
                // the house's limit that was reached.
                EXPECT_EQ(*reply->GetInt(P::KEY_ERROR), E::BET_MAXIMUM_REACHED);
                EXPECT_EQ(*reply->GetUtfString(P::KEY_MESSAGE), "Bạn đã đặt mức cược tối đa.");
            }
        }
    }
    // 5 x 300.000 is exactly the house's 1.500.000, so the fifth bet is still taken and the sixth
    // is not. The total does not depend on which five arrive first.
    EXPECT_EQ(accepted, 5);

    advanceToState(house, S::WAIT_NEXT_ROUND);
    // The fixed roll is the worst one for door 1, so all the reserved money is really paid out.
    EXPECT_EQ(zone->coinsOf(kPlayer.id), 0) << "the house paid all it had, and no more";
    std::int64_t after = service->userById(kPlayer.id)->coin;
    for (const Account& account : bettorAccounts) after += service->userById(account.id)->coin;
    // Coins only change hands: what the house lost is what the bettors won, and the five refused
    // bets changed nothing.
    EXPECT_EQ(after, before) << "no coin was created";
}

TEST_F(House, ACancelledBetGivesTheHouseItsCoverBack) {
    Player& house = login(kPlayer);
    ASSERT_TRUE(join(house, table));
    ASSERT_EQ(registerHouse(house), P::ERROR_NONE);
    std::vector<Player*> bettors;
    for (const Account& account : {kRich, kGuest, kBillionaire, kFillers[0], kFillers[1], kFillers[2]}) {
        bettors.push_back(&login(account));
        ASSERT_TRUE(join(*bettors.back(), table));
    }
    advanceToState(house, S::BETTING);
    // Five bets reserve everything the house has, so the sixth player's first attempt must be
    // refused.
    for (std::size_t i = 0; i < 5; ++i) bet(*bettors[i], 1, 100000, 1);  // 1.500.000 covered
    Player& late = *bettors[5];
    late.events.Clear();
    bet(late, 1, 100000, 1);
    EXPECT_EQ(*late.events.Replies(P::BET_RESPONSE).at(0)->GetInt(P::KEY_ERROR), E::BET_MAXIMUM_REACHED);

    // Cancelling one bet returns 300.000 of cover to the house, exactly what one more bet of
    // 100000 on this door needs.
    sendToTable(*bettors[0], P::CANCEL_BET);
    late.events.Clear();
    bet(late, 2, 100000, 1);
    EXPECT_EQ(*late.events.Replies(P::BET_RESPONSE).at(0)->GetInt(P::KEY_ERROR), P::ERROR_NONE);
}

// One purse houses one table: a house that left a round it still pays cannot house
// another table until that round is paid.
TEST_F(House, AHouseThatLeftARoundItPaysCannotHouseAnotherTableUntilItIsPaid) {
    Player *housePtr, *richPtr;
    // Stops the test if the helper fails, since the two pointers might then be unset.
    ASSERT_NO_FATAL_FAILURE(richBetsAgainstPlayersHouse(housePtr, richPtr));
    Player& house = *housePtr;
    Player& rich = *richPtr;

    const std::string other = tableOf(1000, kOne);
    // Joining the other table takes the house away from a round in which the rich player's bet is
    // still open.
    ASSERT_TRUE(join(house, other));
    // The other table has no house of its own; the refusal comes from the player still being bound
    // to the unpaid round.
    EXPECT_EQ(registerHouse(house), E::REGISTER_HOUSE_EXISTS);

    // The first table is driven through the rich player, who is still sitting there.
    advanceToState(rich, S::WAIT_NEXT_ROUND);
    EXPECT_EQ(zone->coinsOf(kPlayer.id), 1500000 - 300000) << "the round was paid by the house that left";
    // The same request at the same table now succeeds, so being paid up is what lifts the ban.
    EXPECT_EQ(registerHouse(house), P::ERROR_NONE);
}

// These tests restart the tables with changed settings or timings and then look up `table` again,
// so that it names a table of the restarted set.
class HouseKicks : public House {};

// The player's 1.500.000 coins cover a house of 1.400.000; three dice on the rich
// player's 100.000 cost it 300.000.
TEST_F(HouseKicks, AHouseThatCanNoLongerCoverARoundIsLetGo) {
    sim::GameplaySettings settings = sim::GameplaySettings::defaults();
    // Relies on the first three-dice entry being type 1000, the type asked for below. The limit of
    // 1400000 lies between what the house has before the round, 1500000, and after it, 1200000.
    settings.threeDice[0].limits.minBalanceOfDealer = 1400000;
    restartTables(settings);
    table = tableOf(1000, kThree);
    Player *housePtr, *richPtr;
    ASSERT_NO_FATAL_FAILURE(richBetsAgainstPlayersHouse(housePtr, richPtr));
    Player& house = *housePtr;
    Player& rich = *richPtr;
    house.events.Clear();
    // The roll of 1 1 1 costs 300000 first and the check follows: the house may finish and pay its
    // round, and is let go only afterwards.
    advanceToState(house, S::WAIT_NEXT_ROUND);

    auto kicks = house.events.Replies(P::KICK_DEALER);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(*kicks[0]->GetInt(P::KEY_ERROR), E::KICK_HOUSE_NOT_ENOUGH_MONEY);
    EXPECT_EQ(roomString(rich, P::RoomVar::DEALER_ID.name), "");
    EXPECT_EQ(zone->coinsOf(kPlayer.id), 1200000);
}

TEST_F(HouseKicks, AHouseIsLetGoAfterItsRounds) {
    // Lowered to two rounds so that the limit is reached quickly; it takes effect through the
    // restart that follows.
    timings.maxHouseRounds = 2;
    restartTables();
    table = tableOf(1000, kThree);
    Player& house = login(kRich);
    ASSERT_TRUE(join(house, table));
    ASSERT_EQ(registerHouse(house), P::ERROR_NONE);
    advanceToState(house, S::WAIT_NEXT_ROUND);
    // After the first of the two allowed rounds there must be no kick yet, which catches a count
    // that is off by one.
    EXPECT_TRUE(house.events.Replies(P::KICK_DEALER).empty());
    // The table is already in the waiting state, so it is moved into the new round first; the next
    // wait then means the end of the second round.
    advanceToState(house, S::NEW_ROUND);
    house.events.Clear();
    advanceToState(house, S::WAIT_NEXT_ROUND);

    auto kicks = house.events.Replies(P::KICK_DEALER);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(*kicks[0]->GetInt(P::KEY_ERROR), E::KICK_HOUSE_TOO_MANY_ROUNDS);
    EXPECT_EQ(*kicks[0]->GetUtfString(P::KEY_MESSAGE), "Bạn bị kích khỏi nhà cái vì quá lượt.");
    EXPECT_EQ(roomString(house, P::RoomVar::DEALER_ID.name), "");
}

}  // namespace
