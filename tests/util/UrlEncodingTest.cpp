#include <gtest/gtest.h>

#include <string>

#include "util/GUtils.h"

namespace {

TEST(UrlEncodeTest, KeepsOnlyTheUnreservedSet) {
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"a b", "a%20b"},
        {"a.b-c_d", "a%2eb%2dc%5fd"},
        {"Ab9!'()*~", "Ab9!'()*~"},
        {"AZaz09", "AZaz09"},
        {"é", "%c3%a9"},
        {"Thông báo", "Th%c3%b4ng%20b%c3%a1o"},
        {"a+b=c&d/e?f#g%h", "a%2bb%3dc%26d%2fe%3ff%23g%25h"},
        {"\t\n\r", "%09%0a%0d"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7f\x80\xff", "%7f%80%ff"},
        {"[]{}@:;,\"<>\\^`|$", "%5b%5d%7b%7d%40%3a%3b%2c%22%3c%3e%5c%5e%60%7c%24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GUtils::urlEncode(c.text), c.expected);
    }
}

TEST(Char2HexTest, LowerCaseHighDigitFirst) {
    const struct {
        char byte;
        const char* expected;
    } cases[] = {{'\0', "00"},   {'\n', "0a"},   {' ', "20"},    {'A', "41"},
                 {'\x7f', "7f"}, {'\x80', "80"}, {'\xab', "ab"}, {'\xff', "ff"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(GUtils::char2hex(c.byte), c.expected);
    }
}

TEST(FixURLHelperTest, OnlySpacesChange) {
    EXPECT_EQ(GUtils::FixURLHelper("http://host/a b  c.png"), "http://host/a%20b%20%20c.png");
    EXPECT_EQ(GUtils::FixURLHelper("http://host/a%20b.png?x=1"), "http://host/a%20b.png?x=1");
    EXPECT_EQ(GUtils::FixURLHelper(" "), "%20");
    EXPECT_EQ(GUtils::FixURLHelper(""), "");
}

}  // namespace
