/*
 * Reads the format and pixel size of a PNG or JPEG from its leading bytes, without decoding the
 * picture. read tries PNG first and then JPEG; both readers check lengths before they touch the
 * bytes and pass the sizes they find to picture, which does the final range check. Each failure
 * gives a default ImageHeader.
 */
#include "engine/ui/ImageHeader.h"

#include <cstdint>

namespace engine {
namespace {

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. The bytes 00 00 02 80 give 640.
uint32_t bigEndian32(const unsigned char* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
           uint32_t(bytes[3]);
}

unsigned bigEndian16(const unsigned char* bytes) {
    return (unsigned(bytes[0]) << 8) | unsigned(bytes[1]);
}

ImageHeader picture(ImageHeader::Format format, uint32_t width, uint32_t height) {
    ImageHeader header;
    // A side of zero is no picture, and one above 0x7FFFFFFF would not fit the int fields.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return header;
    header.format = format;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return header;
}

ImageHeader readPng(const unsigned char* bytes, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes, so the reads
    // below stay inside the buffer.
    if (size < 24) return ImageHeader();
    for (size_t i = 0; i < sizeof kSignature; ++i) {
        if (bytes[i] != kSignature[i]) return ImageHeader();
    }
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
        return ImageHeader();
    }
    return picture(ImageHeader::Format::PNG, bigEndian32(bytes + 16), bigEndian32(bytes + 20));
}

// The start-of-frame markers: C0 to CF except C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning).
bool isFrameMarker(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from just after the start-of-image marker until a frame header gives the
// size. Running out of bytes before that is a failure, so the buffer must reach as far as the
// frame header.
ImageHeader readJpeg(const unsigned char* bytes, size_t size) {
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return ImageHeader();
    size_t at = 2;
    // Two marker bytes and two length bytes must be readable.
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return ImageHeader();
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        // Markers without a length: restart markers and a stray start-of-image.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01 || marker == 0xD8) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return ImageHeader();  // no frame before the data
        const size_t length = bigEndian16(bytes + at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return ImageHeader();
        if (isFrameMarker(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 9 > size) return ImageHeader();
            return picture(ImageHeader::Format::JPEG, bigEndian16(bytes + at + 7),
                           bigEndian16(bytes + at + 5));
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 puts the next
        // marker at 20.
        at += 2 + length;
    }
    return ImageHeader();
}

}  // namespace

ImageHeader ImageHeader::read(const unsigned char* bytes, size_t size) {
    if (!bytes) return ImageHeader();
    ImageHeader png = readPng(bytes, size);
    return png.isPicture() ? png : readJpeg(bytes, size);
}

}  // namespace engine
