#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <set>

#include "util/GUtils.h"

namespace {

using ::testing::ElementsAreArray;

TEST(StringReplaceTest, ReplacesEveryOccurrence) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"1.234.567", ".", "", "1234567"},
        {"abc", "x", "y", "abc"},
        {"", ".", "", ""},
        {"...", ".", "", ""},
        {"a\tb\t", "\t", " \\t ", "a \\t b \\t "},
        {"{\"a\":1}\n", "\n", "\\n", "{\"a\":1}\\n"},
        {"\r\r", "\r", "\\r", "\\r\\r"},
        {"12/3/2016 10:00", " ", "\n", "12/3/2016\n10:00"},
        // The search resumes after the inserted text, so a replacement holding `from` ends.
        {"aa", "a", "aa", "aaaa"},
        {"x y", " ", " \\t ", "x \\t y"},
        // An empty `from` matches nothing.
        {"abc", "", "-", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GUtils::StringReplace(c.text, c.from, c.to), c.expected);
        EXPECT_EQ(GUtils::ReplaceString(c.text, c.from, c.to), c.expected);
    }
}

TEST(SplitStringTest, KeepsInnerEmptyPiecesAndDropsAnEmptyLastOne) {
    const struct {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {"a,,", ",", {"a", ""}},
        {",", ",", {""}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"1.234.567", ".", {"1", "234", "567"}},
        {"Viettel\nMobifone\nVinaphone", "\n", {"Viettel", "Mobifone", "Vinaphone"}},
        {"a--b--", "--", {"a", "b"}},
        // An empty delimiter cannot split; the text comes back whole.
        {"abc", "", {"abc"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT(GUtils::SplitString(c.text, c.delimiter), ElementsAreArray(c.pieces));
    }
}

TEST(ShortenStringTest, CutsAtCharacterBoundaries) {
    // "Nguyễn": the "ễ" takes bytes 4 to 6; "😀" takes four bytes.
    const struct {
        const char* text;
        int length;
        const char* expected;
    } cases[] = {
        {"abcdef", 3, "abc.."},
        {"abc", 3, "abc"},
        {"abc", 4, "abc"},
        {"", 0, ""},
        {"abc", 0, ".."},
        {"abc", -5, ".."},
        {"Nguyễn", 4, "Nguy.."},
        {"Nguyễn", 5, "Nguy.."},
        {"Nguyễn", 6, "Nguy.."},
        {"Nguyễn", 7, "Nguyễ.."},
        {"Nguyễn", 8, "Nguyễn"},
        {"😀😀", 1, ".."},
        {"😀😀", 5, "😀.."},
        {"😀😀", 7, "😀.."},
        {"Trần Thị Phương Thảo", 16, "Trần Thị Ph.."},
        {"Le Van Thanh Tam.", 16, "Le Van Thanh Tam.."},
        {"Le Van Thanh Tam", 16, "Le Van Thanh Tam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " / " << c.length);
        EXPECT_EQ(GUtils::ShortenString(c.text, c.length), c.expected);
    }
}

TEST(CutToBytesTest, KeepsWholeCharactersWithinTheBytes) {
    const struct {
        const char* text;
        size_t bytes;
        const char* expected;
    } cases[] = {
        {"abc", 10, "abc"},
        {"", 0, ""},
        {"abc", 0, ""},
        {"Ông Bà Đỗ", 10, "Ông Bà "},  // "Đ" takes bytes 10 and 11
        {"Ông Bà Đỗ", 11, "Ông Bà Đ"},
        {"Nguyễn Văn", 8, "Nguyễn"},
        {"😀😀", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " / " << c.bytes);
        EXPECT_EQ(GUtils::CutToBytes(c.text, c.bytes), c.expected);
    }
}

TEST(IsNumberTest, OnlyAsciiDigits) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"", true},     {"0", true},    {"0123456789", true}, {"0987654321", true},
        {"12a", false}, {"-1", false},  {"+1", false},        {" 1", false},
        {"1 ", false},  {"1.0", false}, {"١٢", false},        {"１２", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GUtils::is_number(c.text), c.expected);
    }
}

TEST(RandomRangeTest, IntegersStayInTheHalfOpenRange) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int r = GUtils::RandomRange(0, 4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 4u);

    for (int i = 0; i < 200; ++i) {
        const int r = GUtils::RandomRange(-3, -1);
        ASSERT_TRUE(r == -3 || r == -2) << r;
    }
    // The widest range must not overflow while computing its span.
    for (int i = 0; i < 200; ++i) {
        const int r = GUtils::RandomRange(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
    }
}

TEST(RandomRangeTest, FloatsStayInTheHalfOpenRange) {
    const struct {
        float low;
        float high;
    } ranges[] = {{-128.0f, 128.0f}, {0.0f, 1.0f}, {-0.5f, -0.25f}, {1000.0f, 1000.5f}};
    for (const auto& range : ranges) {
        float lowest = range.high;
        float highest = range.low;
        for (int i = 0; i < 2000; ++i) {
            const float r = GUtils::RandomRange(range.low, range.high);
            ASSERT_GE(r, range.low);
            ASSERT_LT(r, range.high);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        // Symmetric scatter bounds are used across their whole width.
        const float width = range.high - range.low;
        EXPECT_LT(lowest, range.low + width * 0.1f);
        EXPECT_GT(highest, range.high - width * 0.1f);
    }
}

TEST(TimeDistanceTest, SecondsBecomeMilliseconds) {
    EXPECT_DOUBLE_EQ(GUtils::TimeDistance(10, 4), 6000.0);
    EXPECT_DOUBLE_EQ(GUtils::TimeDistance(4, 10), -6000.0);
    EXPECT_DOUBLE_EQ(GUtils::TimeDistance(LONG_MAX, LONG_MIN),
                     (static_cast<double>(LONG_MAX) - static_cast<double>(LONG_MIN)) * 1000.0);

    const long before = static_cast<long>(std::time(nullptr));
    const long now = GUtils::DateTimeNow();
    const long after = static_cast<long>(std::time(nullptr));
    EXPECT_EQ(GUtils::DateTimeRoot(), 0);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_DOUBLE_EQ(GUtils::TimeDistance(now, GUtils::DateTimeRoot()), now * 1000.0);
}

}  // namespace
