/*
 * Checks RapidUtils against parsed RapidJSON documents: how a value reads as int, 64-bit int,
 * string and bool, how members are looked up singly or several at once, and how a value is written
 * back as text. A parameterised test runs one table of JSON values through all the readers, and
 * three plain tests cover lookups that miss, serialization and the multi-name walk. The tests
 * share no documents; each parses its own and asserts the parse outcome where a wrong one would
 * make the checks meaningless.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/RapidUtils.h"

namespace {

// No row of the table holds -99 as its JSON value, so getting it back proves that the fallback was
// returned and nothing was read.
constexpr int kFallback = -99;

// Only the int column can tell a failed read from a real zero: the other readers are called
// without a fallback, and a failed read there is expected to give 0, an empty string or false.
struct ReadCase {
    const char* json;  // the member's value as written in the reply
    int asInt;         // with kFallback
    int64_t asInt64;
    std::string asString;
    bool asBool;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase; a failing row is then shown by its JSON text.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.json;
}

class RapidUtilsReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RapidUtilsReadTest, ReadsEachKindWithItsFallback) {
    const ReadCase& c = GetParam();
    rapidjson::Document doc;
    // The row's text is pasted in unquoted, so 7 becomes {"v":7}, and a row for a string has to
    // bring its own escaped quotes.
    const std::string text = std::string("{\"v\":") + c.json + "}";
    ASSERT_FALSE(doc.Parse(text.c_str()).HasParseError()) << text;
    // Taken before the first read, as the last check compares the document with it.
    const std::string before = RapidUtils::serializeValueToString(doc);
    const rapidjson::Value& value = RapidUtils::getMember(doc, "v");

    EXPECT_EQ(RapidUtils::valueToInt(value, kFallback), c.asInt);
    // Without a fallback argument a failed read gives 0: for 2147483648 the line above expects -99
    // and this one 0.
    EXPECT_EQ(RapidUtils::valueToInt(value), c.asInt == kFallback ? 0 : c.asInt);
    EXPECT_EQ(RapidUtils::valueToInt64(value), c.asInt64);
    EXPECT_EQ(RapidUtils::valueToString(value), c.asString);
    EXPECT_EQ(RapidUtils::valueToBool(value), c.asBool);
    // Reading leaves the document as it was.
    EXPECT_EQ(RapidUtils::serializeValueToString(doc), before);
}

// The integer rows sit on both sides of each limit. 2147483648 is one past the int range, so the
// int read falls back while the 64-bit read still returns it; 9223372036854775808 is one past the
// signed 64-bit range, so that read gives 0 as well, although the number would fit an unsigned
// one.
INSTANTIATE_TEST_SUITE_P(
    JsonKinds, RapidUtilsReadTest,
    ::testing::Values(
        ReadCase{"7", 7, 7, "", false}, ReadCase{"0", 0, 0, "", false},
        ReadCase{"-1", -1, -1, "", false},
        ReadCase{"2147483647", 2147483647, 2147483647LL, "", false},
        ReadCase{"-2147483648", INT32_MIN, INT32_MIN, "", false},
        ReadCase{"2147483648", kFallback, 2147483648LL, "", false},
        ReadCase{"-2147483649", kFallback, -2147483649LL, "", false},
        ReadCase{"4294967296", kFallback, 4294967296LL, "", false},
        ReadCase{"9223372036854775807", kFallback, INT64_MAX, "", false},
        ReadCase{"-9223372036854775808", kFallback, INT64_MIN, "", false},
        ReadCase{"9223372036854775808", kFallback, 0, "", false},
        ReadCase{"18446744073709551615", kFallback, 0, "", false},
        ReadCase{"18446744073709551616", kFallback, 0, "", false},
        // Written with a fraction or an exponent: not an integer, whatever its value.
        ReadCase{"5.0", kFallback, 0, "", false}, ReadCase{"7.0", kFallback, 0, "", false},
        ReadCase{"1e3", kFallback, 0, "", false}, ReadCase{"-0.5", kFallback, 0, "", false},
        ReadCase{"1E0", kFallback, 0, "", false}, ReadCase{"\"7\"", kFallback, 0, "7", false},
        ReadCase{"\"12345678901\"", kFallback, 0, "12345678901", false},
        ReadCase{"\"\"", kFallback, 0, "", false},
        ReadCase{"\"true\"", kFallback, 0, "true", false},
        ReadCase{"\"Thông báo\"", kFallback, 0, "Thông báo", false},
        ReadCase{"\"a text far longer than any short inline string form\"", kFallback, 0,
                 "a text far longer than any short inline string form", false},
        // An escaped zero character ends the text.
        ReadCase{"\"ab\\u0000cd\"", kFallback, 0, "ab", false},
        ReadCase{"true", kFallback, 0, "", true}, ReadCase{"false", kFallback, 0, "", false},
        ReadCase{"null", kFallback, 0, "", false}, ReadCase{"{}", kFallback, 0, "", false},
        ReadCase{"{\"v\":1}", kFallback, 0, "", false}, ReadCase{"[]", kFallback, 0, "", false},
        ReadCase{"[1]", kFallback, 0, "", false}));

TEST(RapidUtilsTest, AbsentMembersAndNonObjectsReadAsNull) {
    rapidjson::Document object;
    object.Parse("{\"status\":1,\"data\":{\"name\":\"x\"}}");
    rapidjson::Document array;
    array.Parse("[1,2]");
    rapidjson::Document broken;
    broken.Parse("{\"status\":");
    ASSERT_TRUE(broken.HasParseError());

    // The addresses are dereferenced only after the whole array is built, so a lookup that misses
    // must return a reference to something that outlives the call. The nested rows show that
    // lookups can be chained without checks: "status" holds a number and "missing" is absent, and
    // both lead to null.
    const rapidjson::Value* lookups[] = {
        &RapidUtils::getMember(object, "missing"),
        &RapidUtils::getMember(object, "Status"),
        &RapidUtils::getMember(object, nullptr),
        &RapidUtils::getMember(RapidUtils::getMember(object, "status"), "name"),
        &RapidUtils::getMember(RapidUtils::getMember(object, "missing"), "name"),
        &RapidUtils::getMember(array, "status"),
        &RapidUtils::getMember(broken, "status"),
    };
    for (const rapidjson::Value* value : lookups) {
        EXPECT_TRUE(value->IsNull());
        EXPECT_EQ(RapidUtils::valueToInt(*value, kFallback), kFallback);
        EXPECT_EQ(RapidUtils::valueToInt64(*value), 0);
        EXPECT_EQ(RapidUtils::valueToString(*value), "");
        EXPECT_FALSE(RapidUtils::valueToBool(*value));
    }
    // Present members of the same object still read as themselves, so the nulls above come from
    // the lookups and not from a failed parse.
    EXPECT_EQ(RapidUtils::valueToInt(RapidUtils::getMember(object, "status")), 1);
    const rapidjson::Value& data = RapidUtils::getMember(object, "data");
    EXPECT_EQ(RapidUtils::valueToString(RapidUtils::getMember(data, "name")), "x");
}

TEST(RapidUtilsTest, SerializesCompactly) {
    // Numbers keep their kind: 1e3 was parsed as a double and comes out as 1000.0, not 1000. An
    // escaped zero inside a string survives here, whereas valueToString stops at it.
    const struct {
        const char* json;
        const char* compact;
    } cases[] = {
        {" { \"a\" : [ 1 , 2.5 , \"x\" ] ,\n \"b\" : null } ", "{\"a\":[1,2.5,\"x\"],\"b\":null}"},
        {"\"a\\\"b\\n\\t\\u0001\"", "\"a\\\"b\\n\\t\\u0001\""},
        {"\"ab\\u0000cd\"", "\"ab\\u0000cd\""},
        {"\"Xu \\u00e9\"", "\"Xu é\""},
        {"5.0", "5.0"},
        {"1e3", "1000.0"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551615", "18446744073709551615"},
        {"[true,false,{}]", "[true,false,{}]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        rapidjson::Document doc;
        ASSERT_FALSE(doc.Parse(c.json).HasParseError());
        EXPECT_EQ(RapidUtils::serializeValueToString(doc), c.compact);
    }

    // Well past the first 256 bytes of the buffer.
    std::string big = "[";
    // Gives 0,1000,2000 and so on up to 499000, over 3000 characters, already in compact form, so
    // the output must equal the input.
    for (int i = 0; i < 500; ++i) big += (i ? "," : "") + std::to_string(i * 1000);
    big += "]";
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(big.c_str()).HasParseError());
    EXPECT_EQ(RapidUtils::serializeValueToString(doc), big);
}

// One walk for several names finds what a lookup per name finds: the first of duplicate keys,
// nothing for a name that only starts or ends like a key, a key with a zero inside, or a value
// that is not an object.
TEST(RapidUtilsTest, MembersInOneWalkAreTheMembersLookedUpOneByOne) {
    // "val" is the start of "value" and "values" extends it, so a comparison by prefix alone would
    // mix them up.
    static constexpr std::array<std::string_view, 5> kNames = {"value", "cash", "name", "val",
                                                               "values"};
    const char* const texts[] = {
        R"({"value":1,"cash":2,"name":"a"})",
        R"({"name":"a","cash":2,"value":1,"values":[],"val":true})",
        R"({"value":1,"value":2,"cash":3,"cash":4})",
        R"({"valuex":1,"xvalue":2,"Cash":3,"na\u0000me":4,"":5})",
        R"({})",
        R"([{"value":1}])",
        R"("value")",
        R"(null)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        rapidjson::Document doc;
        ASSERT_FALSE(doc.Parse(text).HasParseError());
        const auto found = RapidUtils::getMembers(doc, kNames);
        for (size_t i = 0; i < kNames.size(); ++i) {
            // Compares addresses, not contents: with duplicate keys both must point at the first
            // one, and for a miss both must give the very same null value. The name is copied into
            // a std::string because getMember takes a zero-terminated pointer, which a string_view
            // does not promise.
            EXPECT_EQ(found[i], &RapidUtils::getMember(doc, std::string(kNames[i]).c_str()))
                << kNames[i];
        }
    }
}

}  // namespace
