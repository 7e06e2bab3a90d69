/*
 * Compares md5 of fixed inputs with their known digests and checks that the result is written as
 * 32 lowercase hexadecimal digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/md5.h"

namespace {

TEST(Md5Test, ReferenceDigests) {
    const struct {
        // A string with an explicit length, because one input starts with a zero byte and would be
        // empty as a C string.
        std::string text;
        const char* digest;
    } cases[] = {
        // The test suite of the MD5 definition.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Lengths around the padding boundaries of a 64-byte block.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(57, 'a'), "652b906d60af96844ebd21b674f35e93"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
        {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
        {std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
        // Zero and high bytes are digested as they are.
        {std::string("\x00\xff\x80 x", 5), "09d3b35659508065d3299a434887b175"},
        {"https://cdn.example/avatar/Nguyễn.jpg", "f093390ac703c346f66249960748226a"},
    };
    // Padding adds one marker byte and an eight-byte length, so 55 bytes just fill a block (55 + 1
    // + 8 = 64) and 56 need a second. The same step comes between 119 and 120 bytes.
    for (const auto& c : cases) {
        // No two inputs have the same length, so the size is enough to name the failing case.
        SCOPED_TRACE(c.text.size());
        const std::string digest = md5(c.text);
        EXPECT_EQ(digest, c.digest);
        // A matching digest implies these two checks; on a mismatch they tell a malformed result
        // from a wrong value.
        EXPECT_EQ(digest.size(), 32u);
        EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

}  // namespace
