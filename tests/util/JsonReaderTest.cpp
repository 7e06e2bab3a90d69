/*
 * Runs JSON texts through JsonReader's two ways of parsing, from a constant text and in place in a
 * writable buffer, and expects the same verdict from both. The limits on length and nesting are
 * inclusive: a text exactly at either one is read, one step more is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/JsonReader.h"

namespace {

std::string nested(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(JsonReaderTest, ReadsWhatIsWithinTheLimitsAndNothingElse) {
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    // The two quotes count towards the length, so the whole text is exactly kMaxBytes long. The
    // case with a space added is still valid JSON, which leaves its length as the one reason to
    // refuse it.
    const std::string atCap = "\"" + std::string(JsonReader::kMaxBytes - 2, 'a') + "\"";
    const Case cases[] = {
        {"an object", R"({"status":1,"tabs":[{"code":"VTT"}]})", true},
        {"nesting at the limit", nested(JsonReader::kMaxDepth), true},
        {"nesting one past the limit", nested(JsonReader::kMaxDepth + 1), false},
        {"a million openings", std::string(1000000, '['), false},
        {"objects count as arrays do",
         std::string(JsonReader::kMaxDepth, '[') + "{\"a\":1}" +
             std::string(JsonReader::kMaxDepth, ']'),
         false},
        {"brackets inside strings do not count",
         "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
        {"a text of the cap's length", atCap, true},
        {"a text one byte longer", atCap + " ", false},
        {"not JSON", "{\"status\":", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document document;
        EXPECT_EQ(c.read, JsonReader::parse(document, c.text));
        // A refused text must leave a null document, with no half-read values in it.
        if (!c.read) {
            EXPECT_TRUE(document.IsNull());
        }

        // Parsing in place writes into the buffer and the document may point into it, so it gets
        // its own copy, declared first in order to outlive the document.
        std::string buffer = c.text;
        rapidjson::Document inPlace;
        EXPECT_EQ(c.read, JsonReader::parseInsitu(inPlace, buffer.data(), buffer.size()));
    }
}

TEST(JsonReaderTest, AReadDocumentHoldsTheValues) {
    rapidjson::Document document;
    ASSERT_TRUE(JsonReader::parse(document, R"({"status":1,"tabs":[{"code":"[{"}]})"));
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(1, document["status"].GetInt());
    EXPECT_STREQ("[{", document["tabs"][0]["code"].GetString());
}

}  // namespace
