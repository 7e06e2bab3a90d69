// "load_config": every member in exactly the type the client's typed readers ask for.
#include <gtest/gtest.h>

#include <set>

#include "ZoneFixture.h"
#include "sfs/SFSEvent.h"

using sfs::SFSDataType;

namespace {

class Config : public ZoneFixture {
protected:
    // Logs in, asks once and hands back the reply's parameters. The count is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value; an empty object is
    // returned when nothing came, so the vector is never indexed while empty.
    boost::shared_ptr<sfs::SFSObject> loadConfig() {
        Player& player = login(kPlayer);
        send(player, "load_config");
        settle();
        auto replies = player.events.Replies("load_config_response");
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? sfs::SFSObject::NewInstance() : replies[0];
    }
};

// Compares the type stored under each key, not the value. The checks are not fatal, so one run
// reports every wrong member, each with a dump of the whole object.
void ExpectTypes(const sfs::SFSObject& object,
                 std::initializer_list<std::pair<const char*, SFSDataType>> members) {
    for (const auto& [key, type] : members) {
        EXPECT_EQ(object.GetDataType(key), type) << key << " in\n" << object.GetDump();
    }
}

TEST_F(Config, AnswersEveryMemberInTheTypesTheClientReads) {
    auto params = loadConfig();
    ExpectTypes(*params, {{"error", SFSDataType::INT},
                          {"message", SFSDataType::UTF_STRING},
                          {"data", SFSDataType::SFS_OBJECT}});
    EXPECT_EQ(*params->GetInt("error"), 0);

    auto data = params->GetSFSObject("data");
    ASSERT_TRUE(data);
    ExpectTypes(*data, {{"roomType", SFSDataType::INT_ARRAY},
                        {"roomTypeOne", SFSDataType::INT_ARRAY},
                        {"matchDiceToMoney", SFSDataType::FLOAT_ARRAY},
                        {"matchDiceToMoneyOne", SFSDataType::FLOAT_ARRAY},
                        {"roomConfig", SFSDataType::SFS_OBJECT},
                        {"roomConfigOne", SFSDataType::SFS_OBJECT},
                        {"chatTime", SFSDataType::INT}});
    // The list above cannot notice a surplus member; the exact count does.
    EXPECT_EQ(data->Size(), 7u);

    const auto& settings = zone->settings();
    // Ties the two keys of one mode to the settings they must mirror, so both modes go through the
    // same checks.
    struct Mode {
        const char* types;
        const char* configs;
        const std::vector<sim::GameplaySettings::RoomType>& expected;
    };
    for (const Mode& mode : {Mode{"roomType", "roomConfig", settings.threeDice},
                             Mode{"roomTypeOne", "roomConfigOne", settings.oneDie}}) {
        SCOPED_TRACE(mode.types);
        auto types = data->GetIntArray(mode.types);
        auto configs = data->GetSFSObject(mode.configs);
        ASSERT_TRUE(types && configs);
        ASSERT_EQ(types->size(), mode.expected.size());
        // Object keys are unique, so a type listed twice, or an entry for a type not listed, would
        // make the two sizes differ.
        EXPECT_EQ(configs->Size(), types->size());
        for (std::size_t i = 0; i < types->size(); ++i) {
            const auto& want = mode.expected[i];
            // The array must also keep the order of the settings, since entries are compared by
            // position.
            EXPECT_EQ((*types)[i], want.type);
            // The client looks each entry up under the type's decimal text.
            auto entry = configs->GetSFSObject(std::to_string((*types)[i]));
            // Fatal, because the reads below dereference the entry.
            ASSERT_TRUE(entry) << (*types)[i];
            ExpectTypes(*entry, {{"maxInstance", SFSDataType::INT},
                                 {"minBet", SFSDataType::INT},
                                 {"maxBet", SFSDataType::INT},
                                 {"minBalanceOfDealer", SFSDataType::INT},
                                 {"minBalanceOfJoin", SFSDataType::INT}});
            EXPECT_EQ(*entry->GetInt("minBet"), want.limits.minBet);
            EXPECT_EQ(*entry->GetInt("maxBet"), want.limits.maxBet);
            EXPECT_EQ(*entry->GetInt("minBalanceOfDealer"), want.limits.minBalanceOfDealer);
            EXPECT_EQ(*entry->GetInt("maxInstance"), want.limits.maxInstance);
            EXPECT_EQ(*entry->GetInt("minBalanceOfJoin"), want.limits.minBalanceOfJoin);
            // Checks the settings themselves: a minimum above the maximum would leave no amount
            // that can be bet.
            EXPECT_LE(want.limits.minBet, want.limits.maxBet);
        }
    }
    EXPECT_EQ(*data->GetInt("chatTime"), settings.chatSeconds);
    EXPECT_GT(*data->GetInt("chatTime"), 0);
}

TEST_F(Config, PayoutArraysHoldWhatTheClientIndexes) {
    auto data = loadConfig()->GetSFSObject("data");
    ASSERT_TRUE(data);
    auto three = data->GetFloatArray("matchDiceToMoney");
    auto one = data->GetFloatArray("matchDiceToMoneyOne");
    ASSERT_TRUE(three && one);
    // The client reads elements 2 and 3 of the first, 0 and 1 of the second.
    ASSERT_GE(three->size(), 4u);
    // Sizes are checked fatally before any element is read, so a short array fails the test
    // instead of being read past its end.
    ASSERT_GE(one->size(), 2u);
    // The factors the table shows, stake included.
    EXPECT_EQ((*three)[2] + 1.0f, 3.0f);
    // These factors travel without the stake: 3 is sent for three matching dice and shown as 4.
    // Small whole numbers are exact in a float, so plain equality is enough.
    EXPECT_EQ((*three)[3] + 1.0f, 4.0f);
    EXPECT_EQ((*one)[0] + 1.0f, 5.0f);
    // Compared without adding 1: this element already holds the full factor of 2, unlike the one
    // before it.
    EXPECT_EQ((*one)[1], 2.0f);
}

// The lobby walks the three-dice types and looks each one up in both tables, and the
// quick join matches rooms of both modes by the three-dice entry money.
TEST_F(Config, EveryOneDieTypeIsAThreeDieTypeWithTheSameEntryMoney) {
    const auto& settings = zone->settings();
    for (const auto& one : settings.oneDie) {
        // A null result means the type has no three-dice limits. The assertion ends the test
        // there, before the pointer is used.
        const sim::RoomLimits* three = settings.limits(one.type, sim::GameplaySettings::kThreeDice);
        ASSERT_NE(three, nullptr) << one.type;
        EXPECT_EQ(three->minBalanceOfJoin, one.limits.minBalanceOfJoin) << one.type;
    }
}

}  // namespace
