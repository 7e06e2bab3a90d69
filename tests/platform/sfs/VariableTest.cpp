/*
 * Checks that a variable keeps the type it was built with, that null variables have no readable
 * value and that a clone is independent of its source. The tests build variables directly, without
 * a server or client, and share one helper that tries every typed getter.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <set>
#include <string>
#include <vector>

#include "sfs/RoomVariable.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/UserVariable.h"

using sfs::VariableType;

namespace {

// Collects the types whose getter returns something. The conditions test whether a value is
// present, not what it is, so an int of 0 would count as readable too.
std::set<VariableType> ReadableAs(const sfs::Variable& v) {
    std::set<VariableType> types;
    if (v.GetBoolValue()) types.insert(VariableType::BOOL);
    if (v.GetIntValue()) types.insert(VariableType::INT);
    if (v.GetDoubleValue()) types.insert(VariableType::DOUBLE);
    if (v.GetStringValue()) types.insert(VariableType::STRING);
    if (v.GetSFSObjectValue()) types.insert(VariableType::OBJECT);
    if (v.GetSFSArrayValue()) types.insert(VariableType::ARRAY);
    return types;
}

}  // namespace

TEST(Variables, EachIsReadableOnlyByTheGetterOfItsType) {
    auto dice = sfs::SFSArray::NewInstance();
    dice->AddInt(2);
    struct Case {
        boost::shared_ptr<sfs::RoomVariable> variable;
        VariableType type;
    };
    // The string literal matters because C++ converts a const char* to bool more readily than to
    // std::string, so a constructor picking the wrong overload would show up as BOOL. The
    // default-constructed string must still count as a STRING, not as null.
    const std::vector<Case> cases = {
        {boost::make_shared<sfs::RoomVariable>("locked", true), VariableType::BOOL},
        {boost::make_shared<sfs::RoomVariable>("matchState", 5), VariableType::INT},
        {boost::make_shared<sfs::RoomVariable>("dealerBalance", 1234567.9), VariableType::DOUBLE},
        {boost::make_shared<sfs::RoomVariable>("dealerId", "123456"), VariableType::STRING},
        {boost::make_shared<sfs::RoomVariable>("dealerId", std::string()), VariableType::STRING},
        {boost::make_shared<sfs::RoomVariable>("config", sfs::SFSObject::NewInstance()),
         VariableType::OBJECT},
        {boost::make_shared<sfs::RoomVariable>("rollDice", dice), VariableType::ARRAY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable->GetDump());
        EXPECT_EQ(c.variable->Type(), c.type);
        EXPECT_EQ(ReadableAs(*c.variable), std::set<VariableType>{c.type});
        EXPECT_FALSE(c.variable->IsNull());
    }
    EXPECT_EQ(*cases[1].variable->GetIntValue(), 5);
    EXPECT_EQ(*cases[2].variable->GetDoubleValue(), 1234567.9);
    EXPECT_EQ(*cases[3].variable->GetStringValue(), "123456");
    // Compares pointers: the variable hands back the very array it was given, not a copy.
    EXPECT_EQ(cases[6].variable->GetSFSArrayValue(), dice);
}

TEST(Variables, NullVariablesHoldNothing) {
    // There are two ways to get a null: giving no value at all, or giving an object pointer that
    // is empty. The second must not be reported as an OBJECT.
    const std::vector<boost::shared_ptr<sfs::UserVariable>> nulls = {
        boost::make_shared<sfs::UserVariable>("avatar"),
        boost::make_shared<sfs::UserVariable>("config", boost::shared_ptr<sfs::SFSObject>()),
    };
    for (const auto& v : nulls) {
        EXPECT_TRUE(v->IsNull());
        EXPECT_EQ(v->Type(), VariableType::NULL_VALUE);
        EXPECT_TRUE(ReadableAs(*v).empty());
    }
}

TEST(Variables, CloneCopiesAnObjectValue) {
    auto value = sfs::SFSObject::NewInstance();
    value->PutInt("level", 1);
    sfs::UserVariable original("profile", value);

    auto copy = original.Clone();
    // Changes the source after cloning. A clone sharing the object would read 2 below instead of
    // 1.
    value->PutInt("level", 2);

    EXPECT_EQ(copy->Name(), "profile");
    EXPECT_EQ(*copy->GetSFSObjectValue()->GetInt("level"), 1);
}
