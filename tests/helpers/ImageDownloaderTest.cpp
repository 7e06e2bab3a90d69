/*
 * Tests ImageDownloader against a local server, with its cache in a scratch folder. load() fills
 * an image at once when the picture is cached; otherwise it starts a download or joins one under
 * way, and the image is filled when that ends. The tests follow this through downloadsInFlight(),
 * the image's texture file, the cache file and the server's request count. Where timing matters,
 * the server holds a picture back before load() is called and lets it go once the state in between
 * is checked. The downloader is one shared instance, so the fixture resets it before and after a
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/device/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ImageView.h"
#include "support/PictureServer.h"
#include "support/ScratchFolder.h"
#include "support/ScreenTest.h"
#include "util/ImageDownloader.h"

namespace helpers_test {
namespace {

namespace fs = std::filesystem;
using engine::RefPtr;
using engine::ui::ImageView;
using test_support::ScreenTest;

// A PNG header of the given size, then a few bytes of data.
std::string png(unsigned width, unsigned height) {
    // The explicit lengths, 16 here and 9 below, keep the NUL bytes in the strings. The result is
    // 16 + 8 + 9 = 33 bytes long.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (unsigned value : {width, height}) {
        // Big-endian, high byte first: 640 is 0x280 and becomes 00 00 02 80.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((value >> shift) & 0xFF);
    }
    return bytes + std::string("\x08\x06\0\0\0data", 9);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ImageDownloaderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(folder_.path());
        downloader().reset();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests here don't
        // check the server again. TearDown still runs.
        ASSERT_TRUE(server.ok());
    }
    void TearDown() override {
        // Held replies are let go first, or a test that stopped early could leave a download that
        // can't end. The wait comes before reset(), so downloads get to end before the
        // downloader's state is cleared.
        server.release();
        ScreenTest::waitUntil([this] { return downloader().downloadsInFlight() == 0; });
        downloader().reset();
        EngineTest::TearDown();
    }

    // Static, so the captureless lambdas below can call it, including those stored as plain
    // function pointers.
    static ImageDownloader& downloader() { return ImageDownloader::getInstance(); }
    static RefPtr<ImageView> newImage() { return RefPtr<ImageView>(ImageView::create()); }
    static std::string cached(const std::string& url) {
        // The extension is an argument and isn't taken from the address: shared.png below is
        // cached as .jpg too.
        return ImageDownloader::cachePath(url, ".jpg");
    }
    // Every download under way has ended and its pictures are filled.
    static bool allDone() {
        return ScreenTest::waitUntil([] { return downloader().downloadsInFlight() == 0; });
    }

    test_support::PictureServer server;
    test_support::ScratchFolder folder_;
};

TEST_F(ImageDownloaderTest, ASecondAskIsServedFromTheCacheWithoutADownload) {
    server.set("a.jpg", png(64, 48));
    const std::string url = server.url("a.jpg");
    RefPtr<ImageView> first = newImage();
    downloader().load(first, url);
    EXPECT_EQ("", first->getTextureFile()) << "filled when the download ends";
    ASSERT_TRUE(allDone());
    EXPECT_EQ(cached(url), first->getTextureFile());
    EXPECT_EQ(64.f, first->getTextureSize().width);
    EXPECT_EQ(png(64, 48), readFile(cached(url)));

    RefPtr<ImageView> second = newImage();
    downloader().load(second, url);
    EXPECT_EQ(cached(url), second->getTextureFile()) << "filled at once";
    EXPECT_EQ(0u, downloader().downloadsInFlight());

    // A new run knows nothing by address, and still finds the file on disk.
    downloader().reset();
    RefPtr<ImageView> third = newImage();
    downloader().load(third, url);
    EXPECT_EQ(cached(url), third->getTextureFile());
    // One request for three loads: the second was served by its known address, the third from the
    // file on disk.
    EXPECT_EQ(1, server.requests("a.jpg"));
}

TEST_F(ImageDownloaderTest, ARefreshDownloadsAgainAndShowsTheNewPicture) {
    server.set("me.jpg", png(10, 10));
    const std::string url = server.url("me.jpg");
    RefPtr<ImageView> avatar = newImage();
    downloader().load(avatar, url);
    ASSERT_TRUE(allDone());
    ASSERT_EQ(10.f, avatar->getTextureSize().width);

    // The user changed the picture behind the same address.
    server.set("me.jpg", png(32, 32));
    // Without REFRESH this load would be served from the cache, as the address is unchanged.
    downloader().load(avatar, url, "", ".jpg", ImageDownloader::Freshness::REFRESH);
    ASSERT_TRUE(allDone());
    EXPECT_EQ(2, server.requests("me.jpg"));
    EXPECT_EQ(png(32, 32), readFile(cached(url)));
    EXPECT_EQ(32.f, avatar->getTextureSize().width) << "the old file's size is not kept";
}

TEST_F(ImageDownloaderTest, ImagesAskingForOneAddressShareOneDownload) {
    server.set("shared.png", png(8, 8));
    // Held so the download is still open while the later images ask. Had it ended, they would be
    // filled from the cache and the sharing would go untested.
    server.hold("shared.png");
    const std::string url = server.url("shared.png");
    std::vector<RefPtr<ImageView>> images = {newImage(), newImage(), newImage()};
    for (const RefPtr<ImageView>& image : images) downloader().load(image, url);
    downloader().load(images[0], url);  // asked twice: still one waiter
    EXPECT_EQ(1u, downloader().downloadsInFlight());

    server.release();
    ASSERT_TRUE(allDone());
    EXPECT_EQ(1, server.requests("shared.png"));
    for (const RefPtr<ImageView>& image : images) EXPECT_EQ(cached(url), image->getTextureFile());
}

TEST_F(ImageDownloaderTest, RefusedAddressesAndBodiesWriteAndFillNothing) {
    server.set("page.jpg", "<html><body>Moved</body></html>");
    std::string oversized = png(640, 640);
    // The picture header stays in front and the padding ends one byte over the limit, so the size
    // is the reason for the refusal.
    oversized.resize(ImageDownloader::kMaxBytes + 1, '\0');
    server.set("huge.jpg", oversized);
    server.set("empty.jpg", "");
    struct Case {
        const char* name;
        std::string url;
        // Whether a download starts at all. A refused address must not start one, while a bad body
        // shows itself only after the request.
        bool requested;
    };
    const std::vector<Case> cases = {
        {"http to another host", "http://example.com/a.jpg", false},
        {"an html page", server.url("page.jpg"), true},
        {"an oversized body", server.url("huge.jpg"), true},
        {"an empty body", server.url("empty.jpg"), true},
        {"a missing picture", server.url("none.jpg"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ImageView> image = newImage();
        downloader().load(image, c.url);
        EXPECT_EQ(c.requested ? 1u : 0u, downloader().downloadsInFlight());
        ASSERT_TRUE(allDone());
        EXPECT_EQ("", image->getTextureFile());
        EXPECT_FALSE(fs::exists(cached(c.url)));
    }
    EXPECT_EQ(1, server.requests("huge.jpg"));
}

// The cap holds while the body arrives: a reply that never ends still ends the download.
TEST_F(ImageDownloaderTest, APictureWithoutEndIsCutOffAtTheCapAndWritesNothing) {
    server.setEndless("endless.jpg", png(640, 640));
    RefPtr<ImageView> image = newImage();
    downloader().load(image, server.url("endless.jpg"));
    ASSERT_TRUE(allDone());
    EXPECT_EQ("", image->getTextureFile());
    EXPECT_FALSE(fs::exists(cached(server.url("endless.jpg"))));
}

TEST_F(ImageDownloaderTest, OnlyHttpsOrLoopbackHttpIsFetched) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://cdn.example.com/a.jpg", true},
        {"HTTPS://CDN.EXAMPLE.COM:8443/a.jpg?size=64", true},
        {"http://127.0.0.1:8080/a.jpg", true},
        {"http://127.45.6.7/a.jpg", true},
        {"http://localhost/a.jpg", true},
        {"http://LocalHost:99/a.jpg", true},
        {"http://[::1]:8080/a.jpg", true},
        {"http://example.com/a.jpg", false},
        {"http://10.0.0.1/a.jpg", false},
        {"http://128.0.0.1/a.jpg", false},
        {"http://127.0.0.256/a.jpg", false},
        {"http://127.0.0.1.example.com/a.jpg", false},
        {"http://localhost.example.com/a.jpg", false},
        {"http://127.0.0.1@example.com/a.jpg", false},
        {"http://127.0.0.1:80@example.com/a.jpg", false},
        {"http://127.0.0.1\\@example.com/a.jpg", false},
        {"http://[::2]/a.jpg", false},
        {"http://127.0.0.1:port/a.jpg", false},
        {"ftp://127.0.0.1/a.jpg", false},
        {"file:///etc/passwd", false},
        {"https:///a.jpg", false},
        {"https://cdn.example.com/a b.jpg", false},
        {"127.0.0.1/a.jpg", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.allowed, ImageDownloader::isAllowedAddress(c.url)) << c.url;
    }
}

TEST_F(ImageDownloaderTest, AnImageGoneBeforeItsPictureArrivesIsLeftAlone) {
    server.set("late.jpg", png(4, 4));
    server.hold("late.jpg");
    const std::string url = server.url("late.jpg");
    RefPtr<ImageView> kept = newImage();
    engine::WeakRef<ImageView> closed;
    {
        RefPtr<ImageView> closing = newImage();
        closed = closing.get();
        downloader().load(closing, url);
        // Both images wait on one download. The one that goes must not stop it or take the picture
        // from the other.
        downloader().load(kept, url);
    }
    engine::testing::runFrames(1);
    EXPECT_FALSE(closed) << "the download does not keep it alive";
    EXPECT_EQ(1u, downloader().downloadsInFlight());
    server.release();
    ASSERT_TRUE(allDone());
    EXPECT_EQ(cached(url), kept->getTextureFile());
}

TEST_F(ImageDownloaderTest, AnImageAskedForAnotherPlayerNeverGetsTheOldPicture) {
    server.set("old.jpg", png(4, 4));
    server.set("new.jpg", png(5, 5));
    // A seat shows player 1, then player 2 sits down before player 1's picture came. Whichever
    // download ends first, the seat ends with player 2's picture.
    for (const char* late : {"old.jpg", "new.jpg"}) {
        SCOPED_TRACE(late);
        downloader().reset();
        // The query makes the address new in each pass. reset() leaves the files on disk, so with
        // the same address the second pass would be filled from the cache and nothing would be
        // late.
        const std::string oldUrl = server.url("old.jpg?late=" + std::string(late));
        const std::string newUrl = server.url("new.jpg?late=" + std::string(late));
        server.hold(late);
        RefPtr<ImageView> seat = newImage();
        downloader().load(seat, oldUrl, "player-1");
        downloader().load(seat, newUrl, "player-2");
        // One of the two downloads is held, so a count of 1 means the other has ended.
        ASSERT_TRUE(ScreenTest::waitUntil([&] { return downloader().downloadsInFlight() == 1; }));
        // With old.jpg held, player 2's picture is already shown. With new.jpg held, player 1's
        // has arrived but is no longer wanted, so the seat is still empty. The std::string makes
        // == compare text and not pointers.
        EXPECT_EQ(late == std::string("old.jpg") ? cached(newUrl) : "", seat->getTextureFile());
        server.release();
        ASSERT_TRUE(allDone());
        EXPECT_EQ(cached(newUrl), seat->getTextureFile());
        EXPECT_TRUE(fs::exists(cached(oldUrl))) << "the old picture is still cached for later";
    }

    // A seat emptied, or asked for a picture it may not fetch, behaves alike.
    struct Case {
        const char* name;
        void (*reask)(ImageView* seat, const std::string& url);
    };
    const Case cases[] = {
        {"seat emptied", [](ImageView* image, const std::string&) { downloader().forget(image); }},
        {"refused address",
         [](ImageView* image, const std::string&) {
             // The address is refused, yet the call must still cancel the wait for player 3's
             // picture.
             downloader().load(image, "http://example.com/x.jpg", "player-4");
         }},
    };
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.set("slow.jpg", png(6, 6));
        server.hold("slow.jpg");
        // The counter gives n=1, then n=2, so the second case can't be served by a file the first
        // one may have cached.
        const std::string slowUrl = server.url("slow.jpg?n=" + std::to_string(++asked));
        RefPtr<ImageView> other = newImage();
        downloader().load(other, slowUrl, "player-3");
        c.reask(other, slowUrl);
        server.release();
        ASSERT_TRUE(allDone());
        EXPECT_EQ("", other->getTextureFile());
    }
}

}  // namespace
}  // namespace helpers_test
