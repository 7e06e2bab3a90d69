/*
 * Drives the screen capture through its public calls and checks the file it leaves: a readable PNG
 * of the set size whose pixels are opaque black. The fixture points the writable path into a
 * scratch folder, and its capture helper makes the request, drains the main thread queue and hands
 * back what the callback reported. The queue, the log sink, the capture size and the writable path
 * outlive a test, so the fixture sets them up afresh or puts them back around each one.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/device/FileUtils.h"
#include "engine/device/ScreenCapture.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int calls = 0;
    bool succeeded = false;
    std::string file;
};

struct Decoded {
    bool valid = false;
    unsigned int width = 0;
    unsigned int height = 0;
    bool opaqueBlack = false;
};

// Reads the header first, which gives the size, then the pixels. A header that cannot be read
// returns the initial value: not valid, zero by zero.
Decoded decode(const std::vector<char>& bytes) {
    Decoded out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
    // The format has to be set before PNG_IMAGE_SIZE, which uses it: four one-byte channels make a
    // 3 by 5 picture 60 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    out.valid = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    out.width = image.width;
    out.height = image.height;
    out.opaqueBlack = true;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Bytes 3, 7, 11 and so on are alpha and must be 255, the rest 0. One mismatch turns the
        // flag false for good.
        out.opaqueBlack &= pixels[i] == (i % 4 == 3 ? 255 : 0);
    }
    png_image_free(&image);
    return out;
}

}  // namespace

class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::instance().clear();
        engine::FileUtils::getInstance()->setWritablePath(dir_.file("writable"));
        engine::Log::setSink([](const std::string&) {});
    }
    void TearDown() override {
        // ImpossibleSizesAreIgnored expects to start from this size, and other tests change it.
        engine::utils::setCaptureSize(640, 1136);
        engine::MainThreadQueue::instance().clear();
        engine::Log::setSink(nullptr);
    }

    Outcome capture(const std::string& filename) {
        Outcome outcome;
        // The callback refers to a local, so the queue has to be drained before this function
        // returns.
        engine::utils::captureScreen(
            [&outcome](bool succeeded, const std::string& file) {
                ++outcome.calls;
                outcome.succeeded = succeeded;
                outcome.file = file;
            },
            filename);
        EXPECT_EQ(outcome.calls, 0);  // only a drain of the main thread runs the callback
        engine::MainThreadQueue::instance().drain();
        EXPECT_EQ(outcome.calls, 1);
        return outcome;
    }

    std::string writable() const { return dir_.file("writable/"); }

    test_support::ScratchFolder dir_;
};

TEST_F(ScreenCaptureTest, WritesAPlainPngOfTheCaptureSize) {
    struct Case {
        int width;
        int height;
        std::string filename;
    };
    // A plain name, a name whose ".." stays inside the folder, and an absolute path inside it are
    // all accepted.
    const std::vector<Case> cases = {
        {640, 1136, "screenShot.png"},
        {3, 5, "sub/../small.png"},
        {553, 1136, writable() + "absolute.png"},
    };
    // The second name passes through "sub", which has to exist if the path is opened without being
    // simplified.
    engine::FileUtils::getInstance()->createDirectory(writable() + "sub");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filename);
        engine::utils::setCaptureSize(c.width, c.height);
        Outcome outcome = capture(c.filename);
        ASSERT_TRUE(outcome.succeeded);
        // For "sub/../small.png" this holds only if the reported path has had its ".." resolved.
        EXPECT_EQ(fs::path(outcome.file).parent_path().string() + "/", writable());

        std::vector<char> bytes = engine::FileUtils::getInstance()->getDataFromFile(outcome.file);
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(std::string(bytes.data(), 8), "\x89PNG\r\n\x1a\n");
        Decoded png = decode(bytes);
        EXPECT_TRUE(png.valid);
        EXPECT_EQ(png.width, static_cast<unsigned int>(c.width));
        EXPECT_EQ(png.height, static_cast<unsigned int>(c.height));
        EXPECT_TRUE(png.opaqueBlack);
    }
}

TEST_F(ScreenCaptureTest, NamesOutsideTheWritableFolderAreRefused) {
    // The empty name and the folder itself name no file; the others end up outside, as
    // "sub/../../escape.png" goes down one level and up two.
    const std::vector<std::string> names = {
        "",
        "../escape.png",
        "sub/../../escape.png",
        dir_.file("escape.png"),
        "/tmp/escape.png",
        writable(),
    };
    for (const auto& name : names) {
        Outcome outcome = capture(name);
        EXPECT_FALSE(outcome.succeeded) << name;
    }
    // Three of the names lead to this one path, a level above the writable folder.
    EXPECT_FALSE(fs::exists(dir_.file("escape.png")));
}

TEST_F(ScreenCaptureTest, AnUnwritableFolderReportsFailure) {
    dir_.write("blocked", "a file where the folder should be");
    // "blocked" is a file, so no folder can be made below it; the callback still receives the full
    // path it was meant to write.
    engine::FileUtils::getInstance()->setWritablePath(dir_.file("blocked/shots"));
    Outcome outcome = capture("screenShot.png");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.file, dir_.file("blocked/shots/screenShot.png"));
}

TEST_F(ScreenCaptureTest, ImpossibleSizesAreIgnored) {
    // Each call has one bad side and one plausible one. Neither side may be taken over, so the 100
    // must not show up below.
    engine::utils::setCaptureSize(0, 100);
    engine::utils::setCaptureSize(100, -1);
    engine::utils::setCaptureSize(100000, 100);
    EXPECT_EQ(engine::utils::getCaptureWidth(), 640);
    EXPECT_EQ(engine::utils::getCaptureHeight(), 1136);
}
