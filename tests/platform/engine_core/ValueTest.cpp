/*
 * Checks how a Value converts between its stored type and the plain forms, and how its containers
 * copy, move and compare. A table runs one row per stored value through the four readers. The
 * remaining tests modify copies through the non-const accessors, which can change the stored type,
 * and read through const ones, which cannot.
 */
#include <gtest/gtest.h>

#include "engine/base/Value.h"

namespace engine_core_test {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

// Pairs a stored value with the result expected from each of the four readers.
struct Conversion {
    Value value;
    int asInt;
    float asFloat;
    bool asBool;
    std::string asString;
};

class ValueConversions : public ::testing::TestWithParam<Conversion> {};

TEST_P(ValueConversions, ReadEveryTypeAsEveryPlainForm) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Conversion to int truncates toward zero, so -2.75 gives -2, and 1e12, which does not fit an int,
// gives 0. Strings are read up to the first character that is not part of a number, so "12abc"
// gives 12. As a bool, a string is false when it is empty, "0" or "false"; "abc" is therefore true
// although its number is 0. Floats print 7 decimals and doubles 16.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversions,
    ::testing::Values(
        Conversion{Value(), 0, 0.f, false, ""}, Conversion{Value(42), 42, 42.f, true, "42"},
        Conversion{Value(-7), -7, -7.f, true, "-7"}, Conversion{Value(0u), 0, 0.f, false, "0"},
        Conversion{Value(static_cast<unsigned char>(200)), 200, 200.f, true, "200"},
        Conversion{Value(-2.75f), -2, -2.75f, true, "-2.7500000"},
        Conversion{Value(1.5), 1, 1.5f, true, "1.5000000000000000"},
        Conversion{Value(1e12), 0, 1e12f, true, "1000000000000.0000000000000000"},
        Conversion{Value(true), 1, 1.f, true, "true"},
        Conversion{Value(false), 0, 0.f, false, "false"},
        Conversion{Value("12abc"), 12, 12.f, true, "12abc"},
        Conversion{Value("abc"), 0, 0.f, true, "abc"},
        Conversion{Value("3.5"), 3, 3.5f, true, "3.5"}, Conversion{Value("0"), 0, 0.f, false, "0"},
        Conversion{Value("false"), 0, 0.f, false, "false"},
        Conversion{Value(""), 0, 0.f, false, ""},
        Conversion{Value(ValueVector{Value(1)}), 0, 0.f, false, ""}));

TEST(ValueTest, ContainersCopyDeeplyAndCompareByContent) {
    ValueMap map;
    map["name"] = Value("Nai");
    map["list"] = Value(ValueVector{Value(1), Value("two")});
    Value original(map);

    Value copy = original;
    // Changing the copy must leave the original's entry alone, which would fail if both shared one
    // map.
    copy.asValueMap()["name"] = Value("Bau");
    EXPECT_EQ(original.asValueMap().at("name").asString(), "Nai");
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().at(1).asString(), "two");
    EXPECT_NE(copy, original);
    copy.asValueMap()["name"] = "Nai";
    EXPECT_EQ(copy, original);

    Value moved = std::move(copy);
    // Reading the moved-from value is intended here: a move must leave it null, not merely
    // unspecified.
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.getType(), Value::Type::MAP);
}

TEST(ValueTest, ReadingTheWrongContainerGivesAnEmptyOneAndWritingConverts) {
    const Value number(5);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asIntKeyMap().empty());

    Value built;
    // The non-const accessor turns the null value into an int-keyed map before the entry is added,
    // whereas the const reads above leave the number untouched.
    built.asIntKeyMap()[3] = Value("three");
    EXPECT_EQ(built.getType(), Value::Type::INT_KEY_MAP);
    EXPECT_EQ(built.asIntKeyMap().at(3).asString(), "three");
    EXPECT_TRUE(Value::Null.isNull());
    EXPECT_EQ(Value(ValueMapIntKey{}), Value(ValueMapIntKey{}));
    // Equality includes the stored type, so a signed 1 and an unsigned 1 differ.
    EXPECT_NE(Value(1), Value(1u));
}

}  // namespace
}  // namespace engine_core_test
