/*
 * Builds small PNG and JPEG byte strings by hand and checks what ImageHeader::read makes of them:
 * the format and size of a usable header, or Format::NONE with zero sizes. The builders write no
 * pixel data and no PNG checksum, so a header must be readable without them. Broken variants come
 * from cutting these strings, adding to them or passing odd sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageHeader.h"

namespace {

using engine::ImageHeader;
using Format = engine::ImageHeader::Format;

std::string png(unsigned width, unsigned height) {
    // The explicit length keeps the zero bytes: 8 of signature, 4 of chunk length, 4 of chunk
    // name. The width then starts at byte 16 and the height at byte 20.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (unsigned value : {width, height}) {
        // Highest byte first, so 64 becomes 00 00 00 40.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((value >> shift) & 0xFF);
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

std::string segment(unsigned char marker, const std::string& body) {
    // A JPEG segment's length counts its own two bytes but not the marker: a body of 3004 bytes
    // gives 3006, written as 0B BE.
    const size_t length = body.size() + 2;
    return std::string{char(0xFF), char(marker), char(length >> 8), char(length & 0xFF)} + body;
}

// Start of image, the segments given, then a baseline frame header of the size given.
std::string jpeg(unsigned width, unsigned height, const std::string& before = "",
                 unsigned char frame = 0xC0) {
    // A frame header gives the height before the width, so 640 by 480 is written as 01 E0 02 80.
    const std::string sizes{char(8), char(height >> 8), char(height & 0xFF), char(width >> 8),
                            char(width & 0xFF), char(1), char(1), char(0x11), char(0)};
    return std::string("\xFF\xD8", 2) + before + segment(frame, sizes) + std::string("\xFF\xD9", 2);
}

TEST(ImageHeaderTest, ReadsFormatAndSizeOrRefuses) {
    const std::string app0 = segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    const std::string exif = segment(0xE1, "Exif" + std::string(3000, 'x'));
    const std::string tables = segment(0xC4, std::string(20, '\0'));
    struct Case {
        const char* name;
        std::string bytes;
        Format format;
        int width;
        int height;
    };
    // The cuts fall just before a needed value: 20 bytes of PNG hold the width but not the height,
    // and 25 bytes of JPEG end after the frame's precision byte, ahead of its sizes. A side of
    // 0x7fffffff still fits an int and 0x80000000 does not. A segment length of 1 is too small
    // because the length field alone takes 2.
    const std::vector<Case> cases = {
        {"png", png(64, 48), Format::PNG, 64, 48},
        {"jpeg after its app segments", jpeg(640, 480, app0 + exif), Format::JPEG, 640, 480},
        {"progressive jpeg after tables", jpeg(30, 20, tables, 0xC2), Format::JPEG, 30, 20},
        {"fill bytes before a marker", jpeg(7, 9, std::string("\xFF\xFF", 2)), Format::JPEG, 7, 9},
        {"html error page", "<html><body>Not found</body></html>", Format::NONE, 0, 0},
        {"empty", "", Format::NONE, 0, 0},
        {"png cut in its header", png(64, 48).substr(0, 20), Format::NONE, 0, 0},
        {"png of no pixels", png(0, 48), Format::NONE, 0, 0},
        {"png of the largest sides", png(0x7fffffff, 0x7fffffff), Format::PNG, 0x7fffffff,
         0x7fffffff},
        {"png too tall for an int", png(4, 0x80000000u), Format::NONE, 0, 0},
        {"png without IHDR first", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIDAT", 16) +
                                       std::string(8, '\1'), Format::NONE, 0, 0},
        {"jpeg cut before its frame", jpeg(640, 480, app0).substr(0, 25), Format::NONE, 0, 0},
        {"jpeg whose data starts before a frame",
         std::string("\xFF\xD8", 2) + segment(0xDA, "abc"), Format::NONE, 0, 0},
        {"jpeg of zero height", jpeg(10, 0), Format::NONE, 0, 0},
        {"segment length beyond the bytes",
         std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6), Format::NONE, 0, 0},
        {"segment length too small", std::string("\xFF\xD8\xFF\xE0\0\1", 6) + jpeg(5, 5),
         Format::NONE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageHeader header = ImageHeader::read(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(c.format, header.format);
        EXPECT_EQ(c.format != Format::NONE, header.isPicture());
        EXPECT_EQ(c.width, header.width);
        EXPECT_EQ(c.height, header.height);
    }
    // A null pointer is refused even when the length claims ten bytes.
    EXPECT_FALSE(ImageHeader::read(static_cast<const char*>(nullptr), 10).isPicture());
}

}  // namespace
