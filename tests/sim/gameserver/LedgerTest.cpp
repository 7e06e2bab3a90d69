// One balance per account: the tables and the service change the same coins, so a coin
// lost at a table is gone at the service, a coin staked cannot be spent there, and no
// mix of table rounds and service calls creates or loses one.
#include <gtest/gtest.h>

#include <atomic>
#include <boost/make_shared.hpp>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "TableFixture.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/SFSEvent.h"
#include "table/TableProtocol.h"

namespace P = TableProtocol;
namespace S = TableProtocol::State;

namespace {

constexpr std::int32_t kThree = sim::GameplaySettings::kThreeDice;
constexpr std::int64_t kSmallPrize = 20000;  // item 1 of the fixture's prizes

class Ledger : public TableFixture {
protected:
    // The coins the service tells the client, or -1 when it refused.
    std::int64_t serviceCoins(const Account& account, const Player& player) {
        const rapidjson::Document reply = serviceCall(
            "user/getbaseinfo", {{"username", account.userName}, {"sessiontoken", player.sessionToken}});
        if (!reply.IsObject() || !reply.HasMember("coin") || !reply["coin"].IsInt64()) return -1;
        return reply["coin"].GetInt64();
    }

    // True when the service took the prize's coins.
    bool redeem(const Account& account, const std::string& token, const char* itemId) {
        const rapidjson::Document reply = serviceCall(
            "system/redeemitem", {{"username", account.userName}, {"sessiontoken", token}, {"itemid", itemId}});
        return reply.IsObject() && reply.HasMember("status") && reply["status"].IsInt() &&
               reply["status"].GetInt() == 1;
    }
    bool redeemSmallPrize(const Account& account, const std::string& token) { return redeem(account, token, "1"); }

    std::int64_t totalCoins(const std::vector<Account>& accounts) const {
        std::int64_t total = 0;
        for (const Account& account : accounts) total += service->userById(account.id)->coin;
        return total;
    }

    // Sent at once, answered later: the zone sees them as they come.
    static void sendBet(Player& player, std::int32_t id, std::int32_t amount, std::int32_t door) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt(P::KEY_BET_ID, id);
        params->PutInt(P::KEY_AMOUNT, amount);
        params->PutInt(P::KEY_POS1, door);
        params->PutInt(P::KEY_POS2, 0);
        player.client->Send(boost::make_shared<sfs::ExtensionRequest>(P::BET, params,
                                                                      player.client->LastJoinedRoom()));
    }
};

TEST_F(Ledger, ACoinLostAtATableIsGoneAtTheServiceAndAStakeCannotBeSpentThere) {
    Player& poor = login(kPoor);  // 20.000 coins
    const std::string table = tableOf(1000, kThree);
    ASSERT_TRUE(join(poor, table));
    ASSERT_TRUE(zone->setNextRoll(table, {2, 3, 4}));
    advanceToState(poor, S::BETTING);
    bet(poor, 1, 20000, 1);
    ASSERT_EQ(*poor.events.Replies(P::BET_RESPONSE).at(0)->GetInt(P::KEY_ERROR), P::ERROR_NONE);

    // Staked, the coins are still the account's, but not there to spend.
    EXPECT_EQ(serviceCoins(kPoor, poor), 20000);
    EXPECT_FALSE(redeemSmallPrize(kPoor, poor.sessionToken));

    advanceToState(poor, S::WAIT_NEXT_ROUND);
    EXPECT_EQ(serviceCoins(kPoor, poor), 0);
    EXPECT_EQ(zone->coinsOf(kPoor.id), 0);
    EXPECT_FALSE(redeemSmallPrize(kPoor, poor.sessionToken));
    EXPECT_EQ(service->userById(kPoor.id)->heldCoins, 0);
}

TEST_F(Ledger, ServiceSpendingIsSeenByTheNextBetAndTheNextLogin) {
    Player& player = login(kPlayer);  // 1.500.000 coins
    const std::string table = tableOf(1000, kThree);
    ASSERT_TRUE(join(player, table));
    // Two prizes of 1.000.000 would be more than the account has.
    EXPECT_TRUE(redeem(kPlayer, player.sessionToken, "2"));
    EXPECT_FALSE(redeem(kPlayer, player.sessionToken, "2"));
    advanceToState(player, S::BETTING);
    for (std::int32_t door = 1; door <= 6; ++door) bet(player, door, 100000, door);
    std::vector<std::int32_t> codes;
    for (const auto& reply : player.events.Replies(P::BET_RESPONSE)) codes.push_back(*reply->GetInt(P::KEY_ERROR));
    const std::vector<std::int32_t> expected{0, 0, 0, 0, 0, P::Error::BET_NOT_ENOUGH_MONEY};
    EXPECT_EQ(codes, expected) << "500.000 left after the prize";

    Player& again = login(kPlayer);
    EXPECT_DOUBLE_EQ(*again.client->MySelf()->GetVariable(P::UserVar::BALANCE.name)->GetDoubleValue(), 500000.0);
}

