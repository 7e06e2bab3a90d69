/*
 * Feeds hand-built replies to GameplayConfig::ReadConfig and checks the static values it fills,
 * with no server or scene involved. A reply is built from configReply() or dataWith(), and
 * dataWithout() and withData() take it apart and wrap it again to plant a single fault. The
 * results live in static members that outlast a test, so the fixture resets them on both sides of
 * each one. Within a test that state is used on purpose: an accepted reply sets the values that a
 * later one must keep or replace.
 */
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "LoginFlowFixture.h"
#include "model/GameplayConfig.h"
#include "model/KivraRoomConfig.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"

namespace login_test {
namespace {

// The limits of the three-dice type 1000 of configReply().
void expectType1000(const KivraRoomConfig* config) {
    // Returns from this helper before a null record can be dereferenced.
    ASSERT_NE(nullptr, config);
    EXPECT_EQ(1000, config->minBet);
    EXPECT_EQ(50000, config->maxBet);
    EXPECT_EQ(2000000, config->minBalanceOfDealer);
    EXPECT_EQ(10, config->maxInstance);
    EXPECT_EQ(20000, config->minBalanceOfJoin);
}

// Every key of configReply()'s data but `skip`.
boost::shared_ptr<sfs::SFSObject> dataWithout(const std::string& skip) {
    // Copies key by key, since the faulty cases need the same data with one entry left out or put
    // back under another type. Only the four types tested here are carried over: a key of any
    // other type added to configReply() would be dropped silently, and needs its own line here.
    boost::shared_ptr<sfs::SFSObject> full = configReply()->GetSFSObject("data");
    auto data = sfs::SFSObject::NewInstance();
    for (const std::string& key : full->GetKeys()) {
        if (key == skip) continue;
        auto type = full->GetDataType(key);
        if (type == sfs::SFSDataType::INT_ARRAY) data->PutIntArray(key, *full->GetIntArray(key));
        if (type == sfs::SFSDataType::FLOAT_ARRAY) {
            data->PutFloatArray(key, *full->GetFloatArray(key));
        }
        if (type == sfs::SFSDataType::SFS_OBJECT) data->PutSFSObject(key, full->GetSFSObject(key));
        if (type == sfs::SFSDataType::INT) data->PutInt(key, *full->GetInt(key));
    }
    return data;
}

boost::shared_ptr<sfs::SFSObject> withData(boost::shared_ptr<sfs::SFSObject> data) {
    auto params = sfs::SFSObject::NewInstance();
    // Present for the shape of a real reply only; ReadConfig does not look at it.
    params->PutInt("error", 0);
    params->PutSFSObject("data", data);
    return params;
}

// A complete reply's data: the given three-dice types (limits 7 to 11 each) and factors, no
// one-die room, a chat interval of 9 s.
boost::shared_ptr<sfs::SFSObject> dataWith(const std::vector<std::int32_t>& types,
                                           const std::vector<float>& factors) {
    auto data = sfs::SFSObject::NewInstance();
    data->PutIntArray("roomType", types);
    // The one-die lists are present but empty. Leaving a key out would make ReadConfig refuse the
    // reply, whereas an empty list is a valid answer.
    data->PutIntArray("roomTypeOne", {});
    data->PutFloatArray("matchDiceToMoney", factors);
    data->PutFloatArray("matchDiceToMoneyOne", {});
    auto configs = sfs::SFSObject::NewInstance();
    // Limits are stored under the type written as text, so -5 becomes the key "-5". A type listed
    // twice writes the same key twice and leaves one entry.
    for (std::int32_t type : types) {
        configs->PutSFSObject(std::to_string(type), roomLimits(7, 8, 9, 10, 11));
    }
    data->PutSFSObject("roomConfig", configs);
    data->PutSFSObject("roomConfigOne", sfs::SFSObject::NewInstance());
    data->PutInt("chatTime", 9);
    return data;
}

// Resets before the test so that nothing is inherited, and after it so that nothing leaks into
// other tests of the same process.
class GameplayConfigTest : public ::testing::Test {
protected:
    void SetUp() override { GameplayConfig::resetForTesting(); }
    void TearDown() override { GameplayConfig::resetForTesting(); }
};

TEST_F(GameplayConfigTest, StartsEmptyWithAllRoomModes) {
    EXPECT_EQ(2, GameplayConfig::roomMode);
    // The list exists even before any reply, so readers can dereference it without a null check.
    ASSERT_NE(nullptr, GameplayConfig::ROOM_TYPES);
    EXPECT_TRUE(GameplayConfig::ROOM_TYPES->empty());
    EXPECT_TRUE(GameplayConfig::ROOM_CONFIGS.empty());
    EXPECT_TRUE(GameplayConfig::ROOM_CONFIGS_ONE.empty());
    EXPECT_EQ(0, GameplayConfig::CHAT_MESSAGE_TIME);
    EXPECT_EQ(0.f, GameplayConfig::x2WIN);
    EXPECT_EQ(1, GameplayConfig::Nai);
    EXPECT_EQ(6, GameplayConfig::Ca);
    EXPECT_EQ(7, GameplayConfig::DiceFace::Tren);
    EXPECT_EQ(8, GameplayConfig::DiceFace::Duoi);
}

TEST_F(GameplayConfigTest, CompleteReplyFillsEveryValueButTheRoomMode) {
    // Pinned at compile time, because the comparisons below would still pass after a silent
    // conversion to another numeric type.
    static_assert(std::is_same_v<decltype(GameplayConfig::roomMode), std::int32_t>);
    static_assert(std::is_same_v<decltype(GameplayConfig::CHAT_MESSAGE_TIME), std::int32_t>);
    static_assert(std::is_same_v<decltype(GameplayConfig::x2WIN), float>);
    static_assert(std::is_same_v<decltype(GameplayConfig::TOP_DOWN_WIN), float>);
    static_assert(std::is_same_v<decltype(KivraRoomConfig::minBet), std::int32_t>);
    // Differs from the starting value 2, so a ReadConfig that reset or overwrote the mode would be
    // noticed.
    GameplayConfig::roomMode = 1;
    auto reply = configReply();
    // A non-zero code does not stop the reading, so a caller that cares about it has to check it
    // itself.
    reply->PutInt("error", 3);  // not consulted

    ASSERT_TRUE(GameplayConfig::ReadConfig(reply.get()));

    EXPECT_EQ(1, GameplayConfig::roomMode);
    EXPECT_EQ((std::vector<std::int32_t>{1000, 5000}), *GameplayConfig::ROOM_TYPES);
    EXPECT_EQ(2u, GameplayConfig::ROOM_CONFIGS.size());
    expectType1000(GameplayConfig::ROOM_CONFIGS.at(1000));
    ASSERT_NE(nullptr, GameplayConfig::ROOM_CONFIGS.at(5000));
    EXPECT_EQ(250000, GameplayConfig::ROOM_CONFIGS.at(5000)->maxBet);
    EXPECT_EQ(std::vector<std::int32_t>{2000}, GameplayConfig::ROOM_CONFIGS_ONE.keys());
    EXPECT_EQ(40000, GameplayConfig::ROOM_CONFIGS_ONE.at(2000)->minBalanceOfJoin);
    // at() gives null for an unknown key instead of throwing or adding an entry, which is why it
    // can be used to test for absence.
    EXPECT_EQ(nullptr, GameplayConfig::ROOM_CONFIGS.at(2000)) << "one-die types stay apart";
    EXPECT_EQ(5, GameplayConfig::CHAT_MESSAGE_TIME);
    EXPECT_FLOAT_EQ(2.5f, GameplayConfig::x2WIN);
    EXPECT_FLOAT_EQ(3.5f, GameplayConfig::x3WIN);
    EXPECT_FLOAT_EQ(2.f, GameplayConfig::ONE_BET_WIN);
    EXPECT_FLOAT_EQ(2.f, GameplayConfig::TOP_DOWN_WIN) << "taken as sent";
}

TEST_F(GameplayConfigTest, ListsAndFactorsAtTheirEdges) {
    // Sets the factor 2.5 that the first case expects to find unchanged. The cases build on each
    // other, so their order matters.
    ASSERT_TRUE(GameplayConfig::ReadConfig(configReply().get()));
    struct Case {
        const char* name;
        std::vector<std::int32_t> types;
        std::vector<float> factors;
        std::vector<std::int32_t> expectedKeys;
        float expectedX2;
    };
    // x2WIN is the fourth factor: {0, 0, 1, 2} gives 2, and {0, 0, 3, 4, 9} gives 4, with the
    // extra fifth value accepted. Type numbers are not checked for their sign.
    const Case cases[] = {
        // An empty factor list keeps the factors of the previous reply.
        {"no types, no factors", {}, {}, {}, 2.5f},
        {"a type listed twice", {1000, 1000}, {0.f, 0.f, 1.f, 2.f}, {1000}, 2.f},
        {"a negative type, five factors", {-5}, {0.f, 0.f, 3.f, 4.f, 9.f}, {-5}, 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GameplayConfig::ReadConfig(withData(dataWith(c.types, c.factors)).get()));
        // The list keeps what was sent, duplicates included, while the table has one entry per
        // type: {1000, 1000} stays two elements long but gives the single key 1000.
        EXPECT_EQ(c.types, *GameplayConfig::ROOM_TYPES);
        EXPECT_EQ(c.expectedKeys, GameplayConfig::ROOM_CONFIGS.keys());
        EXPECT_FLOAT_EQ(c.expectedX2, GameplayConfig::x2WIN);
        EXPECT_TRUE(GameplayConfig::ROOM_CONFIGS_ONE.empty());
    }
}

// A reply is taken whole or not at all: whatever is wrong with it, the previous configuration
// stays exactly as it was.
TEST_F(GameplayConfigTest, MalformedReplyChangesNothing) {
    // Places the limits under test beside a valid entry for 5000, so that the only thing wrong is
    // the record for 1000.
    auto entries = [](boost::shared_ptr<sfs::SFSObject> limits) {
        auto configs = sfs::SFSObject::NewInstance();
        configs->PutSFSObject("1000", limits);
        configs->PutSFSObject("5000", roomLimits(5000, 250000, 10000000, 5, 100000));
        return configs;
    };
    struct Case {
        const char* name;
        // A function rather than a finished object, so each reply is built only when its case runs
        // and no case shares data with another.
        std::function<boost::shared_ptr<sfs::SFSObject>()> params;
    };
    // Each entry spoils one thing in an otherwise complete reply. A case with two faults would
    // still pass if only one of them were detected.
    const std::vector<Case> cases = {
        {"no data", [] { return sfs::SFSObject::NewInstance(); }},
        {"data of another type",
         [] {
             auto params = sfs::SFSObject::NewInstance();
             params->PutSFSArray("data", sfs::SFSArray::NewInstance());
             return params;
         }},
        {"no chat time", [] { return withData(dataWithout("chatTime")); }},
        {"chat time as a Short",
         [] {
             // The value is the same 5 as in the complete reply; only its type differs. Numbers
             // are not converted, even where nothing would be lost.
             auto data = dataWithout("chatTime");
             data->PutShort("chatTime", 5);
             return withData(data);
         }},
        {"room types as Longs",
         [] {
             auto data = dataWithout("roomType");
             data->PutLongArray("roomType", {1000, 5000});
             return withData(data);
         }},
        {"no one-die types", [] { return withData(dataWithout("roomTypeOne")); }},
        {"factors as Doubles",
         [] {
             auto data = dataWithout("matchDiceToMoney");
             data->PutDoubleArray("matchDiceToMoney", {0, 1, 1.5, 2.5});
             return withData(data);
         }},
        {"three factors",
         [] {
             // x2WIN needs the fourth factor, so three are too few. An empty list is different: it
             // is accepted and means that the old factors stay.
             auto data = dataWithout("matchDiceToMoney");
             data->PutFloatArray("matchDiceToMoney", {0.f, 1.f, 1.5f});
             return withData(data);
         }},
        {"one one-die factor",
         [] {
             // The same rule holds for the one-die factors: none at all is accepted, but a list
             // that is started and too short is not.
             auto data = dataWithout("matchDiceToMoneyOne");
             data->PutFloatArray("matchDiceToMoneyOne", {1.f});
             return withData(data);
         }},
        {"no three-dice limits", [] { return withData(dataWithout("roomConfig")); }},
        {"no one-die limits", [] { return withData(dataWithout("roomConfigOne")); }},
        {"a listed type without limits",
         [] {
             // roomType still lists 1000 and 5000, but only 1000 has limits here. The type that is
             // complete must not be taken over alone.
             auto data = dataWithout("roomConfig");
             auto configs = sfs::SFSObject::NewInstance();
             configs->PutSFSObject("1000", roomLimits(1, 2, 3, 4, 5));
             data->PutSFSObject("roomConfig", configs);
             return withData(data);
         }},
        {"limits without the join balance",
         [entries] {
             // Four of the five limits are given; a missing one is not filled with a default.
             auto limits = sfs::SFSObject::NewInstance();
             limits->PutInt("minBet", 1);
             limits->PutInt("maxBet", 2);
             limits->PutInt("minBalanceOfDealer", 3);
             limits->PutInt("maxInstance", 4);
             auto data = dataWithout("roomConfig");
             data->PutSFSObject("roomConfig", entries(limits));
             return withData(data);
         }},
        {"a maximum bet as a Long",
         [entries] {
             auto limits = roomLimits(1, 2, 3, 4, 5);
             // Writes over the Int that roomLimits stored under this key, so the record has all
             // five limits but one of the wrong type.
             limits->PutLong("maxBet", 2);
             auto data = dataWithout("roomConfig");
             data->PutSFSObject("roomConfig", entries(limits));
             return withData(data);
         }},
    };
    ASSERT_TRUE(GameplayConfig::ReadConfig(configReply().get()));
    // Both pointers are kept to compare identity as well as content: a refused reply must leave
    // the very same list and record in place, not equal copies of them.
    boost::shared_ptr<std::vector<std::int32_t>> types = GameplayConfig::ROOM_TYPES;
    KivraRoomConfig* limits1000 = GameplayConfig::ROOM_CONFIGS.at(1000);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs against the one configuration read above. The full set of checks after
        // each shows at which case a partial change slipped in.
        EXPECT_FALSE(GameplayConfig::ReadConfig(c.params().get()));
        EXPECT_EQ(types, GameplayConfig::ROOM_TYPES);
        EXPECT_EQ(limits1000, GameplayConfig::ROOM_CONFIGS.at(1000));
        expectType1000(GameplayConfig::ROOM_CONFIGS.at(1000));
        EXPECT_EQ(2u, GameplayConfig::ROOM_CONFIGS.size());
        EXPECT_EQ(1u, GameplayConfig::ROOM_CONFIGS_ONE.size());
        EXPECT_EQ(5, GameplayConfig::CHAT_MESSAGE_TIME);
        EXPECT_FLOAT_EQ(2.5f, GameplayConfig::x2WIN);
        EXPECT_FLOAT_EQ(3.5f, GameplayConfig::x3WIN);
        EXPECT_FLOAT_EQ(2.f, GameplayConfig::ONE_BET_WIN);
        EXPECT_FLOAT_EQ(2.f, GameplayConfig::TOP_DOWN_WIN);
    }
    // A null reply is refused like a malformed one, so callers may pass on a missing parameter
    // object.
    EXPECT_FALSE(GameplayConfig::ReadConfig(nullptr));
}

// The tables own their records: a second configuration lets go of the first one's, while a
// holder of the old type list keeps its copy.
TEST_F(GameplayConfigTest, SecondReplyReplacesTheWholeConfiguration) {
    ASSERT_TRUE(GameplayConfig::ReadConfig(configReply().get()));
    boost::shared_ptr<std::vector<std::int32_t>> oldTypes = GameplayConfig::ROOM_TYPES;
    KivraRoomConfig* old5000 = GameplayConfig::ROOM_CONFIGS.at(5000);
    ASSERT_NE(nullptr, old5000);
    // The table holds the only other reference. Without this one the second reply would free the
    // record, and reading its count below would touch released memory. The count goes from 1 to 2
    // here, back to 1 when the table lets go, and release() then gives up the last.
    old5000->retain();
    EXPECT_EQ(2u, old5000->getReferenceCount());

    ASSERT_TRUE(GameplayConfig::ReadConfig(withData(dataWith({1000}, {})).get()));

    EXPECT_EQ(1u, old5000->getReferenceCount()) << "only this test still holds it";
    old5000->release();
    // The second reply put a new list in place instead of changing the old one, so code that still
    // walks the old list is not disturbed.
    EXPECT_EQ((std::vector<std::int32_t>{1000, 5000}), *oldTypes);
    EXPECT_EQ(std::vector<std::int32_t>{1000}, *GameplayConfig::ROOM_TYPES);
    EXPECT_EQ(nullptr, GameplayConfig::ROOM_CONFIGS.at(5000)) << "not merged";
    // 7 is the first limit that dataWith() writes. Type 1000 is in both replies, so this shows
    // that its old record, with a minimum bet of 1000, was replaced too.
    EXPECT_EQ(7, GameplayConfig::ROOM_CONFIGS.at(1000)->minBet);
    EXPECT_TRUE(GameplayConfig::ROOM_CONFIGS_ONE.empty());
    EXPECT_EQ(9, GameplayConfig::CHAT_MESSAGE_TIME);
    EXPECT_FLOAT_EQ(2.5f, GameplayConfig::x2WIN) << "an empty factor list keeps the factors";
    EXPECT_FLOAT_EQ(2.f, GameplayConfig::ONE_BET_WIN);
}

}  // namespace
}  // namespace login_test
