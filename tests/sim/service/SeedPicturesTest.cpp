/*
 * Gathers the picture addresses found anywhere in the JSON of five calls made as one seeded
 * account, then fetches each from the same simulator and decodes it with libpng. The walk goes by
 * the text ending rather than by member name, so a picture under a new member is picked up too.
 * Two sets of strings, the bodies served and the addresses, are compared at the end to show that
 * no two addresses share a picture.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <set>
#include <string>
#include <vector>

#include "TestService.h"

namespace {

// Every address a reply gives out that ends in a picture name.
void pictureAddresses(const rapidjson::Value& v, std::vector<std::string>& out) {
    if (v.IsString()) {
        const std::string s = v.GetString();
        for (const char* ext : {".png", ".jpg"}) {
            // The length test comes first because it keeps the unsigned subtraction from wrapping;
            // a bare ".png" with no name before it is left out.
            if (s.size() > 4 && s.compare(s.size() - 4, 4, ext) == 0) out.push_back(s);
        }
    } else if (v.IsArray()) {
        for (const auto& e : v.GetArray()) pictureAddresses(e, out);
    } else if (v.IsObject()) {
        for (const auto& m : v.GetObject()) pictureAddresses(m.value, out);
    }
}

// The pictures the seed's replies name are on the simulator itself and are served as PNG files,
// each of its own look; nothing the seed names is missing.
TEST(ServiceSeedPictures, EveryPictureTheRepliesNameIsServed) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    const std::string token = service.login("daigia888", "daigia8888");
    const TestService::Params user = {{"username", "daigia888"}, {"sessiontoken", token}};
    std::vector<std::string> addresses;
    for (const char* path :
         {"user/5avatar", "user/newgames", "system/redeemcardall", "user/statistics"}) {
        pictureAddresses(service.get(path, user).json, addresses);
    }
    pictureAddresses(
        service.get("user/login", {{"username", "daigia888"}, {"password", "daigia8888"}}).json,
        addresses);
    const std::string origin = "http://127.0.0.1:" + std::to_string(service.started().port);
    // Without a minimum, replies that named no pictures would let the loop below pass without
    // checking anything.
    ASSERT_GE(addresses.size(), 10u);
    std::set<std::string> bodies;
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        ASSERT_EQ(address.rfind(origin + "/", 0), 0u) << "an address on the simulator";
        // What is left after the origin starts with "/", so get() takes it from the root and does
        // not put "/service/" before it.
        const auto reply = service.get(address.substr(origin.size()));
        ASSERT_EQ(reply.httpStatus, 200);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, reply.body.data(), reply.body.size()))
            << image.message;
        // libpng fills in the image's size when the read begins, and the buffer size below depends
        // on both that and this format, so the order of these steps matters. A ".jpg" address goes
        // through the same PNG decoding.
        image.format = PNG_FORMAT_RGB;
        std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
        EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
            << image.message;
        bodies.insert(reply.body);
    }
    // An address named by several replies is fetched each time but counts once on both sides; two
    // addresses with the same bytes would make the left side smaller.
    EXPECT_EQ(bodies.size(), std::set<std::string>(addresses.begin(), addresses.end()).size())
        << "one look per address";
    EXPECT_EQ(service.get("/media/avatars/nobody.png").httpStatus, 404);
}

}  // namespace
