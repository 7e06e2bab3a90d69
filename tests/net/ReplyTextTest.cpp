#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "net/ReplyText.h"
#include "util/RapidUtils.h"

namespace {

std::string escaped(const std::string& text) {
    ReplyText::Scratch scratch;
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
    ReplyText::Scratch scratch;
    const auto text = ReplyText::escapeControlCharacters(reply, scratch);
    document.Parse(text.data(), text.size());
    ASSERT_FALSE(document.HasParseError());
    EXPECT_EQ(RapidUtils::valueToString(document["msg"]), "line one\nline \t two");
}

// The rule one byte at a time: inside a string, past any escape, each tab, line feed and
// carriage return is replaced; a text with none of them between its first and last token is
// left as it stands (so a string still open at the end keeps a closing line feed).
std::string escapedByteByByte(const std::string& text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    if (text.substr(first, last - first).find_first_of("\t\n\r") == std::string::npos) return text;
    std::string out;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            inString = !inString;
        } else if (inString && c == '\\') {
            out += c;
            if (++at == text.size()) break;
            out += text[at];
            continue;
        } else if (inString && c == '\t') {
            out += " \\t ";
            continue;
        } else if (inString && c == '\n') {
            out += "\\n";
            continue;
        } else if (inString && c == '\r') {
            out += "\\r";
            continue;
        }
        out += c;
    }
    return out;
}

