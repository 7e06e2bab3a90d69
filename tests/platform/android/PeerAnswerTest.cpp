/*
 * Checks the JSON answers built for the bridge and the responder that saves a photo. The builders
 * are compared with complete expected texts, so key order and escaping count as well as values.
 * The photo tests call the responder directly with a parsed request, without the peer, then look
 * at the returned answer and at the file it wrote, which libpng must be able to decode. A failed
 * write still has to produce an answer.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "android/PeerAnswer.h"
#include "engine/base/Log.h"
#include "support/ScratchFolder.h"

using android::PeerAnswer;
using android::PeerMessage;

namespace {

struct Shape {
    std::string built;
    std::string expected;
};

TEST(PeerAnswer, AnswersHaveTheBridgeMessageShape) {
    // Parameters keep the order in which they are built, with DeviceID first, instead of being
    // sorted. Quotes inside values are escaped, so a receipt that is JSON itself travels as a
    // string, while UTF-8 stays as raw bytes. Products are keyed by position, "0", "1" and so on.
    // No products still gives an empty parameter object, whereas a plain message without
    // parameters leaves that key out.
    const Shape cases[] = {
        {PeerAnswer::deviceInfo({"id", "wifi", "serial", "model", "11", "1.40"}),
         R"({"calling_method_name":"GetDeviceInfoDone","calling_method_params":{"DeviceID":"id",)"
         R"("SSID":"wifi","SerialNumber":"serial","DeviceModel":"model","DeviceOsVersion":"11",)"
         R"("AppVersion":"1.40"}})"},
        {PeerAnswer::deviceToken("tok"),
         R"({"calling_method_name":"getDeviceTokenDone","calling_method_params":{"DeviceToken":"tok"}})"},
        {PeerAnswer::photo("TakePhotoByGallery", "img1"),
         R"({"calling_method_name":"TakePhotoByGalleryDone","calling_method_params":{"nameImage":"img1"}})"},
        {PeerAnswer::facebookLogin("fb\"tok"),
         R"({"calling_method_name":"LoginFacebookDone","calling_method_params":{"token":"fb\"tok"}})"},
        {PeerAnswer::facebookInvite("1,2"),
         R"({"calling_method_name":"SendRequestInviteFacebookDone","calling_method_params":{"listId":"1,2"}})"},
        {PeerAnswer::products({{"T0", "D0", "1 \xE2\x82\xAB", "p0"}, {"T1", "D1", "2", "p1"}}),
         R"({"calling_method_name":"LoadProductInfoDone","calling_method_params":{)"
         R"("0":{"localizedTitle":"T0","localizedDescription":"D0","price":"1 )"
         "\xE2\x82\xAB"
         R"(","productIdentifier":"p0"},)"
         R"("1":{"localizedTitle":"T1","localizedDescription":"D1","price":"2","productIdentifier":"p1"}}})"},
        {PeerAnswer::products({}),
         R"({"calling_method_name":"LoadProductInfoDone","calling_method_params":{}})"},
        {PeerAnswer::purchase("{\"orderId\":\"1\"}", "sig"),
         R"({"calling_method_name":"BuyProductDone","calling_method_params":)"
         R"({"transactionReceipt":"{\"orderId\":\"1\"}","signature":"sig"}})"},
        {PeerAnswer::message("GetDeviceInfoDone", {}),
         R"({"calling_method_name":"GetDeviceInfoDone"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

// The defaults describe a file that could not be opened as PNG: not decoded, and 0 by 0.
struct Decoded {
    bool ok = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
};

Decoded decodePng(const std::string& path) {
    png_image image{};
    // The simplified libpng API requires the version before reading starts. The output format is
    // set only after the header has been read; RGBA needs four bytes a pixel, so a 2 by 2 picture
    // takes 16.
    image.version = PNG_IMAGE_VERSION;
    Decoded decoded;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    decoded.ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    decoded.width = image.width;
    decoded.height = image.height;
    png_image_free(&image);
    return decoded;
}

TEST(PeerAnswer, APhotoIsADecodablePngInTheFolderNamedByTheAnswer) {
    test_support::ScratchFolder folder;
    // The folder is given without and with a trailing slash; both must lead to the same file.
    for (const std::string& given : {folder.path(), folder.path() + "/"}) {
        SCOPED_TRACE(given);
        // Removes the picture of the previous round, which would otherwise let the second round
        // pass without writing anything.
        std::filesystem::remove(folder.file("avatar.png"));
        PeerMessage request = PeerMessage::parse(R"({"calling_method_name":"TakePhotoByCamera"})");

        // photoSaved returns a responder, which is called at once. The answer's name comes from
        // the request, so one responder can serve camera and gallery alike.
        const auto answers = PeerAnswer::photoSaved(given, "avatar")(request);

        EXPECT_EQ(answers,
                  std::vector<std::string>{PeerAnswer::photo("TakePhotoByCamera", "avatar")});
        const Decoded png = decodePng(folder.file("avatar.png"));
        EXPECT_TRUE(png.ok);
        EXPECT_EQ(png.width, 2u);
        EXPECT_EQ(png.height, 2u);
    }
}

TEST(PeerAnswer, APhotoThatCannotBeWrittenIsAnsweredAsNoPicture) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    test_support::ScratchFolder folder;
    PeerMessage request = PeerMessage::parse(R"({"calling_method_name":"TakePhotoByGallery"})");

    // The folder does not exist, so the write fails. The request is still answered, with an empty
    // picture name, and the failure is logged once.
    const auto answers = PeerAnswer::photoSaved(folder.file("missing"), "avatar")(request);

    // The sink holds a reference to the local list, so it is removed before the test can end.
    engine::Log::setSink(nullptr);
    EXPECT_EQ(answers, std::vector<std::string>{PeerAnswer::photo("TakePhotoByGallery", "")});
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
