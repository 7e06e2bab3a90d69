/*
 * Builds PNG headers byte by byte and checks that the reader accepts well-formed ones, with or
 * without data after them, and refuses the rest without touching the caller's width and height.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PngHeader.h"

namespace engine_ui_test {
namespace {

using engine::PngHeader;

std::string header(uint32_t width, uint32_t height) {
    // The length of 16 is passed because the text holds zero bytes, where a plain C string would
    // end. It covers the 8-byte signature, the chunk length 13 and the chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t side : {width, height}) {
        // Writes the high byte first, as PNG does: 130 becomes 00 00 00 82. Two sides bring the
        // header to 24 bytes, so 23 is one short.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((side >> shift) & 0xff);
    }
    return bytes;
}

TEST(PngHeaderTest, ReadsTheSidesOfAPngHeaderAndRefusesAnythingElse) {
    std::string notIhdr = header(4, 4);
    notIhdr[12] = 'i';
    std::string badSignature = header(4, 4);
    badSignature[1] = 'J';
    const struct {
        const char* what;
        std::string bytes;
        bool read;
        int width;
        int height;
    } cases[] = {
        {"a header", header(130, 80), true, 130, 80},
        {"a header with more after it", header(1, 2) + "IDAT", true, 1, 2},
        {"the largest sides", header(0x7fffffff, 0x7fffffff), true, 0x7fffffff, 0x7fffffff},
        {"one byte short", header(4, 4).substr(0, 23), false, -1, -1},
        {"empty", "", false, -1, -1},
        {"another signature", badSignature, false, -1, -1},
        {"no IHDR first", notIhdr, false, -1, -1},
        {"zero wide", header(0, 4), false, -1, -1},
        {"too tall", header(4, 0x80000000u), false, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting at -1, which no valid header gives, shows whether a refused one wrote to the
        // outputs.
        int width = -1;
        int height = -1;
        EXPECT_EQ(PngHeader::readSize(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                      c.bytes.size(), width, height),
                  c.read);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

}  // namespace
}  // namespace engine_ui_test
