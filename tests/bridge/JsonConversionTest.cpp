/*
 * Checks both directions of the conversion between engine values and jansson's JSON. Two helpers
 * turn each case into a text or a value that can be compared and release the JSON they create, so
 * the tables hold only plain inputs and results. The directions are not mirror images: an empty
 * value in a list is dropped on the way to JSON, while a JSON null comes back as an empty value in
 * its place.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <string>

#include "bridge/NDKHelper.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

// The compact text of what a value becomes, or "(nothing)".
std::string jsonText(const Value& value) {
    json_t* json = NDKHelper::getJsonFromValue(value);
    if (json == nullptr) return "(nothing)";
    // JSON_ENCODE_ANY lets a bare number or string be printed, since json_dumps otherwise takes
    // only arrays and objects. The text is allocated for the caller, who must free it.
    char* text = json_dumps(json, JSON_COMPACT | JSON_ENCODE_ANY);
    std::string out = text;
    std::free(text);
    json_decref(json);
    return out;
}

Value fromJsonText(const char* text) {
    json_t* json = json_loads(text, JSON_DECODE_ANY, nullptr);
    Value value = NDKHelper::getValueFromJson(json);
    // Released before the value is compared, so the value must not depend on the JSON. A text that
    // fails to parse gives null here, which ends as the empty value.
    json_decref(json);
    return value;
}

TEST(JsonConversionTest, EngineValuesBecomeJsonByKind) {
    const struct {
        const char* what;
        Value value;
        const char* json;
    } cases[] = {
        {"empty", Value(), "(nothing)"},
        {"byte", Value(static_cast<unsigned char>(7)), "(nothing)"},
        {"float", Value(1.5f), "(nothing)"},
        {"int-keyed map", Value(ValueMapIntKey{{1, Value(2)}}), "(nothing)"},
        {"integer", Value(-42), "-42"},
        {"unsigned", Value(4000000000u), "4000000000"},
        {"double", Value(0.25), "0.25"},
        {"true", Value(true), "true"},
        {"false", Value(false), "false"},
        {"text", Value("Cua"), "\"Cua\""},
        {"text not UTF-8", Value(std::string("\xff\xfe")), "(nothing)"},
        {"list, what carries nothing left out",
         Value(ValueVector{Value(1), Value(2.f), Value(), Value("x")}), "[1,\"x\"]"},
        {"map, keys sorted, what carries nothing left out",
         Value(ValueMap{{"b", Value(1)}, {"a", Value(ValueVector{})}, {"c", Value(0.5f)}}),
         "{\"a\":[],\"b\":1}"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonText(c.value), c.json) << c.what;
}

TEST(JsonConversionTest, JsonBecomesEngineValuesByKind) {
    const struct {
        const char* json;
        Value value;
    } cases[] = {
        {"null", Value()},
        {"true", Value(true)},
        {"17", Value(17)},
        {"4294967297", Value(1)},  // 2^32 + 1 keeps its low 32 bits
        {"-1.5", Value(-1.5)},
        {"\"Bầu\"", Value("Bầu")},
        {"[1,null,\"a\"]", Value(ValueVector{Value(1), Value(), Value("a")})},
        {"{\"0\":{\"price\":\"22.000\"},\"n\":null}",
         Value(ValueMap{{"0", Value(ValueMap{{"price", Value("22.000")}})}, {"n", Value()}})},
    };
    for (const auto& c : cases) EXPECT_EQ(fromJsonText(c.json), c.value) << c.json;
    EXPECT_TRUE(NDKHelper::getValueFromJson(nullptr).isNull());
}

TEST(JsonConversionTest, ValuesNestedBeyondThirtyTwoLevelsBecomeTheEmptyValue) {
    // The level count is the number of lists around the 1, so nested(2) parses [[1]].
    const auto nested = [](int levels) {
        std::string text = std::string(levels, '[') + "1" + std::string(levels, ']');
        return fromJsonText(text.c_str());
    };
    Value deepest = nested(32);
    // Thirty-one steps inward from 32 levels leave the innermost list, [1].
    for (int level = 1; level < 32; ++level) {
        ASSERT_EQ(deepest.getType(), Value::Type::VECTOR);
        // Copied out first, because assigning to deepest discards the list that holds the element.
        Value inner = deepest.asValueVector().at(0);
        deepest = inner;
    }
    EXPECT_EQ(deepest, Value(ValueVector{Value(1)}));
    // One level too many empties the whole value, not just the part that lies too deep.
    EXPECT_TRUE(nested(33).isNull());
    EXPECT_TRUE(fromJsonText(R"({"a":{"b":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}})")
                    .isNull());
}

}  // namespace
