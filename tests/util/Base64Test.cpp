/*
 * Checks that encoding yields standard padded base64 on a single line and that decoding gives the
 * bytes back. The cases go from fixed vectors through round trips of 0 to 256 bytes to malformed
 * text, where the decoder is expected to return what it read before the bad character rather than
 * fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/base64.h"

namespace {

// Passes the string's own size, so zero bytes inside it are encoded like the rest.
std::string encode(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned>(bytes.size()));
}

TEST(Base64Test, StandardVectors) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(encode(c.bytes), c.text);
        EXPECT_EQ(base64_decode(c.text), c.bytes);
    }
    // Every byte value and both high alphabet characters.
    EXPECT_EQ(encode(std::string("\xfb\xff\xbf", 3)), "+/+/");
    // These three bytes split into the six-bit values 62, 63, 62 and 63, which are the last two
    // characters of the alphabet.
    EXPECT_EQ(base64_decode("+/+/"), std::string("\xfb\xff\xbf", 3));
    EXPECT_EQ(base64_encode(nullptr, 0), "");
}

TEST(Base64Test, RoundTripsAnyBytesOfAnyLength) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (size_t length = 0; length <= all.size(); ++length) {
        // Takes the tail of the byte table, so even the short lengths hold high bytes: length 1 is
        // 0xff alone.
        const std::string bytes = all.substr(all.size() - length);
        const std::string text = encode(bytes);
        // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4) << length;
        ASSERT_EQ(text.find_first_of("\r\n"), std::string::npos);
        ASSERT_EQ(base64_decode(text), bytes) << length;
    }
    const std::string zeros(5, '\0');
    EXPECT_EQ(encode(zeros), "AAAAAAA=");
    EXPECT_EQ(base64_decode("AAAAAAA="), zeros);

    const std::string phrase = "Chúc mừng năm mới 🎉, hẹn gặp lại";
    EXPECT_EQ(base64_decode(encode(phrase)), phrase);
}

TEST(Base64Test, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    // Both fields are strings with a length, since one text has a zero byte in the middle. Padding
    // ends the decoding too, and an unfinished group yields its whole bytes: two characters carry
    // 12 bits and give one byte, three carry 18 and give two.
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"Zm9v\nYmFy", "foo"},
        {"Zm9v\r\nYmFy", "foo"},
        {"Zm9v YmFy", "foo"},
        {"Zm8=Zm9v", "fo"},
        {"Zg==Zm9v", "f"},
        {"=Zm9v", ""},
        {"Zm9v-_", "foo"},
        {"Zm9vY", "foo"},  // a final lone character gives nothing
        {"Z", ""},
        {"Zm", "f"},
        {"Zm9", "fo"},
        {"!!!!", ""},
        {"Zm9v\xc3\xa9YmFy", "foo"},
        {std::string("Zm9v\0YmFy", 9), "foo"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base64_decode(c.text), c.bytes);
    }
}

}  // namespace