// A house covers the table while nine players bet and redeem prizes over HTTP at the
// same time, asking for more than most of them have: whatever wins the races, every
// coin is somewhere at the end.
TEST_F(Ledger, MixedTableAndServiceActivityOfManyClientsKeepsTheCoinTotal) {
    const std::vector<Account> bettors{kPlayer,     kGuest,      kFillers[0], kFillers[1], kFillers[2],
                                       kFillers[3], kFillers[4], kFillers[5], kFillers[6]};
    std::vector<Account> everyone = bettors;
    everyone.push_back(kRich);
    const std::int64_t before = totalCoins(everyone);

    const std::string table = tableOf(5000, kThree);
    Player& house = login(kRich);
    ASSERT_TRUE(join(house, table));
    sendToTable(house, P::REGISTER_DEALER);
    std::vector<Player*> players;
    for (const Account& account : bettors) {
        players.push_back(&login(account));
        ASSERT_TRUE(join(*players.back(), table));
    }
    ASSERT_TRUE(zone->setNextRoll(table, {1, 1, 2}));
    advanceToState(house, S::BETTING);

    std::atomic<int> prizes{0};
    std::vector<std::thread> spenders;
    for (std::size_t i = 0; i < bettors.size(); ++i) {
        spenders.emplace_back([&, i] {
            for (int n = 0; n < 8; ++n) prizes += redeemSmallPrize(bettors[i], players[i]->sessionToken) ? 1 : 0;
        });
    }
    for (std::int32_t door = 1; door <= 6; ++door) {
        for (Player* player : players) sendBet(*player, door, 160000, door);
    }
    for (std::thread& spender : spenders) spender.join();
    settle();
    advanceToState(house, S::WAIT_NEXT_ROUND);

    EXPECT_GT(prizes.load(), 0);
    EXPECT_EQ(totalCoins(everyone) + prizes.load() * kSmallPrize, before);
    for (const Account& account : everyone) {
        const auto kept = service->userById(account.id);
        EXPECT_GE(kept->coin, 0) << account.userName;
        EXPECT_EQ(kept->heldCoins, 0) << account.userName << ": nothing stays held once the round is paid";
        EXPECT_EQ(zone->coinsOf(account.id), kept->coin) << account.userName;
    }
}

// A created table whose last player leaves with a bet on it stays until that round is
// paid, so the stake is neither lost nor left held; then it closes.
TEST_F(Ledger, AnEmptiedTableClosesOnlyOnceTheRoundItsLeaverBetInIsPaid) {
    Player& player = login(kPlayer);
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("roomType", 1000);
    params->PutInt("roomMode", kThree);
    send(player, "create", params);
    settle();
    ASSERT_TRUE(player.client->LastJoinedRoom());
    const std::string created = player.client->LastJoinedRoom()->Name();
    auto isOpen = [&] {
        for (const auto& room : zone->gameRooms()) {
            if (room.name == created) return true;
        }
        return false;
    };
    ASSERT_TRUE(zone->setNextRoll(created, {1, 1, 1}));
    advanceToState(player, S::BETTING);
    bet(player, 1, 100000, 1);
    ASSERT_TRUE(join(player, tableOf(1000, kThree)));
    EXPECT_TRUE(isOpen());

    for (int second = 0; second < 60 && isOpen(); ++second) advance(1000);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(zone->coinsOf(kPlayer.id), 1500000 + 300000);
    EXPECT_EQ(service->userById(kPlayer.id)->heldCoins, 0);
}

// The accounts outlive the zone: a zone stopped mid-round gives back what it held.
TEST_F(Ledger, AZoneStoppedMidRoundGivesBackWhatItsRoundsHeld) {
    Player& poor = login(kPoor);
    const std::string table = tableOf(1000, kThree);
    ASSERT_TRUE(join(poor, table));
    advanceToState(poor, S::BETTING);
    bet(poor, 1, 20000, 1);
    ASSERT_EQ(service->userById(kPoor.id)->heldCoins, 20000);

    restartTables();
    EXPECT_EQ(service->userById(kPoor.id)->heldCoins, 0);
    EXPECT_EQ(service->userById(kPoor.id)->coin, 20000);
}

}  // namespace
