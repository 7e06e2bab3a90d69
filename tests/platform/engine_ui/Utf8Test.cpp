/*
 * Pins how UTF-8 text is counted in characters, for whole strings and for byte ranges. Malformed
 * input is counted too, never refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Utf8.h"

namespace engine_ui_test {
namespace {

namespace utf8 = engine::utf8;

TEST(Utf8Test, LengthCountsCharactersAndEachBrokenByteAsOne) {
    struct Case {
        const char* name;
        std::string text;
        size_t characters;
    };
    // Counting resumes right after a bad byte: "\xE2\x41\x42" is the lone lead plus two letters,
    // 3, and "ab\xE2\x82" is two letters plus two unfinished bytes, 4.
    const std::vector<Case> cases = {
        {"empty", "", 0},
        {"ASCII", "ButtonPlay 12", 13},
        {"the last ASCII byte, then a stray continuation byte", "\x7F\x80", 2},
        {"two-byte letters", "Thông báo", 9},
        {"two- and three-byte letters", "Người chơi 12", 13},
        {"a three-byte sign", "\xE2\x82\xAC", 1},
        {"a four-byte sign between letters", "a\xF0\x9F\x8E\xB2z", 3},
        {"a stray continuation byte among letters", "a\x80z", 3},
        {"an overlong lead", "\xC0\xAF", 2},
        {"a sequence cut short by the end", "ab\xE2\x82", 4},
        {"a lead followed by letters", "\xE2\x41\x42", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::length(c.text), c.characters);
        EXPECT_EQ(utf8::length(c.text, 0, c.text.size()), c.characters);
    }
}

TEST(Utf8Test, LengthOfARangeStartsAtItsFirstByteAndStopsAtTheText) {
    const std::string text = "aé b";  // 'é' is two bytes, at 1 and 2
    EXPECT_EQ(utf8::length(text, 1, 3), 1u);
    EXPECT_EQ(utf8::length(text, 1, 2), 1u);  // a character begun in the range counts whole
    // Offsets are bytes, and the end is exclusive: bytes 3 and 4 are the space and 'b'.
    EXPECT_EQ(utf8::length(text, 3, 5), 2u);
    // An end past the 5 bytes of text is cut to the text.
    EXPECT_EQ(utf8::length(text, 0, 99), 4u);
    // An empty range counts nothing, even inside 'é'.
    EXPECT_EQ(utf8::length(text, 2, 2), 0u);
}

}  // namespace
}  // namespace engine_ui_test