// Every short run of quotes, backslashes and control bytes, at each place of an eight-byte word,
// inside and outside strings, at the start and at the end of the text.
TEST(ReplyText, EscapesByteForByteAsTheRuleSays) {
    const char alphabet[] = {'a', '"', '\\', '\t', '\n', '\r', '\x01'};
    std::vector<std::string> lefts;
    for (size_t pad = 0; pad <= 9; ++pad) {
        lefts.push_back(std::string(pad, 'x'));
        lefts.push_back("\"" + std::string(pad, 'x'));
    }
    const std::string rights[] = {"", "\"", "\"\n", "zzzzzzz\"}"};
    size_t checked = 0;
    std::string run(4, 'a');
    for (size_t code = 0; code < 7 * 7 * 7 * 7; ++code) {
        for (size_t i = 0, rest = code; i < run.size(); ++i, rest /= 7) run[i] = alphabet[rest % 7];
        for (const std::string& left : lefts) {
            for (const std::string& right : rights) {
                const std::string in = left + run + right;
                const std::string expected = escapedByteByByte(in);
                ASSERT_EQ(escaped(in), expected) << testing::PrintToString(in);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 2401u * 20u * 4u);
}

// The scan reads sixteen bytes at a time: a quote and a stop (a control byte or a backslash) at
// every pair of places over three blocks, inside a string and outside, read as byte by byte.
TEST(ReplyText, QuotesAndStopsAreReadAtEveryPlaceOfABlock) {
    const size_t length = 48;
    for (const char stop : {'\t', '\n', '\r', '\\', '\x01'}) {
        for (size_t quote = 0; quote < length; ++quote) {
            for (size_t at = 0; at < length; ++at) {
                if (at == quote) continue;
                std::string run(length, 'x');
                run[quote] = '"';
                run[at] = stop;
                for (const std::string& in : {"{\"m\":\"" + run + "\"}", "[" + run + "\t\"]"}) {
                    ASSERT_EQ(escaped(in), escapedByteByByte(in)) << testing::PrintToString(in);
                }
            }
        }
    }
}

// Awkward texts, each read at every shift across the sixty-four-byte chunks the scan reads,
// behind blanks, behind a closed string and behind a string left open (which turns every
// string of the text inside out), as the rule says byte by byte.
TEST(ReplyText, AwkwardTextsAtEveryShiftAsTheRuleSays) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;  // with nothing in front
    } cases[] = {
        {"control first in the text", "\t\"a\tb\"", "\t\"a \\t b\""},
        {"control last in the text", "\"a\tb\"\n", "\"a \\t b\"\n"},
        {"control first inside the string", "{\"m\":\"\nx\"}", "{\"m\":\"\\nx\"}"},
        {"control last inside the string", "{\"m\":\"x\r\"}", "{\"m\":\"x\\r\"}"},
        {"control after an escape", "{\"m\":\"\\n\t\\t\"}", "{\"m\":\"\\n \\t \\t\"}"},
        {"control escaped by a backslash", "{\"m\":\"a\\\tb\n\"}", "{\"m\":\"a\\\tb\\n\"}"},
        {"control after an escaped backslash", "{\"m\":\"a\\\\\tb\"}",
         "{\"m\":\"a\\\\ \\t b\"}"},
        {"three backslashes then a quote", "{\"m\":\"\\\\\\\"\t\"}", "{\"m\":\"\\\\\\\" \\t \"}"},
        {"a string ending in a backslash pair", "[\"\\\\\",\"\n\",\t\"\\\\\"]",
         "[\"\\\\\",\"\\n\",\t\"\\\\\"]"},
        {"backslash outside strings", "[\\\"\t\"\\]", "[\\\" \\t \"\\]"},
        {"control inside a key", "{\"k\r\n\":\"v\"}", "{\"k\\r\\n\":\"v\"}"},
        {"controls around multi-byte letters", "{\"m\":\"Thắng\tcược\nlớn\"}",
         "{\"m\":\"Thắng \\t cược\\nlớn\"}"},
        {"controls between four-byte letters", "[\"\xF0\x9F\x8E\xB2\t\xF0\x9F\x8E\xB2\n\"]",
         "[\"\xF0\x9F\x8E\xB2 \\t \xF0\x9F\x8E\xB2\\n\"]"},
        {"controls beside bytes that are no UTF-8", "[\"\xFF\t\xC3\n\x80\"]",
         "[\"\xFF \\t \xC3\\n\x80\"]"},
        {"only controls", "\t\n\r\r\n\t", "\t\n\r\r\n\t"},
        {"only controls inside a string", "\"\t\n\r\"", "\" \\t \\n\\r\""},
        {"a long run of tabs inside a string", "\"" + std::string(300, '\t') + "\"",
         "\"" + [] {
             std::string tabs;
             for (int i = 0; i < 300; ++i) tabs += " \\t ";
             return tabs;
         }() + "\""},
        {"controls outside strings only", "{\t\"a\"\n:\r1,\n\"b\":[\t]}",
         "{\t\"a\"\n:\r1,\n\"b\":[\t]}"},
        {"controls inside and outside", "{\n\"a\":\"x\ty\",\r\n\"b\":2}\n",
         "{\n\"a\":\"x \\t y\",\r\n\"b\":2}\n"},
        {"zero-like control bytes stay", "[\"\x01\x1f\t\"]", "[\"\x01\x1f \\t \"]"},
        {"unterminated string", "{\"m\":\"a\nb\tc", "{\"m\":\"a\\nb \\t c"},
        {"unterminated string ending in a backslash", "[\"\t\\", "[\" \\t \\"},
        {"unterminated string ending in controls", "{\"m\":\"a\tb\n\r", "{\"m\":\"a \\t b\\n\\r"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(escaped(c.in), c.out) << c.what;
        ASSERT_EQ(escapedByteByByte(c.in), c.out) << c.what;
        for (size_t shift = 0; shift <= 2 * 64 + 2; ++shift) {
            for (const std::string& front :
                 {std::string(shift, ' '), "\"" + std::string(shift, 'x') + "\",",
                  "\"" + std::string(shift, 'x')}) {
                const std::string in = front + c.in;
                ASSERT_EQ(escaped(in), escapedByteByByte(in))
                    << c.what << ", behind " << testing::PrintToString(front);
            }
        }
    }
}

// The state carried from one chunk to the next: a string open across a chunk's end, and a
// backslash run ending at every place near one, followed by each kind of byte.
TEST(ReplyText, BackslashRunsAcrossChunkEndsAsTheRuleSays) {
    const size_t places[] = {0, 1, 2, 31, 32, 62, 63, 64, 65, 66, 126, 127, 128, 129, 130};
    for (const size_t place : places) {
        for (size_t run = 1; run <= 4; ++run) {
            for (const char after : {'"', '\t', '\n', '\r', '\\', 'a'}) {
                const std::string body = std::string(place, 'x') + std::string(run, '\\') + after;
                for (const std::string& in : {"\"" + body + "\t\"\n\"\t\"", "[" + body + "\t\"\t"}) {
                    ASSERT_EQ(escaped(in), escapedByteByByte(in)) << testing::PrintToString(in);
                }
            }
        }
    }
}

// A quote and a stop at every pair of places near the ends of three chunks, inside a string and
// outside.
TEST(ReplyText, QuotesAndStopsNearChunkEndsAsTheRuleSays) {
    const size_t places[] = {0, 1, 30, 31, 32, 33, 62, 63, 64, 65, 95, 96, 126, 127, 128, 129, 190, 191};
    for (const char stop : {'\t', '\n', '\r', '\\', '\x01'}) {
        for (const size_t quote : places) {
            for (const size_t at : places) {
                if (at == quote) continue;
                std::string run(192, 'x');
                run[quote] = '"';
                run[at] = stop;
                for (const std::string& in : {"\"" + run + "\t\"", "[" + run + "\t\"]"}) {
                    ASSERT_EQ(escaped(in), escapedByteByByte(in)) << testing::PrintToString(in);
                }
            }
        }
    }
}

TEST(ReplyText, UnchangedTextIsNotCopied) {
    for (const std::string& reply :
         {std::string(R"({"status":1,"list":[{"a":"b"}]})"), std::string("\n{\"a\":1}\r\n"),
          std::string("{\n\"a\":\n1}")}) {
        ReplyText::Scratch scratch;
        const auto text = ReplyText::escapeControlCharacters(reply, scratch);
        EXPECT_EQ(text.data(), reply.data());
        EXPECT_EQ(text.size(), reply.size());
    }
}

}  // namespace
