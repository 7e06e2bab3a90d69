/*
 * Exercises the in-place JSON parser from two sides: which error it reports at a given nesting
 * limit, and where the strings of a parsed document live. The text is handed over as a writable
 * buffer, so each parse gets a mutable string that stays alive while the document is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonParse.h"

namespace engine_core_test {
namespace {

std::string nested(unsigned depth) {
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

TEST(JsonParseTest, NestingUpToTheLimitParsesAndDeeperIsRefused) {
    struct Case {
        const char* what;
        std::string text;
        rapidjson::ParseErrorCode code;
    };
    // The limit is 8 in every case. The object case has two objects, six arrays and one more
    // object, 2 + 6 + 1 = 9 levels, so it fails just as nested(9) does.
    const Case cases[] = {
        {"at the limit", nested(8), rapidjson::kParseErrorNone},
        {"one level deeper", nested(9), rapidjson::kParseErrorTermination},
        {"objects count as arrays do", R"({"a":{"b":[[[[[[{"c":1}]]]]]]}})", rapidjson::kParseErrorTermination},
        {"far deeper and never closed", std::string(1000000, '['), rapidjson::kParseErrorTermination},
        {"broken below the limit", "[[1,]]", rapidjson::kParseErrorValueInvalid},
        {"empty", "", rapidjson::kParseErrorDocumentEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsing in place writes to its input, so the const case is copied first.
        std::string text = c.text;
        rapidjson::Document document;
        const rapidjson::ParseResult result = engine::parseJsonInPlace(document, &text[0], 8);
        EXPECT_EQ(result.Code(), c.code);
        if (result.IsError()) {
            EXPECT_TRUE(document.IsNull());
        }
    }
}

TEST(JsonParseTest, StringsStayInTheText) {
    std::string text = R"({"name":"Người chơi","list":[true,null,-3,2.5,"a\"b"]})";
    rapidjson::Document document;
    ASSERT_FALSE(engine::parseJsonInPlace(document, &text[0], 4).IsError());
    ASSERT_TRUE(document.IsObject());
    const rapidjson::Value& name = document["name"];
    EXPECT_EQ(std::string(name.GetString(), name.GetStringLength()), "Người chơi");
    // The pointer must lie inside the buffer, which shows that the value refers to the text and
    // was not copied out of it.
    EXPECT_GE(name.GetString(), text.data());
    EXPECT_LT(name.GetString(), text.data() + text.size());
    const rapidjson::Value& list = document["list"];
    ASSERT_EQ(list.Size(), 5u);
    EXPECT_EQ(list[2].GetInt(), -3);
    EXPECT_EQ(list[3].GetDouble(), 2.5);
    EXPECT_STREQ(list[4].GetString(), "a\"b");
}

}  // namespace
}  // namespace engine_core_test
