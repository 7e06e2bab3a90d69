#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "net/ReplyText.h"
#include "util/RapidUtils.h"

namespace {

std::string escaped(const std::string& text) {
    std::string scratch;
    return std::string(ReplyText::escapeControlCharacters(text, scratch));
}

TEST(ReplyText, ControlCharactersAreEscapedOnlyInsideStrings) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"nothing to do", R"({"a":"b","n":1})", R"({"a":"b","n":1})"},
        {"trailing line feed stays", "{\"status\":1}\n", "{\"status\":1}\n"},
        {"whitespace between tokens stays", "{\n\t\"a\" :\r\n 1\n}", "{\n\t\"a\" :\r\n 1\n}"},
        {"tab inside a string", "{\"m\":\"a\tb\"}", "{\"m\":\"a \\t b\"}"},
        {"line feed and carriage return inside", "{\"m\":\"x\r\ny\"}", "{\"m\":\"x\\r\\ny\"}"},
        {"escaped quote keeps the string open", "{\"m\":\"say \\\"hi\n\\\"\"}\n",
         "{\"m\":\"say \\\"hi\\n\\\"\"}\n"},
        {"escaped backslash before the closing quote", "{\"m\":\"a\\\\\"\n,\"n\":\"\t\"}",
         "{\"m\":\"a\\\\\"\n,\"n\":\" \\t \"}"},
        {"key with a raw tab", "{\"k\te\":1}", "{\"k \\t e\":1}"},
        {"blank lines around a text with a raw tab", "\r\n{\"m\":\"a\tb\"}\n",
         "\r\n{\"m\":\"a \\t b\"}\n"},
        {"unterminated string", "{\"m\":\"a\nb", "{\"m\":\"a\\nb"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escaped(c.in), c.out) << c.what;
    }
}

// The scan skips ahead eight bytes at a time: a mark anywhere in a word, or near the end, counts.
TEST(ReplyText, MarksAreFoundAtEveryPlaceInALongText) {
    for (size_t pad = 0; pad < 20; ++pad) {
        const std::string a(pad, 'a');
        const std::string b(pad % 7 + 1, 'b');
        const std::string in = "{\"m\":\"" + a + "\t" + b + "\\\"\n" + a + "\\\\\",\"k\":\"" + b +
                               "\",\"n\" :\n\"" + a + "\r\"}";
        const std::string out = "{\"m\":\"" + a + " \\t " + b + "\\\"\\n" + a + "\\\\\",\"k\":\"" +
                                b + "\",\"n\" :\n\"" + a + "\\r\"}";
        EXPECT_EQ(escaped(in), out) << "padding " << pad;
        rapidjson::Document document;
        document.Parse(out.data(), out.size());
        EXPECT_FALSE(document.HasParseError()) << "padding " << pad;
    }
}

TEST(ReplyText, EscapedRepliesParseAndKeepTheTextsContent) {
    const std::string reply = "{\"status\":1,\n\"msg\":\"line one\nline\ttwo\"}\n";
    rapidjson::Document document;
    std::string scratch;
    const auto text = ReplyText::escapeControlCharacters(reply, scratch);
    document.Parse(text.data(), text.size());
    ASSERT_FALSE(document.HasParseError());
    EXPECT_EQ(RapidUtils::valueToString(document["msg"]), "line one\nline \t two");
}

TEST(ReplyText, UnchangedTextIsNotCopied) {
    for (const std::string& reply :
         {std::string(R"({"status":1,"list":[{"a":"b"}]})"), std::string("\n{\"a\":1}\r\n"),
          std::string("{\n\"a\":\n1}")}) {
        std::string scratch;
        const auto text = ReplyText::escapeControlCharacters(reply, scratch);
        EXPECT_EQ(text.data(), reply.data());
        EXPECT_EQ(text.size(), reply.size());
    }
}

}  // namespace
